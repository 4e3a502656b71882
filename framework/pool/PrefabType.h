#pragma once
// The kinds of pooled objects. A kind's name ("Duck") is what object names, messages and the pool
// table print and read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

// Every kind with its name, in value order.
inline constexpr std::array<std::pair<std::string_view, PrefabType>, 16> kPrefabTypeNames{{
    {"None", PrefabType::None},
    {"Cube", PrefabType::Cube},
    {"Sphere", PrefabType::Sphere},
    {"Capsule", PrefabType::Capsule},
    {"Cylinder", PrefabType::Cylinder},
    {"Duck", PrefabType::Duck},
    {"Case_Slot", PrefabType::Case_Slot},
    {"FX_Money", PrefabType::FX_Money},
    {"UI_Toast", PrefabType::UI_Toast},
    {"FX_Die", PrefabType::FX_Die},
    {"FX_Gun_Land", PrefabType::FX_Gun_Land},
    {"Loading_Screen", PrefabType::Loading_Screen},
    {"FX_Headshot", PrefabType::FX_Headshot},
    {"SlowDuck", PrefabType::SlowDuck},
    {"BonusDuck", PrefabType::BonusDuck},
    {"ReplicationDuck", PrefabType::ReplicationDuck},
}};

// The kind's name; a value that is no kind prints as its number.
std::string ToString(PrefabType kind);

}  // namespace Vorn::Prefab::API
