#pragma once
// One finger on the screen as game code sees it in the current frame.

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Stable for the life of the contact; a new contact may reuse the id of an ended one.
    int fingerId = 0;
    // Screen pixels, origin bottom-left, y up.
    glm::vec2 position{0.0f};
    // Pixels moved since the previous frame; zero in the frame the touch began.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
