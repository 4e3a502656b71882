#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: it scales its content from the
// reference resolution (1080 x 1920 portrait by default) to the screen by matching the screen's
// width (or, when chosen, its height), so a layout made for the reference keeps its proportions
// across widths; its rectangle is the screen divided by that scale, and its transform puts canvas
// units onto screen pixels (world units under a screen-space canvas are screen pixels). Canvases
// are drawn, and hit, in sort order, a higher order on top; on a tie the later one is on top.
// A world-space canvas is placed by its own transform and sized by its rectangle; its labels are
// world-space text. It is drawn but takes no pointer input. A canvas below another canvas is part
// of the outer one.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
// Which screen dimension the reference resolution is fitted to.
enum class ScreenMatch { Width, Height };

class Canvas final : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Canvas")

    // The mode is fixed at creation: a screen-space canvas takes over its transform at once.
    explicit Canvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpace) : renderMode_(mode) {}

    CanvasRenderMode GetRenderMode() const { return renderMode_; }
    int sortOrder = 0;
    // Canvas units the layout is made for.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatch match = ScreenMatch::Width;

    // Screen pixels per canvas unit (1 for a world-space canvas).
    float GetScaleFactor() const { return scale_; }
    // No canvas on any ancestor.
    bool IsRootCanvas() const;
    // Fits a screen-space root canvas to the screen (the event system calls this every frame);
    // changes nothing when size and scale are already right. ArgumentError when the reference
    // resolution is not positive.
    void Refresh();

    // Screen size in pixels (engine::Screen).
    static glm::vec2 GetScreenSize();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode renderMode_;
    float scale_ = 1.0f;
    glm::vec2 appliedScreen_{-1.0f};
    float appliedScale_ = -1.0f;
};

}  // namespace engine
