/*
 * Converts positions in three spaces into centre-relative canvas positions by reducing each to
 * viewport fractions. Screen pixels are divided by the screen size and world points are projected
 * by a camera; both then pass through ViewportToCanvasPosition, the one place that scales by the
 * canvas size. No state is kept, so the canvas size, screen size and main camera are read afresh
 * at each call.
 */
#include "framework/util/CanvasPositioningExtensions.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// Null gives an ArgumentError naming the calling method, while a destroyed canvas fails in
// ThrowIfDestroyed; the returned reference is therefore never made from null.
const engine::Canvas& RequireCanvas(const engine::Canvas* canvas, const char* who) {
    if (canvas == nullptr) {
        throw engine::ArgumentError(std::string("CanvasPositioningExtensions::") + who +
                                    " needs a canvas");
    }
    canvas->ThrowIfDestroyed();
    return *canvas;
}

}  // namespace

glm::vec3 CanvasPositioningExtensions::ViewportToCanvasPosition(const engine::Canvas* canvas,
                                                                glm::vec3 viewportPosition) {
    const engine::Canvas& target = RequireCanvas(canvas, "ViewportToCanvasPosition");
    // A canvas keeps a rectangle from its creation on; one not yet created gets it here.
    const glm::vec2 size = engine::RectTransform::Of(*target.GetGameObject()).GetSize();
    // On an 800 x 600 canvas, (0.75, 0.5) becomes (200, 0, 0). The incoming z is dropped.
    return {(viewportPosition.x - 0.5f) * size.x, (viewportPosition.y - 0.5f) * size.y, 0.0f};
}

glm::vec3 CanvasPositioningExtensions::ScreenToCanvasPosition(const engine::Canvas* canvas,
                                                              glm::vec3 screenPosition) {
    // On a 1920 x 1080 screen, pixel (480, 270) becomes (0.25, 0.25), which an 800 x 600 canvas
    // places at (-200, -150).
    const glm::vec3 viewport(screenPosition.x / static_cast<float>(engine::Screen::Width()),
                             screenPosition.y / static_cast<float>(engine::Screen::Height()), 0.0f);
    return ViewportToCanvasPosition(canvas, viewport);
}

glm::vec3 CanvasPositioningExtensions::WorldToCanvasPosition(const engine::Canvas* canvas,
                                                             glm::vec3 worldPosition,
                                                             const engine::Camera* camera,
                                                             bool useNormalizeViewPort) {
    // Checked here, with the result unused, so that a bad canvas is reported under this method's
    // name and before any camera problem.
    RequireCanvas(canvas, "WorldToCanvasPosition");
    if (camera == nullptr) {
        camera = engine::Camera::Main();
        if (camera == nullptr) {
            throw engine::ArgumentError(
                "CanvasPositioningExtensions::WorldToCanvasPosition needs a camera: none was "
                "given and the scene has no main camera");
        }
    }
    camera->ThrowIfDestroyed();
    glm::vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    if (useNormalizeViewPort) {
        // The rect holds the origin in x and y and the size in z and w. For a camera drawing into
        // the right half, (0.5, 0, 0.5, 1), a viewport x of 0.5 becomes 0.75.
        const glm::vec4 rect = camera->GetViewport();
        viewport.x = viewport.x * rect.z + rect.x;
        viewport.y = viewport.y * rect.w + rect.y;
    }
    return ViewportToCanvasPosition(canvas, viewport);
}
