#pragma once
// Maps viewport, screen and world positions onto a canvas, as positions relative to the canvas's
// centre in canvas units: what a marker placed under the canvas at its centre would take as its
// local position to sit over that point.

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class CanvasPositioningExtensions {
public:
    CanvasPositioningExtensions() = delete;

    // ((x - 0.5) x w, (y - 0.5) x h, 0), with w and h the size of the canvas's rectangle: (0.5,
    // 0.5) is the centre, (0, 0) the lower-left corner. ArgumentError for a null canvas.
    static glm::vec3 ViewportToCanvasPosition(const engine::Canvas* canvas,
                                              glm::vec3 viewportPosition);
    // A point in screen pixels (origin lower left), through ViewportToCanvasPosition of its
    // fractions of the screen size.
    static glm::vec3 ScreenToCanvasPosition(const engine::Canvas* canvas, glm::vec3 screenPosition);
    // A world point as the camera sees it (the scene's main camera when none is given), through
    // its viewport point. The viewport point counts across the camera's own viewport; with
    // useNormalizeViewPort it is first taken to the whole screen (x x width + x of the camera's
    // viewport, and y likewise), which is where the point shows for a camera drawing into part of
    // the screen. ArgumentError when there is no camera to use.
    static glm::vec3 WorldToCanvasPosition(const engine::Canvas* canvas, glm::vec3 worldPosition,
                                           const engine::Camera* camera = nullptr,
                                           bool useNormalizeViewPort = false);
};
