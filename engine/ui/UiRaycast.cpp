#include "engine/ui/UiRaycast.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Depth first, last child first, the object itself after its children: the first hit is the
// topmost. Sizes come down from the parents, so each rectangle is worked out once.
UiHit HitSubtree(const GameObject& go, const glm::vec2* parentSize, bool parentBlocks,
                 glm::vec2 point) {
    if (go.IsDestroyed() || !go.IsActiveInHierarchy()) {
        return {};
    }
    // Element 0 is always the Transform; the rect transform is almost always next. RectTransform
    // is final, so an exact type test finds it without a full dynamic cast.
    RectTransform* rect = nullptr;
    const auto& components = go.GetAllComponents();
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (typeid(*c) == typeid(RectTransform) && !c->IsDestroyed()) {
            rect = static_cast<RectTransform*>(c);
            break;
        }
    }
    Graphic* graphic = rect != nullptr ? rect->GetGraphic() : nullptr;
    bool blocks = parentBlocks;
    if (CanvasGroup* group = rect != nullptr ? rect->GetCanvasGroup() : nullptr;
        group != nullptr && group->IsEnabled()) {
        blocks =
            group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    const glm::vec2 size = rect != nullptr ? rect->SizeFor(parentSize) : glm::vec2(0.0f);
    const auto& children = go.GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UiHit hit = HitSubtree(**it, rect != nullptr ? &size : nullptr, blocks, point);
            hit.object != nullptr) {
            return hit;
        }
    }
    if (graphic == nullptr || rect == nullptr || !blocks || !graphic->raycastTarget ||
        !graphic->IsEnabled()) {
        return {};
    }
    glm::vec2 local;
    if (rect->ScreenPointToLocal(point, local) &&
        RectTransform::RectFor(size, rect->GetPivot()).Contains(local)) {
        return {const_cast<GameObject*>(&go), graphic};
    }
    return {};
}

}  // namespace

UiHit RaycastUi(const std::vector<Canvas*>& canvases, glm::vec2 screenPoint) {
    // Kept between calls, so that the questions asked every frame (is the finger over UI?)
    // allocate nothing once it has grown to the number of canvases. Nothing below calls back
    // into this function.
    static std::vector<Canvas*> order;
    order.clear();
    // Registration order breaks ties: the later canvas is on top, so it comes first here.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (canvas->IsActiveAndEnabled() &&
            canvas->GetRenderMode() == CanvasRenderMode::ScreenSpace && canvas->IsRootCanvas()) {
            order.push_back(canvas);
        }
    }
    // Highest sort order first, keeping that tie order: an insertion sort, which needs no
    // buffer (std::stable_sort takes one on every call); there are only a few canvases.
    for (std::size_t i = 1; i < order.size(); ++i) {
        Canvas* canvas = order[i];
        std::size_t j = i;
        for (; j > 0 && order[j - 1]->sortOrder < canvas->sortOrder; --j) {
            order[j] = order[j - 1];
        }
        order[j] = canvas;
    }
    for (Canvas* canvas : order) {
        const GameObject& go = *canvas->GetGameObject();
        const GameObject* parent = go.GetParent();
        const bool blocks = parent == nullptr || CanvasGroup::EffectiveBlocksRaycasts(*parent);
        if (UiHit hit = HitSubtree(go, nullptr, blocks, screenPoint); hit.object != nullptr) {
            return hit;
        }
    }
    return {};
}

}  // namespace engine
