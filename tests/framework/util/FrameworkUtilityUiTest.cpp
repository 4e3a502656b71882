// FrameworkUtility's UI and effect helpers: the canvas-group fade (real time, pointer blocking
// switched at once, a new fade replacing the old), the punch-scale pulse, the clip lookup and the
// pointer-over-UI question.

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "UtilFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/FrameworkUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace utiltest {
namespace {

// --- Canvas-group fade ---------------------------------------------------------------------------

class FadeTest : public RuntimeTest {
protected:
    // Every call makes a panel of its own, so a fade from an earlier round of a loop cannot touch
    // the group under test.
    engine::CanvasGroup* Group(float alpha) {
        auto* group = engine::GameObject::Create("Panel")->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(alpha);
        return group;
    }
};

TEST_F(FadeTest, FadeInRunsOnRealTimeWhateverTheTimeScale) {
    for (float scale : {0.0f, 0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        // Scale 0 is the case that matters most: a fade on scaled time would never leave alpha 0
        // while the game is paused.
        runtime.GetClock().SetTimeScale(scale);
        engine::CanvasGroup* group = Group(0.0f);
        // Switched off first, so that the call is seen to switch it on.
        group->blocksRaycasts = false;

        FrameworkUtility::SetActive(group, true, 1.0f);
        EXPECT_TRUE(group->blocksRaycasts);
        EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
        Run(0.5);
        // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75. The tolerance leaves room for the sum
        // of frame times not being exactly half a second.
        EXPECT_NEAR(group->GetAlpha(), 0.75f, 1e-3f) << "half way along the default OutQuad";
        Run(0.5);
        EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    }
}

TEST_F(FadeTest, FadeOutStopsCatchingPointersAtOnceAndLeavesInteractableAlone) {
    engine::CanvasGroup* group = Group(1.0f);
    // Set to false beforehand, so a fade-in that switched it on would show in the last check.
    group->interactable = false;

    FrameworkUtility::SetActive(group, false, 1.0f);
    EXPECT_FALSE(group->blocksRaycasts) << "while the fade has not moved yet";
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    Run(0.5);
    // The same curve running down: 0.75 of the way from 1 to 0 leaves 0.25.
    EXPECT_NEAR(group->GetAlpha(), 0.25f, 1e-3f);
    Run(0.5);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);

    FrameworkUtility::SetActive(group, true, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
}

TEST_F(FadeTest, ZeroFadeTimeSetsTheAlphaInsideTheCall) {
    engine::CanvasGroup* group = Group(0.3f);
    // The fade time is left out and no frame runs before the check, so the call itself has to
    // write the alpha, with no tween to wait for.
    FrameworkUtility::SetActive(group, true);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    FrameworkUtility::SetActive(group, false);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(FadeTest, NewFadeStartsFromTheReachedAlphaAndTheOldOneStops) {
    engine::CanvasGroup* group = Group(1.0f);
    FrameworkUtility::SetActive(group, false, 2.0f);
    Run(0.5);
    const float reached = group->GetAlpha();
    // After 0.5 of 2 seconds the fade is a quarter through: OutQuad gives 1 - 0.75^2 = 0.4375, and
    // 1 - 0.4375 leaves 0.5625.
    EXPECT_NEAR(reached, 0.5625f, 1e-3f);

    FrameworkUtility::SetActive(group, true, 0.1f);
    // The new fade takes over the alpha as it stands. Starting from 0 or 1 instead would show as a
    // jump on the screen.
    EXPECT_FLOAT_EQ(group->GetAlpha(), reached);
    Step();
    EXPECT_GT(group->GetAlpha(), reached);
    Run(0.1);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    // The long fade-out would still be writing for another 1.5 s had it not been stopped.
    Run(1.0);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    // Neither fade is left over: the short one has finished, and the long one would still be
    // counted here if it had only been overruled.
    EXPECT_EQ(engine::Tweens::Get().GetActiveCount(), 0);
}

TEST_F(FadeTest, BadArgumentsRaiseAndLeaveTheRunningFade) {
    EXPECT_THROW(FrameworkUtility::SetActive(nullptr, true, 0.2f), engine::ArgumentError);

    engine::CanvasGroup* group = Group(0.0f);
    FrameworkUtility::SetActive(group, true, 1.0f);
    // The arguments are checked before anything is changed. These calls ask for a fade-out, but
    // pointer blocking stays on and the running fade-in is not stopped.
    for (float bad :
         {-0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(FrameworkUtility::SetActive(group, false, bad), engine::ArgumentError);
    }
    EXPECT_TRUE(group->blocksRaycasts);
    Run(1.0);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f) << "the fade-in ran on untouched";

    engine::Ref<engine::CanvasGroup> ref(group);
    // The shared pointer keeps the component's memory alive past the destruction. The call
    // therefore gets a destroyed object rather than a dangling pointer, and must tell it apart
    // from null by raising a different error.
    std::shared_ptr<engine::CanvasGroup> keep = ref.Lock();
    engine::Object::DestroyImmediate(group->GetGameObject());
    EXPECT_THROW(FrameworkUtility::SetActive(keep.get(), true), engine::MissingReferenceError);
}

// --- Punch scale ---------------------------------------------------------------------------------

class PunchTest : public RuntimeTest {
protected:
    engine::Transform* Target(glm::vec3 scale = glm::vec3(1.0f)) {
        engine::Transform* t = engine::GameObject::Create("Label")->GetTransform();
        t->SetLocalScale(scale);
        return t;
    }
    // The largest x scale seen over the frames that make `seconds`.
    float PeakOver(engine::Transform* t, double seconds) {
        // Starting from the present scale means a target that never moves gives its own scale as
        // the peak. The frame count is rounded, so a quotient that falls just under a whole number
        // does not lose a frame.
        float peak = t->GetLocalScale().x;
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            Step();
            peak = std::max(peak, t->GetLocalScale().x);
        }
        return peak;
    }
};

TEST_F(PunchTest, SwingsTowardThePunchAndEndsExactlyOnTheStartScale) {
    // With no punch given, the call leaves the argument out, so the default itself is tested
    // against 0.17. The uneven start scale would show an end value copied from one axis to the
    // others.
    struct Case {
        std::optional<float> punch;  // none: the default
        glm::vec3 start;
    };
    for (const Case& c :
         {Case{std::nullopt, glm::vec3(1.0f)}, Case{0.2f, glm::vec3(2.0f, 1.0f, 0.5f)}}) {
        const float punch = c.punch.value_or(0.17f);
        SCOPED_TRACE("punch " + std::to_string(punch));
        engine::Transform* t = Target(c.start);
        if (c.punch) {
            FrameworkUtility::DOPunchScaleEff(t, *c.punch);
        } else {
            FrameworkUtility::DOPunchScaleEff(t);
        }
        // Frames fall near, not on, the crest of the swing.
        const float peak = PeakOver(t, 0.1);
        // The punch is added to the scale, not multiplied in: from 2 with a punch of 0.2 the peak
        // must lie between 2.18 and 2.2, where a factor would reach 2.4.
        EXPECT_GT(peak, c.start.x + 0.9f * punch);
        EXPECT_LE(peak, c.start.x + punch + 1e-5f);
        Run(0.1);
        // The comparison is exact, so the effect has to finish on the start scale itself. An end
        // value that is merely close would let a label drift a little with every punch.
        EXPECT_EQ(t->GetLocalScale(), c.start) << "0.15 s have passed";
    }
}

TEST_F(PunchTest, RunsOnScaledTimeAndUsesTheGivenEase) {
    // Unlike the canvas-group fade, the punch stands still in a paused game: half a second of
    // frames, longer than the whole effect, moves nothing.
    runtime.GetClock().SetTimeScale(0.0f);
    engine::Transform* paused = Target();
    FrameworkUtility::DOPunchScaleEff(paused);
    Run(0.5);
    EXPECT_EQ(paused->GetLocalScale(), glm::vec3(1.0f));
    runtime.GetClock().SetTimeScale(1.0f);

    engine::Transform* linear = Target();
    engine::Transform* eased = Target();
    FrameworkUtility::DOPunchScaleEff(linear, 0.2f);
    FrameworkUtility::DOPunchScaleEff(eased, 0.2f, engine::Ease::InCubic);
    Step();
    EXPECT_GT(paused->GetLocalScale().x, 1.0f) << "moves once time runs";
    // After a single frame only a small part of the time is gone, and cubing a small fraction
    // makes it far smaller. The InCubic punch therefore lags behind the one with the default ease.
    EXPECT_GT(linear->GetLocalScale().x, eased->GetLocalScale().x);
}

// The second punch takes the scale of that moment as its start. Called in the middle of a swing,
// it therefore comes back to the scale above 1.1 and not to the original 1.
TEST_F(PunchTest, PunchDuringAPunchReturnsToTheScaleReached) {
    engine::Transform* t = Target();
    FrameworkUtility::DOPunchScaleEff(t);
    Step(2);
    const glm::vec3 reached = t->GetLocalScale();
    ASSERT_GT(reached.x, 1.1f);

    FrameworkUtility::DOPunchScaleEff(t);
    EXPECT_EQ(engine::Tweens::Get().GetActiveCount(), 1) << "the first punch was stopped";
    Run(0.2);
    EXPECT_EQ(t->GetLocalScale(), reached);
}

// A missing target is no error here, unlike in SetActive. Null and a destroyed transform are both
// passed over, and no tween is left running for either.
TEST_F(PunchTest, AbsentTargetIsIgnored) {
    EXPECT_NO_THROW(FrameworkUtility::DOPunchScaleEff(nullptr));

    engine::Transform* t = Target();
    std::shared_ptr<engine::Transform> keep = engine::Ref<engine::Transform>(t).Lock();
    engine::Object::DestroyImmediate(t->GetGameObject());
    EXPECT_NO_THROW(FrameworkUtility::DOPunchScaleEff(keep.get()));
    EXPECT_EQ(engine::Tweens::Get().GetActiveCount(), 0);
}

// --- Clip lookup ---------------------------------------------------------------------------------

class FindAnimationTest : public RuntimeTest {
protected:
    // Two states hold a clip named "Fire", 0.3 s and 0.9 s long, so the length of the result tells
    // which of them was found. The state names play no part in that: "FireAgain" holds a clip
    // called "Fire".
    FindAnimationTest() {
        auto controller = std::make_shared<engine::AnimatorController>("Gun");
        controller->AddState("Idle", Clip("Idle", 1.0f));
        controller->AddState("Fire", Clip("Fire", 0.3f));
        controller->AddState("Reload", Clip("Reload", 2.0f));
        controller->AddState("FireAgain", Clip("Fire", 0.9f));
        animator = engine::GameObject::Create("Gun")->AddComponent<engine::Animator>(controller);
    }
    static std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length) {
        return std::make_shared<engine::AnimationClip>(std::move(name), length);
    }

    engine::Animator* animator = nullptr;
};

TEST_F(FindAnimationTest, FirstClipWithExactlyThatNameElseAnError) {
    struct Case {
        const char* name;
        float length;  // 0: no clip
    };
    // The lookup is exact: another case or a trailing space finds nothing. An empty name is
    // treated as any other unknown name, and the logged line then ends after the colon.
    const Case cases[] = {{"Fire", 0.3f},   {"Reload", 2.0f}, {"Idle", 1.0f},  {"fire", 0.0f},
                          {"RELOAD", 0.0f}, {"Fire ", 0.0f},  {"Shoot", 0.0f}, {"", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name '") + c.name + "'");
        // The cases share one log capture, and the checks below compare the whole list of errors.
        // Entries from an earlier case would fail them.
        log.Clear();
        const auto clip = FrameworkUtility::FindAnimation(animator, c.name);
        if (c.length > 0.0f) {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->GetName(), c.name);
            EXPECT_FLOAT_EQ(clip->GetLength(), c.length);
            EXPECT_THAT(log.Messages(engine::LogLevel::Error), ::testing::IsEmpty());
        } else {
            EXPECT_EQ(clip, nullptr);
            EXPECT_THAT(log.Messages(engine::LogLevel::Error),
                        ::testing::ElementsAre(std::string("Missing AnimationClip: ") + c.name));
        }
    }
}

TEST_F(FindAnimationTest, AnimatorWithoutControllerHasNoClipsAndNullIsAnError) {
    // An animator without a controller is a valid argument that simply has no clips, so it gets
    // the usual null and log line. Only a null animator counts as the caller's mistake and raises.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::Animator>();
    EXPECT_EQ(FrameworkUtility::FindAnimation(bare, "Fire"), nullptr);
    EXPECT_THAT(log.Messages(engine::LogLevel::Error),
                ::testing::ElementsAre("Missing AnimationClip: Fire"));
    EXPECT_THROW(FrameworkUtility::FindAnimation(nullptr, "Fire"), engine::ArgumentError);
}

// --- Pointer over UI -----------------------------------------------------------------------------

class PointerTest : public RuntimeTest {
protected:
    // A 200 x 200 image in the middle of the default 1080 x 1920 screen.
    static constexpr glm::vec2 kOnWidget{540.0f, 960.0f};
    // The image covers x from 440 to 640 and y from 860 to 1060, so this point is well clear of
    // it.
    static constexpr glm::vec2 kOffWidget{100.0f, 100.0f};

    void MakeUi() { uitest::MakeCentredWidget(); }
};

TEST_F(PointerTest, NoEventSystemMeansNotOverUiAndCreatesNothing) {
    // The question must have no side effects: neither the event system nor the input system may
    // come into being just because someone asked.
    EXPECT_FALSE(FrameworkUtility::IsPointerOverGameObject());
    EXPECT_EQ(runtime.GetSystem<engine::EventSystem>(), nullptr);
    EXPECT_EQ(runtime.GetSystem<engine::Input>(), nullptr);
}

TEST_F(PointerTest, AsksAboutTheFirstTouchElseTheMouse) {
    MakeUi();
    struct Finger {
        int id;
        glm::vec2 at;
    };
    struct Case {
        const char* what;
        glm::vec2 mouse;
        std::vector<Finger> touches;
        bool over;
    };
    // The mouse and the touches are set against each other to show which one is asked. A first
    // touch decides alone, even when the mouse or a second touch says otherwise. The finger ids 3
    // and 1 show that "first" does not mean id 0.
    const Case cases[] = {
        {"mouse over, no touch", kOnWidget, {}, true},
        {"mouse off, no touch", kOffWidget, {}, false},
        {"first touch over, mouse off", kOffWidget, {{3, kOnWidget}}, true},
        {"first touch off, mouse over", kOnWidget, {{0, kOffWidget}}, false},
        {"only the second touch over", kOffWidget, {{1, kOffWidget}, {2, kOnWidget}}, false},
    };
    engine::Input& input = engine::Input::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.QueueMouseMove(c.mouse.x, c.mouse.y);
        for (const Finger& f : c.touches) {
            input.QueueTouch(f.id, engine::TouchPhase::Began, f.at.x, f.at.y);
        }
        // Moves and touches are only queued above; a frame has to run before the answer can
        // reflect them.
        Step();
        EXPECT_EQ(FrameworkUtility::IsPointerOverGameObject(), c.over);
        // Every finger is lifted again and two frames pass, so that the next case starts without
        // touches. A finger left down would take the place of the mouse there.
        for (const Finger& f : c.touches) {
            input.QueueTouch(f.id, engine::TouchPhase::Ended, f.at.x, f.at.y);
        }
        Step(2);
    }
}

}  // namespace
}  // namespace utiltest
