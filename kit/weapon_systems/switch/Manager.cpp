/*
 * Keeps the held gun, the next gun and the two switch flags, and lends them by reference to the
 * selector and then the switcher in each step. Start has to run before the first Update, since it
 * sets the held gun and the position from which the selector walks. The index that one Update
 * writes for the caller is the one the next Update uses to look up the held gun's enabled record.
 */
#include "kit/weapon_systems/switch/Manager.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/Errors.h"
#include "framework/data/DataManager.h"
#include "kit/general/array/Converter.h"

namespace Torvane::Utilities::WeaponSystems::Switch {

// The loader records the offset transform's position during this construction, so build the
// manager while that transform is at rest. Built after a gun's offset was applied, it would add
// that offset to every gun it loads.
Manager::Manager(const WeaponList& weapons, SharedRuntimeHandlers weaponRuntimeHandlers,
                 engine::Animator* animator, engine::AudioSource* audioSource,
                 Input::Manager& inputManager, engine::Transform* weaponSpaceOffsetTransform,
                 engine::Transform* weaponSpaceTransform)
    : SelectorProperty(weapons, std::move(weaponRuntimeHandlers), inputManager),
      SwitcherProperty(animator, audioSource, weaponSpaceOffsetTransform, weaponSpaceTransform),
      LoaderProperty(weaponSpaceOffsetTransform, weaponSpaceTransform) {}

void Manager::Start(const WeaponList& weapons, int& burstShotCount,
                    engine::Ref<engine::GameObject>& weaponInstance,
                    engine::Ref<engine::Transform>& barrelFlashSpawn,
                    engine::Ref<engine::Transform>& projectileSpawn,
                    engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                    engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                    engine::Ref<engine::Animator>& weaponAnimator) {
    // The gun chosen in the menus; its enabled flag is left to the first switch steps.
    const std::int32_t chosenID = DataManager::Instance().currentID;
    // With IDs 4, 7, 9, a chosen ID of 7 stops at position 1; a chosen ID of 5 runs to 3, the list
    // size, and falls back to 0.
    std::size_t position = 0;
    while (position < weapons.size() && weapons[position]->ID != chosenID) {
        ++position;
    }
    if (position == weapons.size()) {
        position = 0;
    }
    // In an empty list position 0 equals the size and stays 0, so the checked access throws here,
    // before the held gun or the selector changes.
    _CurrentWeapon = weapons.at(position);
    // The selector ignores a selection button for its current position. Left at 0 while gun 2 is
    // held, it would refuse gun 0 and accept gun 2 again.
    SelectorProperty.CurrentIndex_ = static_cast<int>(position);
    LoaderProperty.LoadWeapon(*_CurrentWeapon, burstShotCount, weaponAnimator, weaponInstance,
                              barrelFlashSpawn, projectileSpawn, ejectedCartridgeSpawn,
                              barrelFlashAudioSource);
}

void Manager::Update(const WeaponList& weapons, const SharedRuntimeHandlers& weaponRuntimeHandlers,
                     int& burstShotCount, int& selectedWeaponIndex,
                     engine::Ref<engine::GameObject>& weaponInstance,
                     engine::Ref<engine::Transform>& barrelFlashSpawn,
                     engine::Ref<engine::Transform>& projectileSpawn,
                     engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                     engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                     engine::Ref<engine::Animator>& weaponAnimator) {
    // Without a held gun the index written below would be -1 and the hub would read past its
    // list; only a start that failed or never ran leaves none.
    if (_CurrentWeapon == nullptr) {
        throw engine::NullReferenceError(
            "The switch manager holds no gun: its Start did not run or found no gun");
    }
    // Only raises the flag; finding the gun enabled does not lower it. A negative index turns into
    // a huge unsigned value, which the checked access rejects by throwing.
    if (!weaponRuntimeHandlers->at(static_cast<std::size_t>(selectedWeaponIndex)).IsWeaponEnabled) {
        _IsCurrentWeaponDisabled = true;
    }
    // Runs before the switcher so that a choice made now reaches it in the same step, with the
    // next gun and the switching flag already set together.
    SelectorProperty.Update(_NextWeapon, _IsSwitching, _IsCurrentWeaponDisabled);
    SwitcherProperty.Update(_CurrentWeapon, _NextWeapon, _IsSwitching, _IsCurrentWeaponDisabled,
                            burstShotCount, weaponInstance, barrelFlashSpawn, projectileSpawn,
                            ejectedCartridgeSpawn, barrelFlashAudioSource, weaponAnimator);
    // The hub learns the held gun from here: the index moves in the step a switch completes.
    selectedWeaponIndex = General::Array::Converter::ElementToIndex(
        _CurrentWeapon, std::span<const std::shared_ptr<Scripts::Weapon>>(weapons));
}

}  // namespace Torvane::Utilities::WeaponSystems::Switch
