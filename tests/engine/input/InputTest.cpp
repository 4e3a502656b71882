// Keys, mouse buttons, mouse axes and named entries: what a frame reports after the input step
// has applied the queue.

#include "engine/input/Input.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::KeyCode;

class InputTest : public RuntimeTest {
protected:
    // Events are queued through this instance, and the static queries report them once a step has
    // run.
    Input& input = Input::Get();
};

// Written in the order down, held, up, so an expected value such as {true, true, false} reads as
// pressed this frame and still held.
struct KeyState {
    bool down, held, up;
    friend bool operator==(const KeyState&, const KeyState&) = default;
};

KeyState Space() {
    return {Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space),
            Input::GetKeyUp(KeyCode::Space)};
}

TEST_F(InputTest, KeyIsDownThenHeldThenUpOverThreeFrames) {
    input.QueueKey(KeyCode::Space, true);
    Step();
    EXPECT_EQ(Space(), (KeyState{true, true, false}));
    // Nothing is queued here: the step alone ends the down state, while held lasts until a release
    // arrives.
    Step();
    EXPECT_EQ(Space(), (KeyState{false, true, false}));
    input.QueueKey(KeyCode::Space, false);
    Step();
    EXPECT_EQ(Space(), (KeyState{false, false, true}));
    Step();
    EXPECT_EQ(Space(), (KeyState{false, false, false}));
}

TEST_F(InputTest, EventsWithinOneFrame) {
    struct Case {
        const char* name;
        std::vector<bool> events;  // down (true) or up (false), all before one step
        KeyState expected;
    };
    // Down and up record what happened during the frame, and held records how it ended; that is
    // why a tap gives down and up without held, and the last case gives all three.
    const Case cases[] = {
        {"tap inside a frame is both down and up", {true, false}, {true, false, true}},
        {"a repeat of a held key is not a second press", {true, true}, {true, true, false}},
        {"a release of a key never pressed is ignored", {false}, {false, false, false}},
        {"release and press again ends held", {true, false, true}, {true, true, true}},
    };
    for (const Case& c : cases) {
        input.QueueKey(KeyCode::Space, false);
        // The first step applies the release, which may itself report up; the second clears that
        // report. On a key that is not held the release does nothing.
        Step(2);  // clear whatever the previous case left
        for (bool down : c.events) {
            input.QueueKey(KeyCode::Space, down);
        }
        Step();
        EXPECT_EQ(Space(), c.expected) << c.name;
    }
}

TEST_F(InputTest, EventsQueuedDuringAFrameWaitForTheNextInputStep) {
    // Every reader in a frame must see the same answer, whoever queues meanwhile.
    Step();
    input.QueueKey(KeyCode::Escape, true);
    // The press is queued but not applied, so the current frame must still answer no.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    input.QueueMouseMove(10, 20);
    input.QueueMouseButton(1, true);
    Step();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 20));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    input.QueueMouseButton(1, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // In the frame of the release the button reports up and is no longer held.
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementTimesSensitivity) {
    input.QueueMouseMove(100, 100);
    // Settles the starting position, so the next frame's movement is measured from (100,100).
    Step();
    input.QueueMouseMove(110, 100);
    input.QueueMouseMove(130, 80);  // only where the frame ends counts
    input.QueueScroll(1);
    input.QueueScroll(1);
    Step();
    // The mouse went from (100,100) to (130,80), and at a sensitivity of 0.1 that is 3 and -2. The
    // two scroll steps add up before scaling, giving 0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "no movement, no axis";
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, KeyAxesReadTheirKeys) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal;
    };
    // Opposite keys add up rather than the last one winning, so A and D together give -1 + 1 = 0.
    const Case cases[] = {
        {{}, 0.0f},
        {{KeyCode::D}, 1.0f},
        {{KeyCode::LeftArrow}, -1.0f},
        {{KeyCode::A, KeyCode::D}, 0.0f},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.held) {
            input.QueueKey(k, true);
        }
        Step();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << c.held.size() << " keys";
        for (KeyCode k : c.held) {
            input.QueueKey(k, false);
        }
        // Applies the releases, so no key is left held for the next case.
        Step();
    }
}

TEST_F(InputTest, NamedButtonsFollowAnyOfTheirKeysOrMouseButtons) {
    input.QueueKey(KeyCode::P, true);
    input.QueueMouseButton(0, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Toggle Pause"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    input.QueueKey(KeyCode::P, false);
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Toggle Pause"));
    EXPECT_FALSE(Input::GetButton("Toggle Pause"));
    // Fire1 was not released, so it stays held, but its down report lasted just the one frame.
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
}

TEST_F(InputTest, UnknownNamesRaiseNamingThem) {
    Step();
    // Wrapping the calls lets an axis and a button query go through the same check.
    for (const auto& ask : std::vector<std::function<void()>>{
             [] { Input::GetAxis("Mouse Z"); }, [] { Input::GetButtonDown("Mouse Z"); }}) {
        try {
            ask();
            // Reached only if the call returned; without it a query that raised nothing would pass
            // unnoticed.
            ADD_FAILURE() << "expected an error";
        } catch (const engine::ArgumentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("'Mouse Z'"));
        }
    }
}

TEST_F(InputTest, BadEventsAreRefusedAndQueueNothing) {
    // Arguments are checked when the event is queued, not at the step, so the error reaches the
    // caller that passed them.
    EXPECT_THROW(input.QueueKey(KeyCode::None, true), engine::ArgumentError);
    EXPECT_THROW(input.QueueKey(static_cast<KeyCode>(9999), true), engine::ArgumentError);
    EXPECT_THROW(input.QueueMouseButton(3, true), engine::ArgumentError);
    EXPECT_THROW(input.QueueMouseMove(std::nanf(""), 0), engine::ArgumentError);
    EXPECT_THROW(Input::GetMouseButton(-1), engine::ArgumentError);
    Step();
    // The refused NaN left no trace: the position is still the initial one after a step.
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 0));
}

// Fills in the name, keys and mouse buttons and leaves the other fields at their defaults; the
// test sets the sensitivity itself where it needs a bad one.
engine::InputBinding Binding(std::string name, std::vector<KeyCode> keys, std::vector<int> mouse) {
    engine::InputBinding b;
    b.name = std::move(name);
    b.positiveKeys = std::move(keys);
    b.mouseButtons = std::move(mouse);
    return b;
}

TEST_F(InputTest, TableEntriesAreCheckedAndReplacedByName) {
    engine::InputTable& table = input.GetTable();
    EXPECT_THROW(table.Set(Binding("", {}, {})), engine::ArgumentError);
    EXPECT_THROW(table.Set(Binding("Aim", {}, {5})), engine::ArgumentError);
    EXPECT_THROW(table.Set(Binding("Aim", {KeyCode::None}, {})), engine::ArgumentError);
    engine::InputBinding wild = Binding("Aim", {}, {});
    wild.sensitivity = INFINITY;
    EXPECT_THROW(table.Set(wild), engine::ArgumentError);
    // Three entries named Aim were refused above, and none of them may have been stored even in
    // part.
    EXPECT_FALSE(table.Has("Aim"));

    // Jump is already in the table, so setting it again must leave the count as it was; an entry
    // added beside the old one would raise it by one.
    const size_t count = table.GetBindings().size();
    table.Set(Binding("Jump", {KeyCode::J}, {}));
    EXPECT_EQ(table.GetBindings().size(), count);
    input.QueueKey(KeyCode::J, true);
    Step();
    // Shows that queries use the new entry from the next step on, with no reload of the table.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

}  // namespace
}  // namespace enginetest
