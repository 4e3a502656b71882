#pragma once
// Where a point of the window lies on the engine's screen. SDL reports the mouse in window
// points from the upper-left corner, y down; the engine's screen is the drawable in pixels from
// the lower-left corner, y up. They differ in size on a high-density display.

#include <glm/vec2.hpp>

namespace app::window {

// `point` in window points; the sizes are the window in points and the drawable in pixels (both
// at least 1 by 1). Points outside the window map outside the screen the same way.
glm::vec2 WindowToScreen(glm::vec2 point, glm::vec2 windowSize, glm::vec2 drawableSize);

// Reference canvas units (1080 x 1920 by default) a screen pixel stands for when the canvas
// matches the screen's width, as the game's canvases do.
float ReferenceUnitsPerPixel(glm::vec2 drawableSize, glm::vec2 referenceSize);

}  // namespace app::window
