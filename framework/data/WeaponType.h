#pragma once
// The category of a gun: the shop's tabs and the kit's sniper scope are chosen by it.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "framework/util/EnumMembers.h"

enum class WeaponType : std::int32_t {
    Pistol = 0,
    SMG = 1,
    Assault_Rifle = 2,
    Shotgun = 3,
    Throwable = 4,
    Sniper = 5,
};

template <>
struct EnumMembers<WeaponType> {
    static constexpr std::string_view name = "WeaponType";
    static constexpr std::array<std::pair<std::string_view, WeaponType>, 6> members{{
        {"Pistol", WeaponType::Pistol},
        {"SMG", WeaponType::SMG},
        {"Assault_Rifle", WeaponType::Assault_Rifle},
        {"Shotgun", WeaponType::Shotgun},
        {"Throwable", WeaponType::Throwable},
        {"Sniper", WeaponType::Sniper},
    }};
};
