// FrameworkUtility: layers, child and layer searches, and visibility.

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/util/FrameworkUtility.h"

namespace {

// Sets layers and visibility on objects and collects objects by name or by layer. Layer changes
// and the name search walk a hierarchy, while the layer search visits objects across the scene.
// The check below makes layer changes, the name search and IsAlive throw on a null or destroyed
// object, whereas the visibility setters quietly ignore one.
template <class T>
const T& Require(const T* object, const char* who) {
    if (object == nullptr) {
        throw engine::ArgumentError(std::string("FrameworkUtility::") + who + " needs an object");
    }
    object->ThrowIfDestroyed();
    return *object;
}

void SetLayerDown(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (const auto& child : go.GetChildren()) {
        SetLayerDown(*child, layer);
    }
}

}  // namespace

void FrameworkUtility::SetLayerRecursively(engine::GameObject* obj, int layer) {
    Require(obj, "SetLayerRecursively");
    // The root goes first, so a layer outside 0..31 is refused before anything changes.
    SetLayerDown(*obj, layer);
}

void FrameworkUtility::SetLayerRecursively(engine::Transform* parent, int layer) {
    // The transform is checked here, then its object goes through the overload above.
    SetLayerRecursively(Require(parent, "SetLayerRecursively").GetGameObject(), layer);
}

std::vector<engine::Transform*> FrameworkUtility::FindAllChildrenContainsString(
    const engine::Transform* transform, std::string_view name) {
    std::vector<engine::Transform*> found;
    Require(transform, "FindAllChildrenContainsString")
        .GetGameObject()
        ->VisitHierarchy(true, [&](const engine::GameObject& go) {
            // A case-sensitive substring match: "arm" finds "forearm" but not "Arm". An empty name
            // matches every visited object.
            if (go.GetName().find(name) != std::string::npos) {
                found.push_back(go.GetTransform());
            }
            return true;
        });
    return found;
}

std::optional<std::vector<engine::GameObject*>> FrameworkUtility::FindGameObjectsInLayer(
    int layer) {
    std::vector<engine::GameObject*> found;
    engine::VisitAllObjects(false, [&](const engine::GameObject& go) {
        if (go.GetLayer() == layer) {
            found.push_back(const_cast<engine::GameObject*>(&go));
        }
        return true;
    });
    if (found.empty()) {
        // No match is reported as nullopt, so a returned list has at least one entry.
        return std::nullopt;
    }
    return found;
}

// A setter in spite of its name: it switches the object's own active flag.
void FrameworkUtility::IsVisible(engine::GameObject* obj, bool isActive) {
    if (engine::IsAlive(obj)) {
        obj->SetActive(isActive);
    }
}

void FrameworkUtility::IsVisible(engine::Transform* obj, bool isActive) {
    if (engine::IsAlive(obj)) {
        IsVisible(obj->GetGameObject(), isActive);
    }
}

void FrameworkUtility::IsVisible(engine::CanvasGroup* canvasGroup, bool isVisible, float minAlpha) {
    if (!engine::IsAlive(canvasGroup)) {
        return;
    }
    // Hides by alpha and leaves the object active. minAlpha counts only when hiding, and raycasts
    // are blocked only while shown.
    canvasGroup->SetAlpha(isVisible ? 1.0f : minAlpha);
    canvasGroup->blocksRaycasts = isVisible;
}

bool FrameworkUtility::IsAlive(const engine::GameObject* gameObj) {
    // True only when the object is active in the hierarchy. A null or destroyed object throws
    // instead of giving false.
    return Require(gameObj, "IsAlive").IsActiveInHierarchy();
}
