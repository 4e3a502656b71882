#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle hooks in the
// order the runtime documents: OnCreate when first active, OnEnable, OnStart before the first
// update, the per-frame hooks while enabled and active in the hierarchy, OnDisable, and OnDestroy.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;

// The per-frame hooks. Each has a pass of its own over only the components whose class overrides
// it, so a pass pays nothing for the classes that leave its hook alone.
enum class FrameHook : unsigned char { FixedUpdate, Update, LateUpdate };
inline constexpr int kFrameHookCount = 3;
// A set of frame hooks, one bit per FrameHook.
using FrameHookSet = unsigned char;
constexpr FrameHookSet FrameHookBit(FrameHook hook) {
    return static_cast<FrameHookSet>(1u << static_cast<unsigned>(hook));
}
inline constexpr FrameHookSet kAllFrameHooks = (1u << kFrameHookCount) - 1;

class Component : public Object {
public:
    ENGINE_TYPE_NAME("Engine.Component")

    Component() = default;
    // Copies the enabled flag and the frame hooks only; the copy belongs to no object until it
    // is attached.
    Component(const Component& other);
    ~Component() override;

    // The object this is attached to; raises MissingReferenceError once destroyed.
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;

    bool IsEnabled() const { return enabled_; }
    // Runs OnEnable/OnDisable when the object is active in the hierarchy and the flag changes.
    void SetEnabled(bool enabled);
    // Enabled, attached to an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Conveniences that forward to the object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    bool CompareTag(const std::string& tag) const;

    const std::string& GetLogName() const override;

    // Returns a copy for object duplication, or nullptr when this kind cannot be copied.
    virtual std::shared_ptr<Component> Clone() const { return nullptr; }

    // Contact and trigger messages, sent by the physics system after each fixed step to the
    // components of both objects involved (enabled components of active objects only).
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    // Copy helper for Clone(): `return CloneAs<MyComponent>(*this);`
    template <class T>
    static std::shared_ptr<Component> CloneAs(const T& self) {
        return std::make_shared<T>(self);
    }

    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Runtime;

    // The frame hooks its class overrides; AddComponent sets them from the class (copies keep
    // them). A component attached any other way keeps them all: every pass visits it.
    FrameHookSet frameHooks_ = kAllFrameHooks;

    // Valid while this component is not destroyed (the object outlives its live components);
    // cleared when it is destroyed, and never read then, since every accessor checks that first.
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;         // OnCreate has run
    bool live_ = false;            // OnEnable ran and OnDisable has not since
    bool started_ = false;         // OnStart has run
    bool startQueued_ = false;     // waiting in the runtime's pending starts
    bool destroyStarted_ = false;  // its destruction began: no more enables, OnDestroy at most once
    bool listed_ = false;          // in the runtime's frame lists of its hooks
    // Its index in the runtime's frame list of each hook, -1 if none. Kept while it is disabled
    // until the frame ends, so a quick re-enable keeps its place.
    int frameSlots_[kFrameHookCount] = {-1, -1, -1};
};

// Which frame hooks a component class overrides, itself or through a base, read at compile time
// from the types of its member-function pointers: a hook the class leaves alone is still a member
// of Component. ENGINE_TYPE_NAME makes this a friend of every class that declares it, so protected
// and private overrides are seen too. A class that does not name itself (a subclass that only opens
// up its base's protected members) cannot be read and is given every hook: each pass visits it.
struct FrameHookAccess {
    template <class T>
    static constexpr FrameHookSet Of() {
        if constexpr (std::is_same_v<decltype(&T::TypeName), std::string_view (T::*)() const>) {
            return Bit(&T::OnFixedUpdate, FrameHook::FixedUpdate) |
                   Bit(&T::OnUpdate, FrameHook::Update) |
                   Bit(&T::OnLateUpdate, FrameHook::LateUpdate);
        } else {
            return kAllFrameHooks;
        }
    }

private:
    template <class C>
    static constexpr FrameHookSet Bit(void (C::*)(), FrameHook hook) {
        return std::is_same_v<C, Component> ? 0 : FrameHookBit(hook);
    }
};

// Makes a component class copyable by Instantiate of a live object. Like ENGINE_TYPE_NAME, it
// leaves the access of what follows unchanged; place it under `public:`.
#define ENGINE_COPYABLE(Class)                                    \
    std::shared_ptr<::engine::Component> Clone() const override { \
        return CloneAs<Class>(*this);                             \
    }

}  // namespace engine

#include "engine/core/GameObject.h"
