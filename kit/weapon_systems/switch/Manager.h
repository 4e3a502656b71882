#pragma once
// Which gun the first-person player holds: the start gun (the game's current weapon id, else the
// first gun), the choice of the next one (Selector) and the timed switch with its load (Switcher).
// The weapon hub owns one and runs Update every frame after the reload step and before the aim
// step; IsSwitching blocks fire, reload and aim.

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/WeaponRuntimeHandler.h"
#include "kit/weapon_systems/input/Manager.h"
#include "kit/weapon_systems/switch/Loader.h"
#include "kit/weapon_systems/switch/Selector.h"
#include "kit/weapon_systems/switch/Switcher.h"

namespace Torvane::Utilities::WeaponSystems::Switch {

class Manager {
public:
    using WeaponList = std::vector<std::shared_ptr<Scripts::Weapon>>;

    // The input manager is the hub's and outlives this manager.
    Manager(const WeaponList& weapons, SharedRuntimeHandlers weaponRuntimeHandlers,
            engine::Animator* animator, engine::AudioSource* audioSource,
            Input::Manager& inputManager, engine::Transform* weaponSpaceOffsetTransform,
            engine::Transform* weaponSpaceTransform);
    // Virtual, with Start and Update, so that a test can watch the hub's frame through a double.
    virtual ~Manager() = default;

    virtual bool IsSwitching() const { return _IsSwitching; }
    void SetIsSwitching(bool value) { _IsSwitching = value; }

    // Chooses the start gun (the first whose ID is DataManager's currentID, else the first gun;
    // its enabled flag is not looked at), makes it the selector's current position and loads it
    // through this manager's loader. An empty list throws std::out_of_range.
    virtual void Start(const WeaponList& weapons, int& burstShotCount,
                       engine::Ref<engine::GameObject>& weaponInstance,
                       engine::Ref<engine::Transform>& barrelFlashSpawn,
                       engine::Ref<engine::Transform>& projectileSpawn,
                       engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                       engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                       engine::Ref<engine::Animator>& weaponAnimator);
    // One switch step: notes a disabled held gun (record at selectedWeaponIndex), runs the
    // selector and the switcher, then sets selectedWeaponIndex to the held gun's position.
    virtual void Update(const WeaponList& weapons,
                        const SharedRuntimeHandlers& weaponRuntimeHandlers, int& burstShotCount,
                        int& selectedWeaponIndex, engine::Ref<engine::GameObject>& weaponInstance,
                        engine::Ref<engine::Transform>& barrelFlashSpawn,
                        engine::Ref<engine::Transform>& projectileSpawn,
                        engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                        engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                        engine::Ref<engine::Animator>& weaponAnimator);

    // Read-only views, for diagnostics and tests.
    const std::shared_ptr<Scripts::Weapon>& CurrentWeapon() const { return _CurrentWeapon; }
    bool IsCurrentWeaponDisabled() const { return _IsCurrentWeaponDisabled; }
    const Selector& GetSelector() const { return SelectorProperty; }

private:
    bool _IsSwitching = false;
    bool _IsCurrentWeaponDisabled = false;
    std::shared_ptr<Scripts::Weapon> _CurrentWeapon;
    std::shared_ptr<Scripts::Weapon> _NextWeapon;
    Selector SelectorProperty;
    Switcher SwitcherProperty;
    Loader LoaderProperty;
};

}  // namespace Torvane::Utilities::WeaponSystems::Switch
