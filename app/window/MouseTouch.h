#pragma once
// The mouse as the player's finger: the left button makes touch 0 with the engine's phases, as a
// phone's touch screen would. A release outside the window, or the window losing focus while the
// button is down, cancels the touch (the finger slid off the screen; no click follows). The
// engine works out Stationary frames itself.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

namespace app::window {

// A mouse event as the window sees it, in the engine's screen pixels.
struct MouseEvent {
    enum class Kind { Move, LeftDown, LeftUp, FocusLost };
    Kind kind = Kind::Move;
    glm::vec2 position{0.0f};
    // The position lies inside the window (SDL keeps reporting a held mouse outside it).
    bool inside = true;
};

// A change of touch 0 to queue.
struct TouchChange {
    engine::TouchPhase phase = engine::TouchPhase::Began;
    glm::vec2 position{0.0f};
};

class MouseTouch {
public:
    // The touch change the event makes, if any.
    std::optional<TouchChange> Map(const MouseEvent& event);
    bool IsDown() const { return down_; }

private:
    bool down_ = false;
    glm::vec2 last_{0.0f};
};

}  // namespace app::window
