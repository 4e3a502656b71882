#include "kit/scripts/Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/util/LayerDescriptor.h"

namespace Torvane::Scripts {

namespace {

// Visits the model's root, then its active descendants in hierarchy order, until `visit` returns
// true; true when it did. A template is a C++ builder, not a stored hierarchy, so the only way to
// look inside is to build a copy. The copy is built under an inactive holder so that nothing in it
// wakes (no creation callback, no physics body, no sound) and is destroyed at once: asking leaves
// no trace in the scene.
template <class Visit>
bool AnyInModel(const engine::Template& model, Visit&& visit) {
    engine::GameObject* holder = engine::GameObject::Create("Weapon model check");
    holder->SetActive(false);
    struct DestroyOnExit {
        engine::GameObject* object;
        ~DestroyOnExit() {
            if (engine::IsAlive(object)) {
                engine::Object::DestroyImmediate(object);
            }
        }
    } cleanup{holder};

    const engine::GameObject* copy = engine::Instantiate(model, holder->GetTransform());
    bool found = visit(*copy);
    if (!found && copy->IsActiveSelf()) {
        // Every object under the holder is inactive in the scene, so activity is judged by the
        // model's own flags: a descendant counts while it and every ancestor up to the root are
        // active.
        const auto walk = [&](const auto& self, const engine::GameObject& parent) -> bool {
            for (const auto& child : parent.GetChildren()) {
                if (child->IsActiveSelf() && (visit(*child) || self(self, *child))) {
                    return true;
                }
            }
            return false;
        };
        found = walk(walk, *copy);
    }
    return found;
}

}  // namespace

Weapon::Weapon() {
    SetName("New Weapon");
}

bool Weapon::IsDecollideWeaponPrefabNeeded() const {
    const engine::Template* model = WeaponPrefab.Get();
    return model != nullptr && AnyInModel(*model, [](const engine::GameObject& object) {
               return object.GetComponent<engine::Collider>() != nullptr;
           });
}

bool Weapon::IsRelayerWeaponPrefabNeeded() const {
    const engine::Template* model = WeaponPrefab.Get();
    if (model == nullptr) {
        return false;
    }
    const int layer = LayerDescriptor(FirstPersonLayerName_).GetLayer();
    return AnyInModel(
        *model, [layer](const engine::GameObject& object) { return object.GetLayer() != layer; });
}

}  // namespace Torvane::Scripts
