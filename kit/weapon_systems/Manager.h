#pragma once
// The weapon hub: the guns one character carries, a runtime record per gun, the held gun's model
// and spawn points, and the sub-managers that it runs each frame in a fixed order (input, fire,
// reload, switch, aim, then the enable and ammunition hand-overs), passing each the shared state
// it reads or changes. Owned by the weapon component (Torvane.Scripts.WeaponSystems). An idle
// frame allocates nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerSettings.h"
#include "kit/scripts/Weapon.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/weapon_systems/SubManagerFactory.h"
#include "kit/weapon_systems/WeaponRuntimeHandler.h"

namespace Torvane::Utilities::WeaponSystems {

class Manager {
public:
    using WeaponList = Switch::Manager::WeaponList;

    // Builds the hub and its sub-managers (through factory), then destroys every child of the
    // weapon space at once. A missing collection, weapon space, gun or gun AmmoProperty, an empty
    // gun list or an empty selection button name throws the kit's exception before anything
    // changes.
    Manager(engine::CharacterController* characterController,
            std::shared_ptr<Scripts::WeaponCollection> weaponCollection,
            engine::Animator* weaponSpaceAnimator, engine::AudioSource* weaponSpaceAudioSource,
            engine::Transform* weaponSpaceOffsetTransform, engine::Transform* weaponSpaceTransform,
            engine::Transform* cameraRaySpawn, std::string mouseXInfluenceAxisName,
            std::string mouseYInfluenceAxisName, std::string fireButtonName,
            std::string autoFireButtonName, std::string reloadButtonName,
            std::string switchButtonName, std::string aimButtonName, std::string runButtonName,
            std::vector<std::string> selectionSwitchButtonNames, std::string movementYAxisName,
            engine::Ref<engine::Template> bloodSplatterImpact,
            engine::LayerMask fireRaycastIgnorableLayers,
            const SubManagerFactory& factory = SubManagerFactory::Default());
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Enable flags and start magazines from the collection, then the start gun is loaded; the
    // selected index is the start gun's from here on, so the first frame works on it.
    void Start();
    // One frame, in scaled time.
    void Update();

    // Position in Weapons() of the held gun.
    int SelectedWeaponIndex() const { return _SelectedWeaponIndex; }
    // One record per gun, in collection order; the array shared with the sub-managers.
    const SharedRuntimeHandlers& WeaponRuntimeHandlers() const { return _WeaponRuntimeHandlers; }
    const WeaponList& Weapons() const { return Weapons_; }
    // The held gun; empty until the first frame.
    const std::shared_ptr<Scripts::Weapon>& SelectedWeapon() const { return SelectedWeapon_; }
    // The held gun's model instance, missing before Start.
    const engine::Ref<engine::GameObject>& InstantiatedWeaponObject() const {
        return _InstantiatedWeaponObject;
    }

    Aim::Manager& AimManager() const { return *AimManager_; }
    Input::Manager& InputManager() const { return *InputManager_; }
    Enable::Manager& EnableManager() const { return *EnableManager_; }
    Ammo::Manager& AmmoManager() const { return *AmmoManager_; }

private:
    static void CheckConfiguration(const Scripts::WeaponCollection* weaponCollection,
                                   const engine::Transform* weaponSpaceTransform,
                                   const std::vector<std::string>& selectionSwitchButtonNames);
    void ClearWeaponSpace();

    engine::Ref<engine::CharacterController> CharacterControllerProperty;
    std::shared_ptr<Scripts::WeaponCollection> WeaponCollectionProperty;
    engine::Ref<engine::Animator> _WeaponSpaceAnimator;
    engine::Ref<engine::Transform> WeaponSpaceOffsetTransform;
    engine::Ref<engine::Transform> WeaponSpaceTransform;
    engine::Ref<engine::Transform> CameraRaySpawn;
    std::string MouseXInfluenceAxisName;
    std::string MouseYInfluenceAxisName;

    WeaponList Weapons_;
    SharedRuntimeHandlers _WeaponRuntimeHandlers;
    std::shared_ptr<Scripts::Weapon> SelectedWeapon_;
    int _SelectedWeaponIndex = 0;

    engine::Ref<engine::Transform> _ProjectileSpawn;
    engine::Ref<engine::Transform> _BarrelFlashSpawn;
    engine::Ref<engine::Transform> _EjectedCartridgeSpawn;
    engine::Ref<engine::AudioSource> _BarrelFlashAudioSource;
    engine::Ref<engine::GameObject> _InstantiatedWeaponObject;

    // In construction order; those that hold the input manager are destroyed before it.
    std::unique_ptr<Ammo::Manager> AmmoManager_;
    std::unique_ptr<Input::Manager> InputManager_;
    std::unique_ptr<Fire::Manager> FireManager_;
    std::unique_ptr<Reload::Manager> ReloadManager_;
    std::unique_ptr<Enable::Manager> EnableManager_;
    std::unique_ptr<Switch::Manager> SwitchManager_;
    std::unique_ptr<Aim::Manager> AimManager_;
    std::unique_ptr<Movement::Manager> MovementManager_;
};

}  // namespace Torvane::Utilities::WeaponSystems
