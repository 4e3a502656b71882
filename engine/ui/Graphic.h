#pragma once
// Base of the UI components that draw something (images, labels): a colour and whether the
// graphic catches pointers. Only graphics are hit by the UI raycast; the event then goes to the
// nearest object, from the graphic's object upwards, that handles it. A graphic lives on an object
// with a RectTransform (added when it is created, if missing), one graphic to an object.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Graphic")

    // RGBA, each 0..1.
    glm::vec4 GetColor() const { return color_; }
    // ArgumentError when a channel is not a number.
    void SetColor(glm::vec4 color);
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float alpha);
    // The alpha drawn: the colour's alpha times the alphas of the canvas groups above.
    float GetEffectiveAlpha() const;

    // Whether the UI raycast can hit this graphic.
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    glm::vec4 color_{1.0f};
    Ref<RectTransform> rect_;  // the rect transform this graphic registered with
};

}  // namespace engine
