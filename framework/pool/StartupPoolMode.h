#pragma once
// When the pool manager makes the up-front pools of its table.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Vorn::Prefab::API {

enum class StartupPoolMode : std::int32_t {
    Awake = 0,         // when the manager is created
    Start = 1,         // when the manager starts (before its first frame)
    CallManually = 2,  // only through PrefabManager::CreateStartupPool; else pools start empty
};

// Every mode with its name, in value order.
inline constexpr std::array<std::pair<std::string_view, StartupPoolMode>, 3> kStartupPoolModeNames{{
    {"Awake", StartupPoolMode::Awake},
    {"Start", StartupPoolMode::Start},
    {"CallManually", StartupPoolMode::CallManually},
}};

}  // namespace Vorn::Prefab::API
