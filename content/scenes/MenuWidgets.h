#pragma once
// The building blocks of the home scene's menus, where an editor would drop widgets on a canvas:
// panels, pictures, labels and the menus' buttons, each placed by a Spot, and the binding of a
// button to the operation it calls. All sizes and offsets are canvas units of the 1080 x 1920
// portrait reference canvas.

#include <string>

#include <glm/glm.hpp>

#include "content/scenes/SceneBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/ui/MyButton.h"

namespace content {

// Where a widget sits: its pivot at `anchor` of the parent's rectangle (fractions, (0, 0) the
// lower left corner), `offset` away from that point, `size` large.
struct Spot {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

// The menus' colours (RGBA).
inline constexpr glm::vec4 kButtonColour{0.16f, 0.45f, 0.78f, 1.0f};
inline constexpr glm::vec4 kAccentColour{0.95f, 0.62f, 0.12f, 1.0f};
inline constexpr glm::vec4 kEquippedColour{0.25f, 0.60f, 0.30f, 1.0f};
inline constexpr glm::vec4 kBoardColour{0.10f, 0.12f, 0.16f, 0.92f};
inline constexpr glm::vec4 kDimColour{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr glm::vec4 kTextColour{1.0f, 1.0f, 1.0f, 1.0f};

engine::RectTransform& PlaceAt(engine::GameObject& object, const Spot& spot);

engine::Image& AddImage(engine::GameObject& parent, std::string name, const Spot& spot,
                        glm::vec4 colour);
// A label for reading only: it lets pointers through to what lies beneath.
engine::Label& AddLabel(engine::GameObject& parent, std::string name, std::string text,
                        const Spot& spot, float fontSize,
                        engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A menu button: a coloured picture that takes the pointer, with its caption in a child "Text".
MyButton& AddButton(engine::GameObject& parent, std::string name, std::string caption,
                    const Spot& spot, glm::vec4 colour = kButtonColour);

// A full-screen panel under the canvas carrying the screen or popup component `Panel`, with the
// canvas group that its fades drive.
template <class Panel>
Panel& AddPanel(engine::GameObject& canvas, std::string name) {
    engine::GameObject& object = AddChild(canvas, std::move(name));
    StretchToParent(object);
    auto* panel = object.AddComponent<Panel>();
    panel->canvasGroup = object.AddComponent<engine::CanvasGroup>();
    return *panel;
}

// Binds a click of `button` to `operation` on `target`. The binding holds the target weakly, as
// scene data does: a click after the target is gone raises a null-reference error, which the
// engine logs.
template <class Target>
void BindClick(engine::Button& button, Target& target, void (Target::*operation)()) {
    button.onClick.AddListener(
        [ref = engine::Ref<Target>(&target), operation] { (ref.Require()->*operation)(); });
}

// Binds the value changes of a toggle to `operation` on `target`, held the same way.
template <class Target>
void BindValueChanged(engine::Toggle& toggle, Target& target, void (Target::*operation)(bool)) {
    toggle.onValueChanged.AddListener([ref = engine::Ref<Target>(&target), operation](bool isOn) {
        (ref.Require()->*operation)(isOn);
    });
}

}  // namespace content
