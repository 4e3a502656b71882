/*
 * Turns a class name into a new gun record by a linear search of a compile-time table that pairs
 * type names with factory functions.
 */
#include "framework/data/WeaponClasses.h"

#include <array>
#include <string>
#include <utility>

namespace {

template <class Gun>
std::shared_ptr<WeaponSO> Make() {
    auto record = std::make_shared<Gun>();
    // Replaces the "BaseWeaponSO" that the base constructor set.
    record->SetName(std::string(Gun::StaticTypeName()));
    return record;
}

using Factory = std::shared_ptr<WeaponSO> (*)();

template <class... Guns>
constexpr std::array<std::pair<std::string_view, Factory>, sizeof...(Guns)> Table() {
    return {{{Guns::StaticTypeName(), &Make<Guns>}...}};
}

// A gun class left out of this list still compiles, but CreateWeaponSO returns nullptr for its
// name.
constexpr auto kGuns =
    Table<AA12, AK47, AWM, Baretta9, DesertEagle, Dragonov, Flashbang, Glock, Grenade, K98, M1911,
          M4A1, Magnum357, MP5, P90, ScarL, Spas12, Tec9, Uzi, Vector>();

}  // namespace

std::shared_ptr<WeaponSO> CreateWeaponSO(std::string_view className) {
    for (const auto& [name, make] : kGuns) {
        if (name == className) {
            return make();
        }
    }
    return nullptr;
}
