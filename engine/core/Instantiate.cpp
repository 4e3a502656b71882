/*
 * Builds new GameObject hierarchies, either by running a template's builder on a fresh root or by
 * walking a live object and cloning it node by node. The public overloads only choose between the
 * two routes and pass null pointers when no pose was given. Both routes refuse a destroyed
 * original, then hold a BuildScope until the root has its name, parent and pose, so the creation
 * callbacks find the finished hierarchy.
 */
#include "engine/core/Instantiate.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

GameObject* BuildFromTemplate(const Template& original, Transform* parent,
                              const glm::vec3* position, const glm::quat* rotation) {
    original.ThrowIfDestroyed();
    Runtime::BuildScope build(Runtime::Current());
    GameObject* root = GameObject::Create(original.GetName());
    InvokeGuarded(&original, [&] { original.GetBuilder()(*root); });
    // Set after the builder has run, so it replaces a name the builder gave the root.
    root->SetName(original.GetName() + "(Clone)");
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    // The two pointers are either both null or both set, so testing position covers rotation. The
    // pose comes after parenting because it is a world pose: parenting with false keeps the local
    // pose and would shift it along with the parent.
    if (position != nullptr) {
        root->GetTransform()->SetPositionAndRotation(*position, *rotation);
    }
    return root;
}

GameObject* CopyHierarchy(const GameObject& source, Transform* parent) {
    GameObject* copy = GameObject::Create(source.GetNameUnchecked());
    copy->SetTag(source.GetTag());
    copy->SetLayer(source.GetLayer());
    copy->SetActive(source.IsActiveSelf());
    if (parent != nullptr) {
        copy->GetTransform()->SetParent(parent, false);
    }
    const Transform* from = source.GetTransform();
    Transform* to = copy->GetTransform();
    to->SetLocalPosition(from->GetLocalPosition());
    to->SetLocalRotation(from->GetLocalRotation());
    to->SetLocalScale(from->GetLocalScale());
    for (const auto& component : source.GetAllComponents()) {
        // The copy already has a transform of its own, which took over the local values above, so
        // the source's is passed over.
        if (component.get() == from || component->IsDestroyed()) {
            continue;
        }
        std::shared_ptr<Component> clone = component->Clone();
        if (!clone) {
            Log::Error("Component '" + std::string(component->TypeName()) + "' on '" +
                           source.GetNameUnchecked() + "' cannot be copied; the copy leaves it out",
                       &source);
            continue;
        }
        copy->Attach(std::move(clone));
    }
    for (const auto& child : source.GetChildren()) {
        // Passing the new transform hangs each child under its copied parent, and the recursion
        // repeats this down to the leaves.
        CopyHierarchy(*child, to);
    }
    return copy;
}

GameObject* CopyObject(const GameObject& original, Transform* parent, const glm::vec3* position,
                       const glm::quat* rotation) {
    original.ThrowIfDestroyed();
    Runtime::BuildScope build(Runtime::Current());
    // Built as a root and parented last: a copy made under the original itself (or under one of
    // its descendants) must not find itself among the children it is copying.
    GameObject* root = CopyHierarchy(original, nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    // Only the root takes the suffix, and it stacks: copying "Crate(Clone)" gives
    // "Crate(Clone)(Clone)".
    root->SetName(original.GetNameUnchecked() + "(Clone)");
    if (position != nullptr) {
        root->GetTransform()->SetPositionAndRotation(*position, *rotation);
    }
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    return BuildFromTemplate(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    return BuildFromTemplate(original, parent, &position, &rotation);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return CopyObject(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    return CopyObject(original, parent, &position, &rotation);
}

}  // namespace engine
