// The animator's state machine over frames: transitions by parameter, clip events, clip ends,
// controller swaps, time bases, and what it does with names it does not know.

#include "engine/animation/Animator.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::LogLevel;

// Notes every event it is offered as "name@state time", handling only the names it is given.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
public:
    ENGINE_TYPE_NAME("Test.EventLog")

    EventLog(std::vector<std::string> handles) : handles_(std::move(handles)) {}

    // The return value tells the animator whether this receiver took the event. An event that is
    // declined is not noted, so heard holds only names from handles_.
    bool OnAnimationEvent(std::string_view name) override {
        if (std::find(handles_.begin(), handles_.end(), name) == handles_.end()) {
            return false;
        }
        heard.push_back(std::string(name));
        // The time is read before onEvent runs, because that callback may swap the controller and
        // so change the state time. It also keeps heard and times the same length, entry for
        // entry.
        times.push_back(GetComponent<Animator>()->GetStateTime());
        if (onEvent) {
            onEvent(name);
        }
        return true;
    }

    std::vector<std::string> heard;
    std::vector<float> times;
    std::function<void(std::string_view)> onEvent;

private:
    std::vector<std::string> handles_;
};

// A gun: "Idle" loops; the trigger "FIRE" plays "Fire" (0.5 s, "PlayFire" at 0.25 s) from any
// state; "Aiming" switches to "Aim" and back.
class AnimatorTest : public RuntimeTest {
protected:
    // Parameters and states go in before the transitions that name them, since the controller
    // refuses unknown names. The animator is created last, when the gun is complete. No default
    // state is set here; the tests rely on the animator starting in "Idle", the first state added.
    void SetUp() override {
        RuntimeTest::SetUp();
        fire->AddEvent(0.25f, "PlayFire");
        gun->AddTrigger("FIRE");
        gun->AddBool("Aiming");
        gun->AddFloat("Mouse X", 0.5f);
        gun->AddInt("Ammo", 30);
        gun->AddState("Idle", idle);
        gun->AddState("Fire", fire);
        // Without a clip there is no clip end to leave by, so only a transition takes the animator
        // out of "Aim".
        gun->AddState("Aim", nullptr);
        gun->AddAnyStateTransition("Fire", {AnimatorCondition::If("FIRE")});
        gun->AddTransition("Idle", "Aim", {AnimatorCondition::If("Aiming")});
        gun->AddTransition("Aim", "Idle", {AnimatorCondition::IfNot("Aiming")});
        auto* go = engine::GameObject::Create("Gun");
        animator = go->AddComponent<Animator>(gun);
        events = go->AddComponent<EventLog>(std::vector<std::string>{"PlayFire", "Click"});
    }
    // Steps until the state is no longer `state`; returns the frames it took (capped).
    int FramesIn(const std::string& state) {
        int frames = 0;
        // The cap makes a state that is never left show up as a wrong frame count instead of a
        // test that hangs.
        while (animator->GetCurrentStateName() == state && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<AnimationClip> idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    std::shared_ptr<AnimationClip> fire = std::make_shared<AnimationClip>("Fire", 0.5f);
    std::shared_ptr<AnimatorController> gun = std::make_shared<AnimatorController>("Gun");
    Animator* animator = nullptr;
    EventLog* events = nullptr;
};

// The first step only takes the trigger and enters "Fire", so no event has been heard yet. Twenty
// more steps are about 0.33 s, past the event at 0.25 s but short of the clip's end at 0.5 s.
TEST_F(AnimatorTest, TriggerStartsItsClipAndTheEventFiresAtItsTime) {
    Step(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->SetTrigger("FIRE");
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
    EXPECT_TRUE(events->heard.empty());
    Step(20);
    ASSERT_EQ(events->heard.size(), 1u);
    // Events fire on frame boundaries, so the state time may overshoot 0.25 s, but by less than
    // one frame of 1/60 s.
    EXPECT_GE(events->times[0], 0.25f);
    EXPECT_LT(events->times[0], 0.25f + 1.0f / 60.0f) << "fired in the frame that passed 0.25 s";
}

TEST_F(AnimatorTest, ClipThatDoesNotLoopReturnsToTheDefaultStateAtItsEnd) {
    animator->SetTrigger("FIRE");
    Step();
    // The 1 is the step above that consumed the trigger; FramesIn counts the rest. 0.5 s at 60
    // frames a second is 30 frames, with one frame of slack for where the boundary falls.
    const int frames = 1 + FramesIn("Fire");
    EXPECT_NEAR(frames, 30, 1) << "0.5 s of clip at 60 frames a second";
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // A second is twice the length of "Fire", so a trigger left set would replay the clip and its
    // event would be heard a second time.
    Step(60);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "the trigger was consumed";
    EXPECT_EQ(events->heard.size(), 1u);
}

// An event at time 0 fires on entering the state and again at each wrap. In 2.5 s that is at 0, 1
// and 2 s, hence three clicks, and the state time is what remains after the last wrap, 0.5 s.
TEST_F(AnimatorTest, LoopingClipWrapsAndFiresItsEventsEveryLoop) {
    idle->AddEvent(0.0f, "Click");
    Step(150);  // 2.5 loops
    EXPECT_EQ(events->heard, (std::vector<std::string>{"Click", "Click", "Click"}));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_NEAR(animator->GetStateTime(), 0.5f, 1e-3);
}

// Runs one controller through If, Greater, Less, Equals and NotEqual, each on a parameter type
// that allows it. The steps build on each other: every change of a parameter starts from the state
// the one before it reached.
TEST_F(AnimatorTest, ConditionsOfEachParameterType) {
    auto c = std::make_shared<AnimatorController>("Duck");
    c->AddBool("IsDead");
    c->AddFloat("Speed");
    c->AddInt("Lives", 3);
    c->AddState("Fly", std::make_shared<AnimationClip>("Fly", 1.0f, true));
    c->AddState("Walk", nullptr);
    c->AddState("Dead", std::make_shared<AnimationClip>("Dead", 10.0f));
    c->AddState("Gone", nullptr);
    c->AddTransition("Fly", "Walk", {AnimatorCondition::Greater("Speed", 0.1)});
    c->AddTransition("Walk", "Fly", {AnimatorCondition::Less("Speed", 0.1)});
    c->AddTransition("Dead", "Gone", {AnimatorCondition::Equals("Lives", 0)});
    // All conditions of a transition must hold together. NotEqual on "Lives" lets the animator
    // stay in "Gone" at the end: "IsDead" is still true there, but with zero lives this transition
    // no longer matches and cannot pull it back to "Dead".
    c->AddAnyStateTransition(
        "Dead", {AnimatorCondition::If("IsDead"), AnimatorCondition::NotEqual("Lives", 0)});
    animator->SetController(c);

    animator->SetFloat("Speed", 1.0f);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    animator->SetFloat("Speed", 0.0f);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Fly");
    animator->SetBool("IsDead", true);
    // The any-state conditions stay true for all 30 frames. Entering "Dead" again on each of them
    // would keep the state time near zero instead of letting it reach 0.5 s. The clip lasts 10 s,
    // so its end plays no part.
    Step(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
    EXPECT_NEAR(animator->GetStateTime(), 0.5f, 1e-3)
        << "an any-state transition does not restart the state it leads to";
    animator->SetInteger("Lives", 0);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Gone");
}

TEST_F(AnimatorTest, SwappingTheControllerResetsParametersAndState) {
    animator->SetBool("Aiming", true);
    animator->SetFloat("Mouse X", 2.0f);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Aim");

    animator->SetController(gun);  // the same one: nothing changes
    EXPECT_TRUE(animator->GetBool("Aiming"));

    // Setting the controller that is already in place does nothing, so a reset needs another value
    // in between, here null.
    animator->SetController(nullptr);
    animator->SetController(gun);
    EXPECT_FALSE(animator->GetBool("Aiming"));
    // 0.5 and 30 are the defaults given to AddFloat and AddInt in SetUp, not the values set before
    // the swap. The state is back at "Idle" with its time at zero without a step in between.
    EXPECT_EQ(animator->GetFloat("Mouse X"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Ammo"), 30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetStateTime(), 0.0f);

    // No step follows, so the trigger is still waiting when the controller is swapped. Had it
    // survived, the step below would enter "Fire".
    animator->SetTrigger("FIRE");
    animator->SetController(std::make_shared<AnimatorController>("Empty"));
    animator->SetController(gun);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "a pending trigger is dropped too";
}

// A wrong name or type is reported as a warning and does not throw. Reads then give zero or false,
// and writes are dropped, so "Ammo" still holds 30 after the attempt to set it as a float.
TEST_F(AnimatorTest, ParametersThatCannotBeUsedWarnNamingThemAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> call;
        const char* warning;
    };
    const Case cases[] = {
        {"unknown trigger", [](Animator& a) { a.SetTrigger("Reload"); },
         "parameter 'Reload' does not exist"},
        {"unknown bool", [](Animator& a) { a.SetBool("Running", true); },
         "parameter 'Running' does not exist"},
        {"unknown float read", [](Animator& a) { EXPECT_EQ(a.GetFloat("Mouse Y"), 0.0f); },
         "parameter 'Mouse Y' does not exist"},
        {"wrong type", [](Animator& a) { a.SetFloat("Ammo", 3.0f); },
         "parameter 'Ammo' is of type int, not float"},
        {"trigger read as bool", [](Animator& a) { EXPECT_FALSE(a.GetBool("FIRE")); },
         "parameter 'FIRE' is of type trigger, not bool"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case so that the count of one belongs to this call alone.
        log.Clear();
        c.call(*animator);
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.what;
    }
    EXPECT_EQ(animator->GetInteger("Ammo"), 30);

    log.Clear();
    // With no controller, even a name the gun defines is unknown, and the warning adds that as the
    // reason. Stepping in this condition is allowed and leaves the state name empty.
    animator->SetController(nullptr);
    animator->SetTrigger("FIRE");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'FIRE' does not exist (the animator has no"));
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "");
}

TEST_F(AnimatorTest, TimeBaseAndSpeed) {
    struct Case {
        engine::AnimatorUpdateMode mode;
        float timeScale;
        float speed;
        float expected;  // state time after 30 frames
    };
    // Expected time is 30 frames of 1/60 s times speed, and times the time scale in Normal mode
    // only: at speed 0.5 that is 0.5 s * 0.5 = 0.25 s. UnscaledTime still reaches 0.5 s with the
    // time scale at 0.
    const Case cases[] = {
        {engine::AnimatorUpdateMode::Normal, 1.0f, 1.0f, 0.5f},
        {engine::AnimatorUpdateMode::Normal, 0.0f, 1.0f, 0.0f},
        {engine::AnimatorUpdateMode::UnscaledTime, 0.0f, 1.0f, 0.5f},
        {engine::AnimatorUpdateMode::Normal, 1.0f, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        // Going through null puts the state time back to zero, so each case measures only its own
        // 30 frames.
        animator->SetController(nullptr);
        animator->SetController(gun);
        animator->SetUpdateMode(c.mode);
        animator->SetSpeed(c.speed);
        engine::Time::SetTimeScale(c.timeScale);
        Step(30);
        EXPECT_NEAR(animator->GetStateTime(), c.expected, 1e-3)
            << "scale " << c.timeScale << " speed " << c.speed;
    }
    EXPECT_THROW(animator->SetSpeed(-1.0f), engine::ArgumentError);
}

TEST_F(AnimatorTest, EventsNobodyHandlesWarnAndFailingHandlersAreContained) {
    // Throws for every event it is offered, so it never counts as having handled one.
    struct Thrower : engine::Component, engine::AnimationEventReceiver {
    public:
        ENGINE_TYPE_NAME("Test.Thrower")
    public:
        bool OnAnimationEvent(std::string_view) override { throw std::runtime_error("jammed"); }
    };
    // "Eject" is not among the names EventLog handles and Thrower throws on it, so it ends up
    // without a receiver and is warned about. "PlayFire" is taken by EventLog although Thrower
    // fails on it too. The two events make the two errors.
    fire->AddEvent(0.0f, "Eject");
    animator->GetGameObject()->AddComponent<Thrower>();
    animator->SetTrigger("FIRE");
    Step(20);
    EXPECT_EQ(log.Count(LogLevel::Warning, "event 'Eject' of clip 'Fire' has no receiver on 'Gun'"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error, "jammed"), 2) << "once per event";
    EXPECT_EQ(events->heard, std::vector<std::string>{"PlayFire"}) << "the other receiver heard";
}

// Both events are due in the same update, and the order of adding puts "PlayFire" first. Its
// handler removes the controller, so "Click" must not be delivered any more, although EventLog
// would accept it.
TEST_F(AnimatorTest, HandlerThatChangesTheStateEndsThatUpdate) {
    fire->AddEvent(0.25f, "Click");  // after PlayFire at the same time
    events->onEvent = [&](std::string_view name) {
        if (name == "PlayFire") {
            animator->SetController(nullptr);
        }
    };
    animator->SetTrigger("FIRE");
    Step(30);
    EXPECT_EQ(events->heard, std::vector<std::string>{"PlayFire"});
    EXPECT_EQ(animator->GetCurrentStateName(), "");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsState) {
    animator->SetTrigger("FIRE");
    Step();
    animator->SetEnabled(false);
    // These 60 frames are twice the length of the clip; if time ran on while disabled, "Fire"
    // would be over by now.
    Step(60);
    EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
    animator->SetEnabled(true);
    // After enabling, the clip goes on from where it was held, and 30 frames are enough to finish
    // its 0.5 s.
    Step(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

}  // namespace
}  // namespace enginetest
