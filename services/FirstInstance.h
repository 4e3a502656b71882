#pragma once
// How the live-services managers register themselves when created: the first one becomes the
// class's static instance and keeps its object across scene loads; a later copy destroys its own
// scene object (at the end of the frame) and stays unregistered. Put such managers on the root of
// their object, since only a root object can be kept across loads.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace services {

// Registers `self` in `instance` unless another live manager holds it; true when `self` is the
// registered one afterwards.
template <class T>
bool RegisterFirstInstance(engine::Ref<T>& instance, T& self) {
    if (!instance) {
        instance = &self;
        engine::SceneManager::Get().KeepAcrossLoads(self.GetGameObject());
        return true;
    }
    if (instance.Get() != &self) {
        engine::Object::Destroy(self.GetGameObject());
        return false;
    }
    return true;
}

}  // namespace services
