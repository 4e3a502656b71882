#pragma once
// Told by a scene object each time its active-in-hierarchy state changes: an activation or
// deactivation of it or of an ancestor, a reparent, a destruction putting it to sleep, an object
// spared by a destruction. It is told right after the flag changes, before any OnEnable or
// OnDisable runs, so it must not call back into the engine. Used by owners of many objects that
// need to know which are active without asking each one (the object pool).

#include <cstdint>

namespace engine {

class GameObject;

class ActivationWatcher {
public:
    // `slot` is the number the watcher gave with SetActivationWatcher.
    virtual void OnActivationChanged(GameObject& object, std::uint32_t slot) = 0;

protected:
    ~ActivationWatcher() = default;
};

}  // namespace engine
