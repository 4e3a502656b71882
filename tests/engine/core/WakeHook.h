#pragma once
// A test component that runs a hook each time its object wakes (OnEnable), so a test can act from
// inside the engine's activation of a pooled copy. One hook for all copies; tests clear it.

#include <functional>

#include "engine/core/Component.h"

namespace enginetest {

class WakeHook : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.WakeHook")

    static inline std::function<void()> onEnable;

protected:
    void OnEnable() override {
        if (onEnable) {
            onEnable();
        }
    }
};

}  // namespace enginetest
