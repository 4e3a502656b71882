// FrameworkUtility: rect-transform pivot, edges and sprites.

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/FrameworkUtility.h"

namespace {

engine::RectTransform& RequireRect(engine::RectTransform* rt, const char* who) {
    if (rt == nullptr) {
        throw engine::ArgumentError(std::string("FrameworkUtility::") + who +
                                    " needs a rect transform");
    }
    rt->ThrowIfDestroyed();
    return *rt;
}

}  // namespace

void FrameworkUtility::SetPivot(engine::RectTransform* rectTransform, glm::vec2 pivot) {
    if (!engine::IsAlive(rectTransform)) {
        return;
    }
    // Within a rectangle that stays put the pivot point moves by size x (new - old); taking the
    // position from before the pivot change keeps stretched rectangles in place as well, whose
    // anchor reference moves with the pivot.
    const glm::vec2 size = rectTransform->GetSize();
    const glm::vec2 oldPivot = rectTransform->GetPivot();
    engine::Transform* transform = rectTransform->GetTransform();
    const glm::vec3 local = transform->GetLocalPosition();
    rectTransform->SetPivot(pivot);
    const glm::vec2 moved = glm::vec2(local) - size * (oldPivot - pivot);
    transform->SetLocalPosition({moved.x, moved.y, local.z});
}

void FrameworkUtility::SetSprite(engine::Image* image, std::string_view sprite) {
    if (engine::IsAlive(image) && !sprite.empty()) {
        image->sprite = std::string(sprite);
    }
}

void FrameworkUtility::SetLeft(engine::RectTransform* rt, float left) {
    engine::RectTransform& rect = RequireRect(rt, "SetLeft");
    rect.SetOffsetMin({left, rect.GetOffsetMin().y});
}

void FrameworkUtility::SetRight(const engine::Component* /*self*/, engine::RectTransform* rt,
                                float right) {
    engine::RectTransform& rect = RequireRect(rt, "SetRight");
    rect.SetOffsetMax({-right, rect.GetOffsetMax().y});
}

void FrameworkUtility::SetTop(engine::RectTransform* rt, float top) {
    engine::RectTransform& rect = RequireRect(rt, "SetTop");
    rect.SetOffsetMax({rect.GetOffsetMax().x, -top});
}

void FrameworkUtility::SetBottom(engine::RectTransform* rt, float bottom) {
    engine::RectTransform& rect = RequireRect(rt, "SetBottom");
    rect.SetOffsetMin({rect.GetOffsetMin().x, bottom});
}
