// FrameworkUtility motion helpers: the smoothstep moves, their delays and early ends, turning,
// resizing and recolouring over time, and the pose tweens.

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/FrameworkUtility.h"
#include "tests/framework/util/UtilFixture.h"

namespace utiltest {
namespace {

using engine::GameObject;
using engine::Transform;

// A component with nothing of its own, to run routines on.
class Host : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Host")
};

class MotionTest : public RuntimeTest {
protected:
    // Frames of 1/64 s, exact in binary: progress sums land exactly on 1, so a move ends on the
    // frame the arithmetic says.
    static constexpr double kExactFrame = 1.0 / 64.0;
    // Runs whole frames, so times turn into counts: Frames(64) is one second and Frames(16) a
    // quarter.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kExactFrame);
        }
    }
    // Makes a root object at a world position and hands back its transform.
    Transform* Place(const char* name, const glm::vec3& position) {
        Transform* t = GameObject::Create(name)->GetTransform();
        t->SetPosition(position);
        return t;
    }
    // These initialisers run after the RuntimeTest base is built, so every test starts with its
    // own host and a count of zero.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int calls = 0;
    // Captures the fixture, so it may only be called while the test object is alive.
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(MotionTest, MoveWaitsItsDelayThenEasesOntoTheTargetAndCallsBackAFrameLater) {
    Transform* duck = Place("duck", {0, 0, 0});
    Transform* nest = Place("nest", {10, 0, 0});
    // The delay of 1 s takes 64 frames and the move of 2 s takes 128, each adding 1/128 of
    // progress.
    const engine::RoutineHandle handle =
        FrameworkUtility::MoveToTarget(host, duck, nest, 2.0f, 1.0f, count);
    EXPECT_TRUE(handle.IsRunning());

    // Frame 64 ends the delay and already counts as step 1. Another 31 frames make step 32, t =
    // 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625. Another 32 make step 64, t = 0.5.
    Frames(63);
    EXPECT_EQ(duck->GetPosition().x, 0.0f) << "still waiting out the 1 s delay";
    Frames(1);
    EXPECT_GT(duck->GetPosition().x, 0.0f) << "the frame the delay ends takes the first step";
    // Smoothstep 3t^2 - 2t^3: a quarter of the time covers 0.15625 of the way, half covers half.
    Frames(31);
    EXPECT_NEAR(duck->GetPosition().x, 1.5625f, 1e-4f);
    Frames(32);
    EXPECT_NEAR(duck->GetPosition().x, 5.0f, 1e-4f);
    // This is step 127 of 128, where the easing leaves x at about 9.998. The next frame brings t
    // to exactly 1, which is why the landing can be compared without a tolerance.
    Frames(63);
    EXPECT_LT(duck->GetPosition().x, 10.0f);
    Frames(1);
    EXPECT_EQ(duck->GetPosition(), nest->GetPosition()) << "lands exactly after 2 s of moving";
    EXPECT_EQ(calls, 0) << "the callback waits for the next resumption";
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());
    // Further frames must not call back a second time.
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(MotionTest, MoveFollowsAMovingTargetAndEndsBesideItWithAnOffset) {
    Transform* duck = Place("duck", {0, 0, 0});
    Transform* nest = Place("nest", {10, 0, 0});
    // Half a second is 32 frames, and the target jumps after 16 of them. The end is the new place
    // plus the offset, (-4, 0, 6) + (0, 2, 0), so the target has to be read during the move and
    // not just at the start.
    FrameworkUtility::MoveToTarget(host, duck, nest, glm::vec3(0, 2, 0), 0.5f, 0.0f, count);
    Frames(16);
    nest->SetPosition({-4, 0, 6});
    Frames(16);
    EXPECT_EQ(duck->GetPosition(), glm::vec3(-4, 2, 6));
    Frames(1);
    EXPECT_EQ(calls, 1);

    // A duration of 0 lands at the first step.
    FrameworkUtility::MoveToTarget(host, duck, nest, 0.0f);
    Frames(1);
    EXPECT_EQ(duck->GetPosition(), nest->GetPosition());
}

TEST_F(MotionTest, MoveEndedEarlyStaysWhereItWasAndNeverCallsBack) {
    // Each case gives one way to cut a move short halfway. duckSurvives tells the loop whether the
    // moved object may still be read afterwards.
    struct Case {
        const char* name;
        std::function<void(Host*, Transform* duck, Transform* nest, engine::RoutineHandle&)> end;
        bool duckSurvives;
    };
    const Case cases[] = {
        {"target destroyed",
         [](Host*, Transform*, Transform* nest, engine::RoutineHandle&) {
             engine::Object::DestroyImmediate(nest->GetGameObject());
         },
         true},
        {"target destroyed at the end of the frame",
         [](Host*, Transform*, Transform* nest, engine::RoutineHandle&) {
             // Unlike DestroyImmediate, this leaves the target in place until the frame ends, so
             // the move may take one more step first.
             engine::Object::Destroy(nest->GetGameObject());
         },
         true},
        {"moved object destroyed",
         [](Host*, Transform* duck, Transform*, engine::RoutineHandle&) {
             engine::Object::DestroyImmediate(duck->GetGameObject());
         },
         false},
        {"stopped through the handle",
         [](Host*, Transform*, Transform*, engine::RoutineHandle& h) { engine::Routines::Stop(h); },
         true},
        {"host deactivated",
         [](Host* h, Transform*, Transform*, engine::RoutineHandle&) {
             h->GetGameObject()->SetActive(false);
         },
         true},
    };
    for (const Case& c : cases) {
        // Every case gets its own runner and transforms, because the endings destroy or deactivate
        // them.
        Host* runner = GameObject::Create("runner")->AddComponent<Host>();
        Transform* duck = Place("duck", {0, 0, 0});
        Transform* nest = Place("nest", {10, 0, 0});
        calls = 0;
        engine::RoutineHandle handle =
            FrameworkUtility::MoveToTarget(runner, duck, nest, 1.0f, 0.0f, count);
        // The move takes 64 frames, so it is cut at half its time.
        Frames(32);
        c.end(runner, duck, nest, handle);
        Frames(1);
        // The resting place is read one frame after the ending, which allows for the extra step of
        // a deferred destruction. A destroyed duck is not read at all.
        const glm::vec3 afterNext = c.duckSurvives ? duck->GetPosition() : glm::vec3(0.0f);
        // Only 32 frames of the move were left, so a routine still running would have landed and
        // called back within these 64.
        Frames(64);
        EXPECT_EQ(calls, 0) << c.name;
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        if (c.duckSurvives) {
            EXPECT_EQ(duck->GetPosition(), afterNext) << c.name;
            EXPECT_LT(duck->GetPosition().x, 10.0f) << c.name;
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "an early end is quiet";
}

TEST_F(MotionTest, BadArgumentsAreRefusedBeforeAnythingMoves) {
    Transform* duck = Place("duck", {0, 0, 0});
    Transform* nest = Place("nest", {10, 0, 0});
    // Each error must come out of the call itself. One raised inside the routine on a later frame
    // would not reach these checks.
    EXPECT_THROW(FrameworkUtility::MoveToTarget(nullptr, duck, nest, 1.0f), engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::MoveToTarget(host, nullptr, nest, 1.0f), engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::MoveToTarget(host, duck, nullptr, 1.0f), engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::MoveToTarget(host, duck, nest, -1.0f), engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::MoveToTarget(host, duck, nest, 1.0f, NAN),
                 engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::LerpColor(host, nullptr, {}, {}, 1.0f), engine::ArgumentError);
    // I_Progress and C_MoveToTarget are called directly here, with no host to run them, and still
    // check their arguments at the call.
    EXPECT_THROW(FrameworkUtility::I_Progress(nullptr, {}, {}, 1.0f), engine::ArgumentError);
    engine::Object::DestroyImmediate(nest->GetGameObject());
    // A destroyed target is told apart from a null one by the type of error.
    EXPECT_THROW(FrameworkUtility::C_MoveToTarget(duck, nest, 1.0f, 0.0f, nullptr),
                 engine::MissingReferenceError);
    // Frames are run to show that none of the refused calls left a routine behind that moves the
    // duck.
    Frames(10);
    EXPECT_EQ(duck->GetPosition(), glm::vec3(0.0f));
}

TEST_F(MotionTest, MoveForwardPushesABodyAtOnceAndAHostAlongItsOwnAxesEachFrame) {
    auto* body = GameObject::Create("shell")->AddComponent<engine::Rigidbody>();
    // The mass is not 1 on purpose: an impulse of 3 would give this body a speed of 3 / 5 = 0.6
    // instead of 3.
    body->SetMass(5.0f);
    FrameworkUtility::MoveForward(body, glm::vec3(0, 0, 1), 3.0f);
    EXPECT_NEAR(glm::distance(body->GetVelocity(), glm::vec3(0, 0, 3)), 0.0f, 1e-5f)
        << "a velocity change ignores the mass";

    Host* runner = GameObject::Create("runner")->AddComponent<Host>();
    // A quarter turn about y points the local +z at the world's +x, which separates moving along
    // the host's axes from moving along the world's.
    runner->GetTransform()->SetEulerAngles({0, 90, 0});
    // 64 units a second is exactly one unit per frame of 1/64 s, so three frames cover 3 units.
    FrameworkUtility::MoveForward(runner, glm::vec3(0, 0, 1), 64.0f);
    EXPECT_EQ(runner->GetTransform()->GetPosition(), glm::vec3(0.0f))
        << "the first step is next frame";
    Frames(3);
    EXPECT_NEAR(glm::distance(runner->GetTransform()->GetPosition(), glm::vec3(3, 0, 0)), 0.0f,
                1e-4f)
        << "its forward is world +x";
    // The time scale is global, so it is set back before the check; a failure there cannot leave
    // the following tests paused.
    engine::Time::SetTimeScale(0.0f);
    Frames(3);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(runner->GetTransform()->GetPosition().x, 3.0f, 1e-4f) << "frozen while paused";
}

TEST_F(MotionTest, TurningInSecondsEndsFacingTheTargetWhateverTheDamping) {
    Transform* target = Place("target", {10, 0, 0});
    Transform* calm = Place("calm", {0, 0, 0});
    Transform* eager = Place("eager", {0, 0, 0});
    // The two calls differ in damping, 0 against 100, and in the callback. Both take 0.5 s, or 32
    // frames.
    FrameworkUtility::SmoothLookAtInSeconds(host, calm, target, 0.0f, 0.5f, count);
    FrameworkUtility::SmoothLookAtInSeconds(host, eager, target, 100.0f, 0.5f);
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        // Compares the whole course of the turn and not just its end. The ASSERT stops at the
        // first frame that differs.
        ASSERT_EQ(calm->GetRotation(), eager->GetRotation()) << "frame " << i;
    }
    Frames(1);
    EXPECT_NEAR(glm::distance(calm->Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);

    // One damped step: frame time x damping = 0.5 of the way, so half of the quarter turn.
    Transform* step = Place("step", {0, 0, 0});
    FrameworkUtility::SmoothLookAt(step, target, 32.0f);
    EXPECT_NEAR(step->GetEulerAngles().y, 45.0f, 1e-3f);
    // 1000 / 64 is about 15.6 times the way. The share has to be capped at 1, or the turn would
    // overshoot.
    FrameworkUtility::SmoothLookAt(step, target, 1000.0f);
    EXPECT_NEAR(step->GetEulerAngles().y, 90.0f, 1e-3f) << "more than all the way is all the way";
}

TEST_F(MotionTest, PoseTweensGoWhereTheTargetWasAtTheCallAndCallBackWithTheRotation) {
    Transform* perch = Place("perch", {4, 5, 6});
    perch->SetEulerAngles({0, 90, 0});
    Transform* bird = Place("bird", {0, 0, 0});
    // The delay takes 16 frames and the tween 32, so 15 frames are still inside the delay. The 49
    // frames run in all go one past the end.
    FrameworkUtility::DoTransform(bird, perch, 0.5f, 0.25f, count);
    // Moves the target after the call; the bird must still go to (4, 5, 6).
    perch->SetPosition({100, 100, 100});
    Frames(15);
    EXPECT_EQ(bird->GetPosition(), glm::vec3(0.0f)) << "delayed";
    Frames(34);
    EXPECT_NEAR(glm::distance(bird->GetPosition(), glm::vec3(4, 5, 6)), 0.0f, 1e-4f);
    EXPECT_NEAR(bird->GetEulerAngles().y, 90.0f, 1e-3f);
    // Position and rotation are both tweened, yet the callback comes once for the pair.
    EXPECT_EQ(calls, 1);

    Transform* parent = Place("parent", {10, 0, 0});
    Transform* local = Place("local", {0, 0, 0});
    // Only this object gets the parent; spot stays a root. Copying spot's local position (1, 2, 3)
    // under a parent at x = 10 gives (11, 2, 3) in the world.
    local->SetParent(parent, false);
    Transform* spot = Place("spot", {0, 0, 0});
    spot->SetLocalPosition({1, 2, 3});
    spot->SetLocalEulerAngles({0, 0, 30});
    FrameworkUtility::DoLocalTransform(local, spot, 0.25f);
    // The tween takes 16 frames; the other four are slack.
    Frames(20);
    EXPECT_NEAR(glm::distance(local->GetPosition(), glm::vec3(11, 2, 3)), 0.0f, 1e-4f)
        << "the local pose, under its own parent";
    EXPECT_NEAR(local->GetLocalEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(MotionTest, ProgressWidensLinearlyOrAtOnce) {
    auto* bar = &engine::RectTransform::Of(*GameObject::Create("bar"));
    bar->SetSizeDelta({100, 20});
    // The goal is the full width times the progress, 400 * 0.5 = 200, starting from the current
    // 100. Half a second in, the width is 150. The height is left alone.
    FrameworkUtility::DOProgress(bar, 400.0f, 0.5f, host, 1.0f);
    Frames(32);
    EXPECT_EQ(bar->GetSizeDelta(), glm::vec2(150, 20)) << "half the time, half the way";
    Frames(32);
    EXPECT_EQ(bar->GetSizeDelta(), glm::vec2(200, 20));

    // Without a duration no host is needed, and the width is 300 * 0.1 = 30 before any frame runs.
    FrameworkUtility::DOProgress(bar, 300.0f, 0.1f);
    EXPECT_EQ(bar->GetSizeDelta(), glm::vec2(30, 20)) << "no duration: at once";
    EXPECT_THROW(FrameworkUtility::DOProgress(bar, 300.0f, 0.5f, nullptr, 1.0f),
                 engine::ArgumentError)
        << "a timed progress needs a host";
}

TEST_F(MotionTest, ColourLerpWritesTheTintThroughTheBlockAndKeepsTheOtherOverrides) {
    auto shared = std::make_shared<engine::Material>("Duck");
    shared->SetColor("_Color", {1, 1, 1, 1});
    auto* renderer = GameObject::Create("duck")->AddComponent<engine::MeshRenderer>(
        engine::PrimitiveMesh::Sphere, shared);
    auto feathers = std::make_shared<engine::Texture>("Feathers");
    engine::MaterialPropertyBlock block;
    // This override is in place before the tint starts. A routine that wrote a fresh block instead
    // of adding to the renderer's own would lose it.
    block.SetTexture("_MainTex", feathers);
    renderer->SetPropertyBlock(block);

    const glm::vec4 red(1, 0, 0, 1);
    const glm::vec4 blue(0, 0, 1, 1);
    FrameworkUtility::LerpColor(host, renderer, red, blue, 1.0f, count);
    Frames(32);
    // The block is fetched again before each look at the colour, so the checks see what the
    // renderer holds now.
    renderer->GetPropertyBlock(block);
    EXPECT_NEAR(glm::distance(block.GetColor("_Color"), glm::vec4(0.5f, 0, 0.5f, 1)), 0.0f, 1e-5f);
    EXPECT_EQ(block.GetTexture("_MainTex"), feathers);
    Frames(32);
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), blue);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(1, 1, 1, 1)) << "the material is untouched";

    // Gone mid-way: the routine ends there, quietly and without its callback.
    FrameworkUtility::LerpColor(host, renderer, red, blue, 1.0f, count);
    Frames(10);
    // Ten of the 64 frames are done. The 70 that follow outlast the remaining 54, so a count still
    // at 1, from the first tint, shows that the second callback never came.
    engine::Object::Destroy(renderer->GetGameObject());
    Frames(70);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace utiltest
