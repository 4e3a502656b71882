#pragma once
// The immediate-mode GUI for debug overlays (frame time, statistics). A component that implements
// GuiHandler gets OnGui() once per frame in the runtime's render step, while it is active and
// enabled, and draws with DebugGui::Label from there. No renderer draws yet, so each pass is
// recorded: DebugGui::GetLastPass() gives the labels of the last pass, for a front end to draw and
// for tests to read.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/ui/Label.h"

namespace engine {

// Screen pixels measured from the upper-left corner, y down (the GUI's own convention).
struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct GuiStyle {
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Pixels.
    int fontSize = 14;
    // RGBA.
    glm::vec4 color{1.0f};
};

struct GuiLabel {
    GuiRect rect;
    std::string text;
    GuiStyle style;
};

// Mixed into a component that draws GUI; the engine calls OnGui in creation order.
class GuiHandler {
public:
    GuiHandler();
    GuiHandler(const GuiHandler&);
    GuiHandler& operator=(const GuiHandler&) = default;
    virtual ~GuiHandler();
    virtual void OnGui() = 0;
};

class DebugGui {
public:
    // Draws a label in this GUI pass. ArgumentError for a negative width or height or a font size
    // that is not positive; outside a pass (not from OnGui) it logs an error and draws nothing.
    static void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = {});
    // The labels of the last finished pass, in call order.
    static const std::vector<GuiLabel>& GetLastPass();
};

// Runs the GUI pass; added to the runtime when the first GuiHandler is made.
class DebugGuiSystem final : public FrameSystem {
public:
    static DebugGuiSystem& Get();
    void OnRender() override;
    void OnShutdown() override;
};

}  // namespace engine
