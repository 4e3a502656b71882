/*
 * Checks how mouse events become touch changes, first on their own and then through the engine's
 * input. Map feeds a list of events to one MouseTouch and writes each change as text, which the
 * table test compares. The second test queues the same kind of changes into Input and steps a
 * Runtime, so that it sees the phases a game would read in each frame.
 */
#include "app/window/MouseTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace {

using app::window::MouseEvent;
using app::window::MouseTouch;
using engine::TouchPhase;
using Kind = MouseEvent::Kind;

std::string PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// "Phase@x,y" for each touch change the events make, in order.
std::vector<std::string> Map(const std::vector<MouseEvent>& events) {
    // A press is remembered from one event to the next, so each list gets its own MouseTouch and
    // no case starts with the button held.
    MouseTouch mouse;
    std::vector<std::string> out;
    for (const MouseEvent& event : events) {
        // An event that changes no touch gives an empty result and adds nothing to the list.
        if (const auto change = mouse.Map(event)) {
            out.push_back(PhaseName(change->phase) + "@" +
                          std::to_string(static_cast<int>(change->position.x)) + "," +
                          std::to_string(static_cast<int>(change->position.y)));
        }
    }
    return out;
}

struct MouseCase {
    const char* name;
    std::vector<MouseEvent> events;
    std::vector<std::string> touches;
};

TEST(MouseTouch, TheLeftButtonIsTouchZero) {
    // The false after a position marks an event outside the window. A drag out to -5 still moves
    // the touch, but the release at -8 cancels it at -5, the last place it moved to.
    const MouseCase cases[] = {
        {"press, drag, release",
         {{Kind::LeftDown, {10, 20}}, {Kind::Move, {30, 40}}, {Kind::LeftUp, {30, 40}}},
         {"Began@10,20", "Moved@30,40", "Ended@30,40"}},
        {"moving with the button up is no touch",
         {{Kind::Move, {5, 5}}, {Kind::LeftUp, {5, 5}}},
         {}},
        {"a move to the same place is no move",
         {{Kind::LeftDown, {10, 20}}, {Kind::Move, {10, 20}}, {Kind::LeftUp, {10, 20}}},
         {"Began@10,20", "Ended@10,20"}},
        {"a release outside the window cancels where the finger last was",
         {{Kind::LeftDown, {10, 20}},
          {Kind::Move, {-5, 20}, false},
          {Kind::LeftUp, {-8, 20}, false}},
         {"Began@10,20", "Moved@-5,20", "Canceled@-5,20"}},
        {"losing focus while pressed cancels, and the late release is nothing",
         {{Kind::LeftDown, {10, 20}}, {Kind::FocusLost}, {Kind::LeftUp, {10, 20}}},
         {"Began@10,20", "Canceled@10,20"}},
        {"losing focus with the button up is nothing", {{Kind::FocusLost}}, {}},
        {"a press that starts outside is no touch",
         {{Kind::LeftDown, {-1, 20}, false}, {Kind::Move, {5, 5}}, {Kind::LeftUp, {5, 5}}},
         {}},
        {"a second touch after the first ended",
         {{Kind::LeftDown, {1, 1}},
          {Kind::LeftUp, {1, 1}},
          {Kind::LeftDown, {2, 2}},
          {Kind::LeftUp, {3, 3}}},
         {"Began@1,1", "Ended@1,1", "Began@2,2", "Ended@3,3"}},
    };
    for (const MouseCase& c : cases) {
        EXPECT_EQ(Map(c.events), c.touches) << c.name;
    }
}

// Through the engine's input queue a held mouse stands still as a finger does.
TEST(MouseTouch, AHeldButtonIsStationaryInTheEngine) {
    engine::Runtime runtime;
    MouseTouch mouse;
    std::vector<std::string> phases;
    // One call is one frame: the changes must be queued before Step for the phase read after it to
    // show them.
    const auto frame = [&](std::vector<MouseEvent> events) {
        for (const MouseEvent& event : events) {
            if (const auto change = mouse.Map(event)) {
                engine::Input::Get().QueueTouch(engine::Input::kMouseFingerId, change->phase,
                                                change->position.x, change->position.y);
            }
        }
        runtime.Step(1.0 / 60.0);
        // Touch 0 is read only when exactly one touch exists; otherwise the count is recorded, as
        // in "0 touches".
        phases.push_back(engine::Input::TouchCount() == 1
                             ? PhaseName(engine::Input::GetTouch(0).phase)
                             : std::to_string(engine::Input::TouchCount()) + " touches");
    };
    frame({{Kind::LeftDown, {100, 200}}});
    // No event is queued, yet the held touch is still there and reads Stationary.
    frame({});
    frame({{Kind::Move, {110, 200}}});
    // The canceled touch is still counted in this frame and is gone in the next.
    frame({{Kind::FocusLost}});
    frame({});
    EXPECT_EQ(phases,
              (std::vector<std::string>{"Began", "Stationary", "Moved", "Canceled", "0 touches"}));
}

}  // namespace
