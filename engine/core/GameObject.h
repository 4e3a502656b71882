#pragma once
// A scene object: name, tag, layer, active flag, a Transform (always its first component) and other
// components. Root objects are owned by their scene, children by their parent, components by their
// object; everything else holds Ref<T>.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ActivationWatcher.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    ENGINE_TYPE_NAME("Engine.GameObject")

    static constexpr const char* kDefaultName = "New Game Object";
    static constexpr const char* kUntagged = "Untagged";

    // Use Create(); public only for make_shared.
    explicit GameObject(std::string name);
    ~GameObject() override;

    // A new root object in the scene being built, else in the active scene. Awake at once unless a
    // build (scene load or instantiation) is under way, in which case it wakes with the build.
    static GameObject* Create(std::string name = kDefaultName);

    // Adds a component; its OnCreate runs before this returns when the object is active in the
    // hierarchy (and no build is under way). The object owns the component.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        component->frameHooks_ = FrameHookAccess::Of<T>();
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Attaches an already made component (used by copying); returns it.
    Component* Attach(std::shared_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        ThrowIfDestroyed();
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        ThrowIfDestroyed();
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Searches this object, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) {
                out.push_back(t);
            }
            return true;
        });
        return out;
    }
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        ThrowIfDestroyed();
        // A live object never has a destroyed ancestor, so the walk reads live objects only.
        for (const GameObject* go = this; go != nullptr; go = go->parent_) {
            if (includeInactive || go->IsActiveInHierarchy()) {
                if (T* t = go->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& GetAllComponents() const {
        ThrowIfDestroyed();
        return components_;
    }

    // Every accessor below raises MissingReferenceError once the object is destroyed; only
    // IsDestroyed() and the handle tests answer then.
    Transform* GetTransform() const;
    Scene* GetScene() const {
        ThrowIfDestroyed();
        return scene_;
    }

    bool IsActiveSelf() const {
        ThrowIfDestroyed();
        return activeSelf_;
    }
    bool IsActiveInHierarchy() const {
        ThrowIfDestroyed();
        return activeInHierarchy_;
    }
    // Changes the own flag; components below wake or sleep when the hierarchy state changes.
    void SetActive(bool active);
    // The one watcher told of this object's activation, with `slot`; nullptr stops it. The watcher
    // must stay valid while it is set. Not checked against destruction, so an owner can let go.
    void SetActivationWatcher(ActivationWatcher* watcher, std::uint32_t slot = 0) {
        watcher_ = watcher;
        watcherSlot_ = slot;
    }
    ActivationWatcher* GetActivationWatcher() const { return watcher_; }
    std::uint32_t GetActivationWatcherSlot() const { return watcherSlot_; }

    const std::string& GetTag() const {
        ThrowIfDestroyed();
        return tag_;
    }
    void SetTag(std::string tag) {
        ThrowIfDestroyed();
        tag_ = std::move(tag);
    }
    bool CompareTag(const std::string& tag) const {
        ThrowIfDestroyed();
        return tag_ == tag;
    }
    int GetLayer() const {
        ThrowIfDestroyed();
        return layer_;
    }
    // The layer without the destroyed check, for engine systems that hold live objects only and
    // read it every step (the physics world's sync).
    int GetLayerUnchecked() const { return layer_; }
    // Raises ArgumentError outside 0..31.
    void SetLayer(int layer);

    // First object active in the hierarchy whose name matches; "a/b/c" matches c whose parent is b
    // whose parent is a (at any depth); a leading '/' anchors the chain at a root.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Walks this object and its descendants in pre-order; the visitor returns false to stop.
    template <class Fn>
    bool VisitHierarchy(bool includeInactive, Fn&& visit) const {
        ThrowIfDestroyed();
        if (!includeInactive && !activeInHierarchy_) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const auto& child : children_) {
            if (!child->VisitHierarchy(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    GameObject* GetParent() const {
        ThrowIfDestroyed();
        return parent_;
    }
    const std::vector<std::shared_ptr<GameObject>>& GetChildren() const {
        ThrowIfDestroyed();
        return children_;
    }

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;

    // Removes this object from its parent or scene list and returns the owning pointer.
    std::shared_ptr<GameObject> DetachFromOwner();
    void UpdateActiveInHierarchy(bool parentActive);
    void TellWatcher() {
        if (watcher_ != nullptr) {
            watcher_->OnActivationChanged(*this, watcherSlot_);
        }
    }

    // Where the object stands in a destruction under way. Doomed: inside a subtree being
    // destroyed, and spared if it moves out before its OnDestroy phase; Committed: its OnDestroy
    // phase began (or it is the object whose destruction was asked for), so it goes.
    enum class Teardown : unsigned char { None, Doomed, Committed };

    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool awake_ = false;  // has been woken at least once (creation callbacks allowed)
    Teardown teardown_ = Teardown::None;
    bool teardownCalled_ = false;  // its components' OnDestroy phase has run
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    ActivationWatcher* watcher_ = nullptr;
    std::uint32_t watcherSlot_ = 0;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return GetGameObject()->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return GetGameObject()->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return GetGameObject()->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return GetGameObject()->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return GetGameObject()->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
