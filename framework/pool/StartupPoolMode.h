#pragma once
// When the pool manager makes the up-front pools of its table.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "framework/util/EnumMembers.h"

namespace Vorn::Prefab::API {

enum class StartupPoolMode : std::int32_t {
    Awake = 0,         // when the manager is created
    Start = 1,         // when the manager starts (before its first frame)
    CallManually = 2,  // only through PrefabManager::CreateStartupPool; else pools start empty
};

}  // namespace Vorn::Prefab::API

// Every mode with its name, in value order.
template <>
struct EnumMembers<Vorn::Prefab::API::StartupPoolMode> {
    static constexpr std::string_view name = "StartupPoolMode";
    using E = Vorn::Prefab::API::StartupPoolMode;
    static constexpr std::array<std::pair<std::string_view, E>, 3> members{{
        {"Awake", E::Awake},
        {"Start", E::Start},
        {"CallManually", E::CallManually},
    }};
};
