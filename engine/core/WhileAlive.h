#pragma once
// Continuations that outlive their owner: callbacks handed to services (an ad's reward, a delayed
// call) may run after the object that asked for them is destroyed, and must then do nothing.

#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

// A callback that runs `step` on `owner` while it lives, and does nothing once it is destroyed.
template <class T>
std::function<void()> WhileAlive(T& owner, std::function<void(T&)> step) {
    return [self = Ref<T>(&owner), step = std::move(step)] {
        if (T* live = self.Get()) {
            step(*live);
        }
    };
}

}  // namespace engine
