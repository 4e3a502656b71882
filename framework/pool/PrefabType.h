#pragma once
// The kinds of pooled objects. A kind's name ("Duck") is what object names, messages and the pool
// table print and read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util/EnumMembers.h"

namespace Vorn::Prefab::API {

// Cube to Cylinder serve only the demo; nothing spawns Loading_Screen or FX_Headshot.
enum class PrefabType : std::int32_t {
    None = 0,
    Cube = 1,
    Sphere = 2,
    Capsule = 3,
    Cylinder = 4,
    Duck = 5,
    Case_Slot = 6,
    FX_Money = 7,
    UI_Toast = 8,
    FX_Die = 9,
    FX_Gun_Land = 10,
    Loading_Screen = 11,
    FX_Headshot = 12,
    SlowDuck = 13,
    BonusDuck = 14,
    ReplicationDuck = 15,
};

// The kind's name; a value that is no kind prints as its number.
std::string ToString(PrefabType kind);

}  // namespace Vorn::Prefab::API

// Every kind with its name, in value order.
template <>
struct EnumMembers<Vorn::Prefab::API::PrefabType> {
    static constexpr std::string_view name = "PrefabType";
    using E = Vorn::Prefab::API::PrefabType;
    static constexpr std::array<std::pair<std::string_view, E>, 16> members{{
        {"None", E::None},
        {"Cube", E::Cube},
        {"Sphere", E::Sphere},
        {"Capsule", E::Capsule},
        {"Cylinder", E::Cylinder},
        {"Duck", E::Duck},
        {"Case_Slot", E::Case_Slot},
        {"FX_Money", E::FX_Money},
        {"UI_Toast", E::UI_Toast},
        {"FX_Die", E::FX_Die},
        {"FX_Gun_Land", E::FX_Gun_Land},
        {"Loading_Screen", E::Loading_Screen},
        {"FX_Headshot", E::FX_Headshot},
        {"SlowDuck", E::SlowDuck},
        {"BonusDuck", E::BonusDuck},
        {"ReplicationDuck", E::ReplicationDuck},
    }};
};
