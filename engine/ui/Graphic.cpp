/*
 * Holds a graphic's colour and links the graphic to its object's RectTransform. OnCreate claims
 * the transform's single graphic slot, and OnDestroy gives it back if this graphic still holds it.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::SetColor(glm::vec4 color) {
    if (glm::any(glm::isnan(color))) {
        throw ArgumentError("Graphic::SetColor: a channel is not a number");
    }
    color_ = color;
}

void Graphic::SetAlpha(float alpha) {
    SetColor({color_.r, color_.g, color_.b, alpha});
}

float Graphic::GetEffectiveAlpha() const {
    return color_.a * CanvasGroup::EffectiveAlpha(*GetGameObject());
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(*GetGameObject());
}

void Graphic::OnCreate() {
    RectTransform& rect = RectTransform::Of(*GetGameObject());
    // A second graphic finds the slot taken and keeps rect_ empty, so destroying it leaves the
    // first one registered.
    if (rect.graphic_ == nullptr) {
        rect.graphic_ = this;
        rect_ = &rect;
    }
}

void Graphic::OnDestroy() {
    if (RectTransform* rect = rect_.Lock().get(); rect != nullptr && rect->graphic_ == this) {
        rect->graphic_ = nullptr;
    }
}

}  // namespace engine
