/*
 * Converts window points to the engine's bottom-up pixels, and gives the canvas-to-pixel ratio
 * from the widths alone.
 */
#include "app/window/ScreenMapping.h"

namespace app::window {

glm::vec2 WindowToScreen(glm::vec2 point, glm::vec2 windowSize, glm::vec2 drawableSize) {
    // In an 800 x 600 window with a 1600 x 1200 drawable, the point (100, 50) becomes (200, 1100).
    const glm::vec2 scale = drawableSize / windowSize;
    return {point.x * scale.x, (windowSize.y - point.y) * scale.y};
}

float ReferenceUnitsPerPixel(glm::vec2 drawableSize, glm::vec2 referenceSize) {
    return referenceSize.x / drawableSize.x;
}

}  // namespace app::window
