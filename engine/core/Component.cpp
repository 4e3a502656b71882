#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component(const Component& other)
    : Object(other), frameHooks_(other.frameHooks_), enabled_(other.enabled_) {}

Component::~Component() = default;

GameObject* Component::GetGameObject() const {
    ThrowIfDestroyed();
    if (owner_ == nullptr) {
        throw MissingReferenceError("The component of type '" + std::string(TypeName()) +
                                    "' is not attached to an object.");
    }
    return owner_;
}

Transform* Component::GetTransform() const {
    return GetGameObject()->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    ThrowIfDestroyed();
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        // Live means enabled: switched off in the middle of its object's deactivation (before the
        // deactivation reached it), it goes off now.
        Runtime::Current().DisableComponent(*this);
        return;
    }
    if (owner_ != nullptr && created_ && owner_->IsActiveInHierarchy()) {
        Runtime::Current().EnableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return !IsDestroyed() && enabled_ && owner_ != nullptr && owner_->IsActiveInHierarchy();
}

const std::string& Component::GetLogName() const {
    // Components carry no names of their own; the object tells which one spoke.
    return owner_ != nullptr ? owner_->GetNameUnchecked() : GetNameUnchecked();
}

bool Component::CompareTag(const std::string& tag) const {
    return GetGameObject()->CompareTag(tag);
}

void Component::DestroyNow() {
    Runtime::Current().DestroyComponent(*this);
}

}  // namespace engine
