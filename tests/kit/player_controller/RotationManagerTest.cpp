// The touch look on its own: driven by touches queued through engine::Input, one Update after
// each frame's input step, as the player controller runs it.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "kit/player_controller/rotation/Manager.h"
#include "tests/kit/AllocationCounter.h"
#include "tests/kit/player_controller/TouchLookFixture.h"

namespace kittest {
namespace {

using Look = Torvane::Utilities::PlayerController::Rotation::Manager;
using engine::TouchPhase;

// Drives a touch look with finger and mouse events and compares the body's yaw and the camera's
// pitch with the degrees the drag should give. The look is a plain object held by the test, so
// Step turns queued events into input and the test must call Update afterwards. Two kinds of state
// outlive a table case: the rotations of the shared body and camera, and the touches held by the
// input. The table cases therefore set the rotations they rely on first and lift their fingers at
// the end.
constexpr float kAngleTolerance = 1e-3f;

class RotationManagerTest : public TouchLookTest {
protected:
    // The bounds limit quaternion components, not degrees. The default 0.45 is the sine of half
    // the angle, so it allows about 53.5 degrees either way, well beyond the small drags of the
    // tests that don't ask for their own bounds.
    std::unique_ptr<Look> MakeLook(float minY = -0.45f, float maxY = 0.45f, float minX = -0.45f,
                                   float maxX = 0.45f) {
        return std::make_unique<Look>(controller, camera, minY, maxY, minX, maxX, "Mouse X",
                                      "Mouse Y", 1.0f, 1.0f);
    }

    // One frame: the queued events become input, then the look runs.
    void Frame(Look& look, std::initializer_list<TouchEvent> events = {}) {
        // Queued before the step, so the touch is already there when Update reads the input in the
        // same frame. With no events the frame still runs, which lets a held finger stand still.
        Queue(events);
        Step();
        look.Update();
    }

    // A finger goes down at `from` and moves by `by` each frame, `frames` times.
    void Drag(Look& look, glm::vec2 from, glm::vec2 by, int frames = 1) {
        // The first frame only sets the position that movement is measured from. The turn comes
        // from the Moved frames, `by` times `frames` pixels in all.
        Frame(look, {{TouchPhase::Began, from}});
        glm::vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            // Events carry absolute positions, so the steps are added up here.
            at += by;
            Frame(look, {{TouchPhase::Moved, at}});
        }
        // Lifted where the last movement ended, so the final frame adds no pixels of its own.
        Frame(look, {{TouchPhase::Ended, at}});
        Step();  // the ended touch is gone
    }
};

TEST_F(RotationManagerTest, ATenthOfADegreePerPixelTurnsTheBodyAndTiltsTheCamera) {
    struct Case {
        const char* what;
        glm::vec2 drag;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"50 pixels right turn the body 5 degrees right", {50.0f, 0.0f}, 5.0f, 0.0f},
        {"30 pixels left", {-30.0f, 0.0f}, -3.0f, 0.0f},
        {"40 pixels up tilt the camera 4 degrees up", {0.0f, 40.0f}, 0.0f, 4.0f},
        {"20 pixels down", {0.0f, -20.0f}, 0.0f, -2.0f},
        {"a diagonal does both", {20.0f, 10.0f}, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share one body and camera, so both go back to the identity (glm takes w first).
        // Otherwise the 5 degrees of the first case would be added to the second.
        Body().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Eye().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A new look for each case starts with no remembered position or turn.
        auto look = MakeLook();
        Drag(*look, {300.0f, 300.0f}, c.drag);
        EXPECT_NEAR(Yaw(), c.yaw, kAngleTolerance);
        EXPECT_NEAR(Pitch(), c.pitch, kAngleTolerance);
        // Right is toward +x; up raises the camera's forward.
        const glm::vec3 forward = Eye().Forward();
        // A check of direction that doesn't pass through the sign conventions of Yaw and Pitch.
        // The camera is the body's child, so its forward shows the body's yaw too. A case without
        // yaw expects forward.x not to be above 0.
        EXPECT_EQ(forward.x > 0.0f, c.yaw > 0.0f);
        EXPECT_EQ(forward.y > 0.0f, c.pitch > 0.0f);
    }
}

TEST_F(RotationManagerTest, EachPhaseOfTheFirstTouch) {
    using Frames = std::vector<std::vector<TouchEvent>>;
    struct Case {
        const char* what;
        Frames frames;
        // Running totals, not turns per frame: from 100 to 150 is 5 degrees, on to 170 makes 7, a
        // still frame keeps 7, and 180 makes 8.
        std::vector<float> yaws;  // after each frame
    };
    // The builders hold y at 500, so the drags are purely horizontal and yaw alone tells what a
    // phase did.
    const auto began = [](float x, int finger = 0) {
        return TouchEvent{TouchPhase::Began, {x, 500.0f}, finger};
    };
    const auto moved = [](float x, int finger = 0) {
        return TouchEvent{TouchPhase::Moved, {x, 500.0f}, finger};
    };
    const auto ended = [](float x, int finger = 0) {
        return TouchEvent{TouchPhase::Ended, {x, 500.0f}, finger};
    };
    const auto canceled = [](float x) { return TouchEvent{TouchPhase::Canceled, {x, 500.0f}}; };
    // In the canceled case 20 pixels give 2 degrees, the cancel adds the same 2 again, the empty
    // frame adds none, the next touch's first frame adds 2 more, and its 10 pixels add 1: 2, 4, 4,
    // 6, 7.
    const Case cases[] = {
        {"each movement turns by the pixels since the last frame; standing still stops",
         {{began(100)}, {moved(150)}, {moved(170)}, {}, {moved(180)}, {ended(180)}},
         {0, 5, 7, 7, 8, 8}},
        {"an ended touch stops the turn, and the next touch measures from where it began",
         {{began(100)}, {moved(150)}, {ended(150)}, {}, {began(400)}, {moved(410)}, {ended(410)}},
         {0, 5, 5, 5, 5, 6, 6}},
        {"a canceled touch repeats its last turn, and so does the next touch's first frame",
         {{began(100)},
          {moved(120)},
          {canceled(120)},
          {},
          {began(400)},
          {moved(410)},
          {ended(410)}},
         {0, 2, 4, 4, 6, 7, 7}},
        {"a touch that begins and ends between two frames turns nothing",
         {{began(100), ended(100)}, {}, {}},
         {0, 0, 0}},
        {"a second finger does not steer while the first is down",
         {{began(100)},
          {began(300, 1)},
          {moved(400, 1)},
          {moved(120)},
          {ended(400, 1)},
          {moved(140)},
          {ended(140)}},
         {0, 0, 0, 2, 2, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Body().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto look = MakeLook();
        // The loop indexes yaws by frame, so a table row with lists of different lengths must stop
        // here.
        ASSERT_EQ(c.frames.size(), c.yaws.size());
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            // Queue takes an initializer list and the table holds vectors, so the events go in one
            // by one. They still belong to one frame, because Step comes after the loop.
            for (const TouchEvent& e : c.frames[i]) {
                Queue({e});
            }
            Step();
            look->Update();
            EXPECT_NEAR(Yaw(), c.yaws[i], kAngleTolerance);
        }
        Step();  // every finger of the case has lifted: gone before the next case
        // A finger left down would remain the first touch, and the next case's finger would then
        // be a second one that doesn't steer.
        ASSERT_EQ(engine::Input::TouchCount(), 0);
    }
}

TEST_F(RotationManagerTest, TheBoundsStopTheTurn) {
    struct Case {
        const char* what;
        float minY, maxY, minX, maxX;
        glm::vec2 dragPerFrame;
        float yaw, pitch;
    };
    // Reached in steps of 2 degrees. The transform normalises each clamped quaternion, which lets
    // the component pass its bound by a little: the stops are checked to within 0.05 degree of
    // the angle whose half-angle sine is the bound, and the w stop to within a degree of 90.
    const float stopAt03 = glm::degrees(2.0f * std::asin(0.3f));  // about 34.9
    const float stopAt02 = glm::degrees(2.0f * std::asin(0.2f));  // about 23.1
    // In the two cases with x free, the limits of -1 and 1 can't be passed by a unit quaternion,
    // so w decides. It is the cosine of half the angle, and 0.707 is the cosine of 45 degrees,
    // hence 90. The expected pitch has the opposite sign to x because Pitch counts up as positive.
    const Case cases[] = {
        {"yaw right stops where y reaches MaxY", -0.45f, 0.3f, -0.45f, 0.45f, {20, 0}, stopAt03, 0},
        {"yaw left stops where y reaches MinY",
         -0.2f,
         0.45f,
         -0.45f,
         0.45f,
         {-20, 0},
         -stopAt02,
         0},
        {"pitch up stops where x reaches MinX: up turns x negative",
         -0.45f,
         0.45f,
         -0.3f,
         0.45f,
         {0, 20},
         0,
         stopAt03},
        {"pitch down stops where x reaches MaxX",
         -0.45f,
         0.45f,
         -0.45f,
         0.2f,
         {0, -20},
         0,
         -stopAt02},
        {"with x free, w >= 0.707 stops the pitch up at about 90 degrees",
         -0.45f,
         0.45f,
         -1.0f,
         1.0f,
         {0, 20},
         0,
         90.0f},
        {"and down", -0.45f, 0.45f, -1.0f, 1.0f, {0, -20}, 0, -90.0f},
        {"bounds of 0 pin the view", 0, 0, 0, 0, {20, 20}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Body().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Eye().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // No UI is made in this test, so a drag that starts in the middle of the screen still
        // steers.
        auto look = MakeLook(c.minY, c.maxY, c.minX, c.maxX);
        // 100 frames of 2 degrees: 200 degrees asked for.
        Drag(*look, {540.0f, 960.0f}, c.dragPerFrame, 100);
        EXPECT_NEAR(Yaw(), c.yaw, 0.05f);
        // A pitch of exactly 90 marks the two w cases in the table, which get the wider tolerance.
        EXPECT_NEAR(Pitch(), c.pitch, std::abs(c.pitch) == 90.0f ? 1.0f : 0.05f);
    }
}

TEST_F(RotationManagerTest, ATouchAppliesTheBoundsEvenWithoutMovement) {
    // Turned 80 degrees by something else: the body past MaxY, the camera's own yaw past its
    // fixed 0.45. A still finger pulls both back to their bounds; the transform then normalises
    // (w, 0, 0.45, 0), which lands at 2 atan2(0.45, w) degrees.
    const glm::quat turned = YawOf(80.0f);
    // For 80 degrees w is cos 40, about 0.766, and y is about 0.643. Cutting y to 0.45 while w
    // stays gives about 60.9 degrees after normalising, not the 53.5 of a unit quaternion whose y
    // is 0.45.
    const float pulledBack = glm::degrees(2.0f * std::atan2(0.45f, turned.w));
    // The fixture's Yaw reads the body, so the camera's local yaw needs its own reading.
    const auto eyeYaw = [this] {
        const glm::quat q = Eye().GetLocalRotation();
        return glm::degrees(2.0f * std::atan2(q.y, q.w));
    };
    // One look serves the three cases. The two that must leave the rotations alone come before the
    // one that changes them.
    auto look = MakeLook();
    MakeUi();
    struct Case {
        const char* what;
        std::vector<TouchEvent> events;
        bool pulled;
    };
    const Case cases[] = {
        {"no touch leaves them", {}, false},
        {"a touch over UI leaves them", {{TouchPhase::Began, kOnWidget}}, false},
        {"a touch elsewhere pulls them back", {{TouchPhase::Began, {100.0f, 100.0f}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Body().SetLocalRotation(turned);
        Eye().SetLocalRotation(turned);
        for (const TouchEvent& e : c.events) {
            Queue({e});
        }
        Step();
        look->Update();
        EXPECT_NEAR(Yaw(), c.pulled ? pulledBack : 80.0f, kAngleTolerance);
        EXPECT_NEAR(eyeYaw(), c.pulled ? pulledBack : 80.0f, kAngleTolerance);
        // Fingers are lifted where they went down. The look isn't updated during these steps, so
        // it plays no part in the clean-up.
        for (const TouchEvent& e : c.events) {
            Queue({{TouchPhase::Ended, e.at, e.finger}});
        }
        // One step delivers the end of the touch and the next removes it.
        Step(2);
    }
}

TEST_F(RotationManagerTest, NothingWhileTheFirstTouchIsOverUi) {
    MakeUi();
    auto look = MakeLook();
    // Pressed on the button and dragged about on it.
    Frame(*look, {{TouchPhase::Began, kOnWidget}});
    // Both offsets stay within 100 pixels of the centre on each axis, so the finger is still on
    // the 200 x 200 image.
    Frame(*look, {{TouchPhase::Moved, kOnWidget + glm::vec2(60.0f, 40.0f)}});
    Frame(*look, {{TouchPhase::Moved, kOnWidget + glm::vec2(-80.0f, -60.0f)}});
    EXPECT_NEAR(Yaw(), 0.0f, kAngleTolerance);
    EXPECT_NEAR(Pitch(), 0.0f, kAngleTolerance);
    Frame(*look, {{TouchPhase::Ended, kOnWidget}});
    Step();

    // The touch is asked about, not the mouse (which rests on the button).
    engine::Input::Get().QueueMouseMove(kOnWidget.x, kOnWidget.y);
    // The drag's first step delivers the queued mouse move as well, so the mouse is on the button
    // while the finger steers elsewhere. The 30 pixels count in full, and nothing is added from
    // the earlier drag on the button.
    Drag(*look, {100.0f, 100.0f}, {30.0f, 0.0f});
    EXPECT_NEAR(Yaw(), 3.0f, kAngleTolerance);
}

TEST_F(RotationManagerTest, TheLeftMouseButtonLooksOnlyAsTouchZero) {
    MakeUi();
    auto look = MakeLook();
    engine::Input& input = engine::Input::Get();
    // The pointer is placed before the press, so the press lands at `from`. The second frame moves
    // with the button held, and the two steps at the end release it and clear any touch it made.
    const auto mouseDrag = [&](glm::vec2 from, float by) {
        input.QueueMouseMove(from.x, from.y);
        input.QueueMouseButton(0, true);
        Step();
        look->Update();
        input.QueueMouseMove(from.x + by, from.y);
        Step();
        look->Update();
        input.QueueMouseButton(0, false);
        Step(2);
    };
    mouseDrag({100.0f, 100.0f}, 40.0f);
    EXPECT_NEAR(Yaw(), 0.0f, kAngleTolerance) << "a mouse alone is no touch";

    input.SetMouseAsTouch(true);
    mouseDrag({100.0f, 100.0f}, 40.0f);
    EXPECT_NEAR(Yaw(), 4.0f, kAngleTolerance);
    // The same look and body carry on from the previous drag, so a press on UI must leave the
    // total at 4 and not bring it to 0.
    mouseDrag(kOnWidget, 40.0f);
    EXPECT_NEAR(Yaw(), 4.0f, kAngleTolerance) << "pressed on UI";
}

TEST_F(RotationManagerTest, LockedTheLookDoesNothingUntilUnlocked) {
    auto look = MakeLook();
    look->LockRotation();
    Drag(*look, {100.0f, 100.0f}, {50.0f, 50.0f});
    EXPECT_NEAR(Yaw(), 0.0f, kAngleTolerance);
    EXPECT_NEAR(Pitch(), 0.0f, kAngleTolerance);

    look->UnlockRotation();
    // The same drag again must give 5 degrees, not 10: movement made while locked is not caught up
    // later.
    Drag(*look, {100.0f, 100.0f}, {50.0f, 50.0f});
    EXPECT_NEAR(Yaw(), 5.0f, kAngleTolerance);
    EXPECT_NEAR(Pitch(), 5.0f, kAngleTolerance);
}

TEST_F(RotationManagerTest, ResetRotationStraightensTheViewAndStopsTheTurn) {
    auto look = MakeLook();
    Frame(*look, {{TouchPhase::Began, {100.0f, 100.0f}}});
    Frame(*look, {{TouchPhase::Moved, {150.0f, 130.0f}}});
    // Makes sure there is a turn to undo, or the checks after the reset would prove nothing.
    ASSERT_NEAR(Yaw(), 5.0f, kAngleTolerance);

    look->ResetRotation();
    // Compared exactly, because a reset sets the identity and doesn't turn back by the angle
    // gathered so far.
    EXPECT_EQ(Body().GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Eye().GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A cancel would repeat the frame's turn; there is none left.
    Frame(*look, {{TouchPhase::Canceled, {150.0f, 130.0f}}});
    EXPECT_NEAR(Yaw(), 0.0f, kAngleTolerance);
    EXPECT_NEAR(Pitch(), 0.0f, kAngleTolerance);

    // The remembered position stays: the next movement is measured from it.
    Frame(*look, {{TouchPhase::Began, {600.0f, 600.0f}}});
    look->ResetRotation();
    Frame(*look, {{TouchPhase::Moved, {610.0f, 600.0f}}});
    // The 10 pixels from 600 to 610 give 1 degree although the reset came between the two events.
    EXPECT_NEAR(Yaw(), 1.0f, kAngleTolerance);
}

TEST_F(RotationManagerTest, ALookFrameAllocatesNothing) {
    MakeUi();
    auto look = MakeLook();
    // Two fingers, the second resting on the button; the first frames may grow what the input
    // and UI questions reuse.
    Frame(*look, {{TouchPhase::Began, {100.0f, 100.0f}}, {TouchPhase::Began, kOnWidget, 1}});
    Frame(*look, {{TouchPhase::Moved, {110.0f, 100.0f}}});
    const glm::vec2 paths[] = {{100.0f, 100.0f}, kOnWidget};
    for (const glm::vec2& from : paths) {
        SCOPED_TRACE(from == kOnWidget ? "over UI" : "off UI");
        // One uncounted frame at each place first, so growth caused by the jump there isn't
        // charged to the look.
        Frame(*look, {{TouchPhase::Moved, from}});
        long allocations = 0;
        for (int i = 1; i <= 10; ++i) {
            Queue({{TouchPhase::Moved, from + glm::vec2(2.0f * i, i)}});
            Step();
            // Queueing and stepping stay outside the measurement; only the look's own Update must
            // not allocate. The finger moves in each counted frame, so off the UI there is a turn
            // to apply.
            allocations += AllocationsIn([&] { look->Update(); });
        }
        EXPECT_EQ(allocations, 0);
    }
}

TEST_F(RotationManagerTest, WithoutItsBodyOrCameraItRaisesWhenItRuns) {
    // Construction with a null body or camera must succeed; the error is expected from the calls
    // below.
    Look noCamera(controller, nullptr, -0.45f, 0.45f, -0.45f, 0.45f, "", "", 1.0f, 1.0f);
    Look noBody(nullptr, camera, -0.45f, 0.45f, -0.45f, 0.45f, "", "", 1.0f, 1.0f);
    for (Look* look : {&noCamera, &noBody}) {
        EXPECT_THROW(look->ResetRotation(), engine::NullReferenceError);
        // Without a touch the look leaves both rotations alone, so a finger goes down to make
        // Update need them.
        Queue({{TouchPhase::Began, {100.0f, 100.0f}}});
        Step();
        EXPECT_THROW(look->Update(), engine::NullReferenceError);
        Queue({{TouchPhase::Ended, {100.0f, 100.0f}}});
        // Clears the finger, so the second look also starts from a fresh first touch.
        Step(2);
    }
}

}  // namespace
}  // namespace kittest
