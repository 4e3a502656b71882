/*
 * Makes menu widgets in layers: a button is a picture with a label inside it, and both get their
 * place through PlaceAt. The references returned let callers adjust or bind a widget after it is
 * built.
 */
#include "content/scenes/MenuWidgets.h"

#include <utility>

namespace content {

using engine::GameObject;

engine::RectTransform& PlaceAt(GameObject& object, const Spot& spot) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(spot.anchor, spot.anchor);
    // Sharing one point for anchor and pivot keeps a widget inside its corner: with anchor (1, 1)
    // and offset (-20, -20), its upper right corner sits 20 units in from the parent's.
    rect.SetPivot(spot.anchor);
    rect.SetSizeDelta(spot.size);
    rect.SetAnchoredPosition(spot.offset);
    return rect;
}

engine::Image& AddImage(GameObject& parent, std::string name, const Spot& spot, glm::vec4 colour) {
    GameObject& object = AddChild(parent, std::move(name));
    PlaceAt(object, spot);
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(colour);
    return *image;
}

engine::Label& AddLabel(GameObject& parent, std::string name, std::string text, const Spot& spot,
                        float fontSize, engine::TextAlignment alignment) {
    GameObject& object = AddChild(parent, std::move(name));
    PlaceAt(object, spot);
    auto* label = object.AddComponent<engine::Label>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(kTextColour);
    label->alignment = alignment;
    label->raycastTarget = false;
    return *label;
}

MyButton& AddButton(GameObject& parent, std::string name, std::string caption, const Spot& spot,
                    glm::vec4 colour) {
    engine::Image& picture = AddImage(parent, std::move(name), spot, colour);
    GameObject& object = *picture.GetGameObject();
    // The empty Spot is only a placeholder, replaced by the stretch below; a 100-unit-high button
    // gets 40-unit text.
    engine::Label& text = AddLabel(object, "Text", std::move(caption), {}, spot.size.y * 0.4f);
    StretchToParent(*text.GetGameObject());
    auto* button = object.AddComponent<MyButton>();
    button->targetGraphic = &picture;
    return *button;
}

}  // namespace content
