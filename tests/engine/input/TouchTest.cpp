// Touches over frames (phases, deltas, order of first contact), the mouse standing in for touch 0,
// and the pointer list the UI routes with each frame's presses and releases.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::TouchPhase;

class TouchTest : public RuntimeTest {
protected:
    // Lists the finger ids in the order the touches are reported; an id may occur more than once
    // when a finger made several contacts within one frame.
    std::vector<int> FingerIds() const {
        std::vector<int> ids;
        for (const engine::Touch& t : Input::Touches()) {
            ids.push_back(t.fingerId);
        }
        return ids;
    }

    // Shared by the whole program: the tests queue events here and read the results through the
    // static queries.
    Input& input = Input::Get();
};

TEST_F(TouchTest, PhasesAndDeltasOverFrames) {
    // One step of the touch's life: the events queued before the step, then what the frame must
    // report.
    struct Frame {
        std::vector<std::pair<TouchPhase, glm::vec2>> queued;
        TouchPhase phase;
        glm::vec2 position;
        glm::vec2 delta;
    };
    // Movement is measured from frame to frame, so the two moves of the second frame merge into
    // (110,190) - (100,200) = (10,-10). A move to the same place counts as Stationary, and the end
    // carries its own last movement of (5,0).
    const Frame frames[] = {
        {{{TouchPhase::Began, {100, 200}}}, TouchPhase::Began, {100, 200}, {0, 0}},
        {{{TouchPhase::Moved, {104, 195}}, {TouchPhase::Moved, {110, 190}}},
         TouchPhase::Moved,
         {110, 190},
         {10, -10}},
        {{}, TouchPhase::Stationary, {110, 190}, {0, 0}},
        {{{TouchPhase::Moved, {110, 190}}}, TouchPhase::Stationary, {110, 190}, {0, 0}},
        {{{TouchPhase::Ended, {115, 190}}}, TouchPhase::Ended, {115, 190}, {5, 0}},
    };
    int index = 0;
    for (const Frame& f : frames) {
        for (const auto& [phase, at] : f.queued) {
            input.QueueTouch(3, phase, at.x, at.y);
        }
        Step();
        // Stops the test here when the count is wrong, because GetTouch(0) raises if there is no
        // touch.
        ASSERT_EQ(Input::TouchCount(), 1) << "frame " << index;
        const engine::Touch& t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, f.phase) << "frame " << index;
        EXPECT_EQ(t.position, f.position) << "frame " << index;
        EXPECT_EQ(t.deltaPosition, f.delta) << "frame " << index;
        ++index;
    }
    Step();
    EXPECT_EQ(Input::TouchCount(), 0) << "an ended touch is reported for one frame only";
}

TEST_F(TouchTest, CanceledTouchIsReportedOnceThenRemoved) {
    input.QueueTouch(1, TouchPhase::Began, 5, 5);
    Step();
    input.QueueTouch(1, TouchPhase::Canceled, 5, 5);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The canceled touch had its one frame above, so this step drops it without any further event.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(TouchTest, TouchesKeepTheOrderOfFirstContact) {
    input.QueueTouch(5, TouchPhase::Began, 0, 0);
    Step();
    input.QueueTouch(2, TouchPhase::Began, 0, 0);
    input.QueueTouch(9, TouchPhase::Began, 0, 0);
    Step();
    // Finger 5 came a frame earlier and stays first; 2 and 9 follow in the order they were queued,
    // not sorted by id.
    EXPECT_EQ(FingerIds(), (std::vector<int>{5, 2, 9}));
    input.QueueTouch(5, TouchPhase::Ended, 0, 0);
    input.QueueTouch(2, TouchPhase::Moved, 1, 1);
    Step();
    // The ended finger keeps its place during its last frame, so the others do not shift until the
    // next step.
    EXPECT_EQ(FingerIds(), (std::vector<int>{5, 2, 9}));
    input.QueueTouch(5, TouchPhase::Began, 3, 3);  // the id comes back as a new contact
    Step();
    // The old contact of finger 5 was dropped by this step, and the new one joins at the end
    // rather than taking the old place.
    EXPECT_EQ(FingerIds(), (std::vector<int>{2, 9, 5}));
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
}

TEST_F(TouchTest, TapBetweenTwoStepsIsSeenAsBeganThenEnded) {
    input.QueueTouch(0, TouchPhase::Began, 40, 50);
    input.QueueTouch(0, TouchPhase::Ended, 42, 50);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The end is held back for one frame; otherwise a reader that looks once a frame would never
    // see this touch begin.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The delayed frame reports the place where the finger lifted, not where it landed.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(42, 50));
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// "<id> down|up|cancel at (x,y)" for each press and release of the frame's pointers.
std::vector<std::string> Transitions() {
    std::vector<std::string> out;
    for (const engine::PointerTransition& t : Input::PointerTransitions()) {
        // A release is told apart by its canceled flag, and down is tested first. Positions are
        // cut to whole numbers to keep the expected texts short.
        out.push_back(std::to_string(t.id) +
                      (t.down       ? " down"
                       : t.canceled ? " cancel"
                                    : " up") +
                      " at (" + std::to_string(static_cast<int>(t.position.x)) + "," +
                      std::to_string(static_cast<int>(t.position.y)) + ")");
    }
    return out;
}

TEST_F(TouchTest, EveryPressAndReleaseOfAFrameIsListedInOrder) {
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;
    // Finger 1 taps twice and comes down again, finger 2 taps once, all between two frames.
    input.QueueTouch(1, TouchPhase::Began, 10, 10);
    // Fingers are interleaved on purpose: the list must follow the order of the queue and not
    // group the events by finger.
    input.QueueTouch(2, TouchPhase::Began, 50, 50);
    input.QueueTouch(1, TouchPhase::Ended, 12, 10);
    input.QueueTouch(1, TouchPhase::Began, 20, 20);
    input.QueueTouch(1, TouchPhase::Moved, 25, 20);  // moves are not transitions
    input.QueueTouch(1, TouchPhase::Ended, 26, 20);
    input.QueueTouch(2, TouchPhase::Canceled, 50, 50);
    input.QueueTouch(1, TouchPhase::Began, 30, 30);
    // Counts as a move because finger 1 is already down, so it adds no transition but still shifts
    // the contact to (31,30).
    input.QueueTouch(1, TouchPhase::Began, 31, 30);  // already down: a move, as a lost end
    Step();
    EXPECT_THAT(Transitions(),
                ElementsAre("1 down at (10,10)", "2 down at (50,50)", "1 up at (12,10)",
                            "1 down at (20,20)", "1 up at (26,20)", "2 cancel at (50,50)",
                            "1 down at (30,30)"));
    // Each contact is a touch of its own: every one began this frame, the ended ones end next.
    EXPECT_EQ(FingerIds(), (std::vector<int>{1, 2, 1, 1}));
    for (const engine::Touch& t : Input::Touches()) {
        EXPECT_EQ(t.phase, TouchPhase::Began);
    }
    Step();
    EXPECT_THAT(Transitions(), IsEmpty()) << "listed for one frame only";
    // Events held back from the first frame come out now: the two taps end and finger 2 is
    // canceled. The last contact is still down, and its move belonged to the frame it began in, so
    // it is Stationary.
    std::vector<TouchPhase> phases;
    for (const engine::Touch& t : Input::Touches()) {
        phases.push_back(t.phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Canceled,
                                               TouchPhase::Ended, TouchPhase::Stationary}));
    // Index 3 is the contact that is still down, and its position is the one given by the repeated
    // Began.
    EXPECT_EQ(Input::GetTouch(3).position, glm::vec2(31, 30));
}

TEST_F(TouchTest, MouseTransitionsStandInWhenNoTouchIsPresent) {
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;
    input.QueueMouseMove(5, 5);
    input.QueueMouseButton(0, true);
    input.QueueMouseButton(0, true);  // a repeat changes nothing
    input.QueueMouseButton(1, true);  // only the left button is a pointer
    // Moves the pointer between press and release, so each transition must carry the position at
    // its own moment and not the one at the end of the frame.
    input.QueueMouseMove(6, 5);
    input.QueueMouseButton(0, false);
    input.QueueMouseButton(0, true);
    Step();
    EXPECT_THAT(Transitions(), ElementsAre("0 down at (5,5)", "0 up at (6,5)", "0 down at (6,5)"));

    // With a touch present the touches are the pointers, and so are their transitions.
    input.QueueMouseButton(0, false);
    // The mouse release just queued falls in the same frame as this touch, so it must not appear
    // in the list.
    input.QueueTouch(4, TouchPhase::Began, 70, 80);
    Step();
    EXPECT_THAT(Transitions(), ElementsAre("4 down at (70,80)"));
    input.QueueTouch(4, TouchPhase::Ended, 70, 80);
    Step();
    // A touch counts as present in the frame that reports its end, so the mouse does not take over
    // until the step after.
    EXPECT_THAT(Transitions(), ElementsAre("4 up at (70,80)"));
    Step();
    // The mouse is the pointer again, but its release was applied two frames ago and is not
    // reported late.
    EXPECT_THAT(Transitions(), IsEmpty());
}

TEST_F(TouchTest, InconsistentTouchEventsAreLoggedAndLoseNothing) {
    // This finger never began, so the move makes no touch and leaves just a warning.
    input.QueueTouch(7, TouchPhase::Moved, 1, 1);
    input.QueueTouch(8, TouchPhase::Began, 1, 1);
    Step();
    input.QueueTouch(8, TouchPhase::Began, 6, 1);  // its end was lost: kept as a move
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Touch 7 is not down"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Touch 8 began while already down"), 1);
    // Only finger 8 is there. Its second Began was taken as a move from (1,1) to (6,1), hence the
    // Moved phase and the delta of (5,0).
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
}

TEST_F(TouchTest, BadArgumentsRaise) {
    EXPECT_THROW(input.QueueTouch(-1, TouchPhase::Began, 0, 0), engine::ArgumentError);
    // Stationary is worked out from the absence of movement and cannot be queued as an event.
    EXPECT_THROW(input.QueueTouch(0, TouchPhase::Stationary, 0, 0), engine::ArgumentError);
    EXPECT_THROW(input.QueueTouch(0, TouchPhase::Began, 0, INFINITY), engine::ArgumentError);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    // With no touches even index 0 is out of range and raises, so callers have to look at
    // TouchCount first.
    EXPECT_THROW(Input::GetTouch(0), engine::ArgumentError);
}

TEST_F(TouchTest, LeftMouseButtonMakesTouchZeroWhenAsked) {
    input.SetMouseAsTouch(true);
    input.QueueMouseMove(50, 60);
    input.QueueMouseButton(1, true);  // only the left button makes a touch
    input.QueueMouseButton(0, true);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The made touch has a reserved finger id, by which it can be told from a real finger.
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50, 60));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the mouse is still reported as a mouse";

    input.QueueMouseMove(70, 60);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 0));
    Step();
    // With no mouse event in the frame, the made touch goes through the same phases as a finger
    // that rests.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    input.QueueMouseButton(0, false);
    Step();
    // Still reported for the frame of the release, as with a finger.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    input.QueueMouseMove(90, 60);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0) << "moving the released mouse makes no touch";
}

TEST_F(TouchTest, MouseMakesNoTouchUnlessAskedAndCancelsWhenSwitchedOff) {
    input.QueueMouseButton(0, true);
    Step();
    // The mouse does not act as a touch until SetMouseAsTouch turns that on.
    EXPECT_EQ(Input::TouchCount(), 0);
    // Released before the switch, so the press that follows is a new one that can start a touch.
    input.QueueMouseButton(0, false);
    Step();

    input.SetMouseAsTouch(true);
    input.QueueMouseButton(0, true);
    Step();
    // Switched off while the button is down: the touch is not dropped silently but canceled at the
    // next step, so whoever follows it learns that it is over.
    input.SetMouseAsTouch(false);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(TouchTest, PointersAreTheTouchesOrElseTheMouseAsPointerZero) {
    ASSERT_EQ(Input::Pointers().size(), 1u) << "the mouse is there before any frame";
    input.QueueMouseMove(30, 40);
    input.QueueMouseButton(0, true);
    Step();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    engine::Pointer mouse = Input::Pointers()[0];
    EXPECT_EQ(mouse.id, 0);
    EXPECT_EQ(mouse.position, glm::vec2(30, 40));
    // In the frame of the press a pointer is both pressed and held.
    EXPECT_TRUE(mouse.pressed && mouse.held && !mouse.released);

    input.QueueTouch(4, TouchPhase::Began, 300, 400);
    input.QueueTouch(6, TouchPhase::Began, 500, 600);
    Step();
    ASSERT_EQ(Input::Pointers().size(), 2u) << "with touches present the mouse is not a pointer";
    // Pointers follow the order of the touches, so finger 4 is at index 0 and finger 6 at index 1.
    EXPECT_EQ(Input::Pointers()[0].id, 4);
    EXPECT_EQ(Input::Pointers()[1].position, glm::vec2(500, 600));
    EXPECT_TRUE(Input::Pointers()[0].pressed);

    input.QueueTouch(4, TouchPhase::Canceled, 300, 400);
    input.QueueTouch(6, TouchPhase::Moved, 510, 600);
    Step();
    const engine::Pointer first = Input::Pointers()[0];
    // A cancel counts as a release too, so code that waits for released also sees it; canceled
    // tells the two apart.
    EXPECT_TRUE(first.released && first.canceled && !first.held);
    // Finger 6 is still at index 1, because the canceled finger stays in the list for this frame.
    EXPECT_EQ(Input::Pointers()[1].delta, glm::vec2(10, 0));

    input.QueueTouch(6, TouchPhase::Ended, 510, 600);
    // The first step reports the end of finger 6; after the second no touch is left and the mouse
    // is the pointer again.
    Step(2);
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].id, 0);
    EXPECT_TRUE(Input::Pointers()[0].held) << "the mouse button is still down";
}

TEST_F(TouchTest, CursorAndMobileFlagsAreKept) {
    EXPECT_EQ(Input::GetCursorLockMode(), engine::CursorLockMode::None);
    EXPECT_TRUE(Input::IsCursorVisible());
    Input::SetCursorLockMode(engine::CursorLockMode::Locked);
    Input::SetCursorVisible(false);
    // Read back with no step in between: these settings take effect at once and do not pass
    // through the event queue.
    EXPECT_EQ(Input::GetCursorLockMode(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(Input::IsCursorVisible());
}

}  // namespace
}  // namespace enginetest
