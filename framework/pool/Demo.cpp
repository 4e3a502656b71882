/*
 * Polls the number keys and turns at most one of them per frame into a call on the shared
 * PrefabManager.
 */
#include "framework/pool/Demo.h"

#include <array>
#include <utility>

#include "engine/input/Input.h"
#include "framework/pool/PrefabManager.h"

namespace Vorn::Prefab {

void Demo::OnUpdate() {
    using API::PrefabType;
    using engine::KeyCode;
    static constexpr std::array<std::pair<KeyCode, PrefabType>, 4> kSpawnKeys{{
        {KeyCode::Alpha1, PrefabType::Cube},
        {KeyCode::Alpha2, PrefabType::Sphere},
        {KeyCode::Alpha3, PrefabType::Capsule},
        {KeyCode::Alpha4, PrefabType::Cylinder},
    }};
    if (engine::Input::GetKeyDown(KeyCode::Alpha0)) {
        Manager::PrefabManager::Instance().RecycleAll();
        // Ends the frame's work here, so that a spawn key pressed together with 0 does not take
        // out a copy that was just given back.
        return;
    }
    for (const auto& [key, kind] : kSpawnKeys) {
        if (engine::Input::GetKeyDown(key)) {
            Manager::PrefabManager::Instance().Spawn(kind, positionToSpawn);
            return;
        }
    }
}

}  // namespace Vorn::Prefab
