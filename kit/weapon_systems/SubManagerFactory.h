/*
 * Separates the choice of sub-manager classes from the hub that runs them. Each Make method
 * returns a unique_ptr to the manager type, so an override may return a subclass, which the hub
 * then owns and deletes through that type. For this the manager type needs a virtual destructor,
 * and only its virtual methods can be replaced. The hub uses the factory during its own
 * construction and keeps no reference to it, so a short-lived factory is enough.
 */
#pragma once
// Makes the weapon hub's sub-managers. The hub builds them through this, in its construction
// order, so a test can hand the hub recording subclasses; the base makes the real ones.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerSettings.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/weapon_systems/WeaponRuntimeHandler.h"
#include "kit/weapon_systems/aim/Manager.h"
#include "kit/weapon_systems/ammo/Manager.h"
#include "kit/weapon_systems/enable/Manager.h"
#include "kit/weapon_systems/fire/Manager.h"
#include "kit/weapon_systems/input/Manager.h"
#include "kit/weapon_systems/movement/Manager.h"
#include "kit/weapon_systems/reload/Manager.h"
#include "kit/weapon_systems/switch/Manager.h"

namespace Torvane::Utilities::WeaponSystems {

// The Make methods are const, so a subclass that records its calls needs mutable members or
// storage outside itself.
class SubManagerFactory {
public:
    virtual ~SubManagerFactory() = default;

    // The real sub-managers.
    static const SubManagerFactory& Default();

    // Each takes its sub-manager's constructor arguments.
    virtual std::unique_ptr<Ammo::Manager> MakeAmmoManager(
        std::vector<Scripts::WeaponDetails> weaponDetailsList,
        SharedRuntimeHandlers weaponRuntimeHandlers) const;
    // The six button names share one type, so a swapped pair still compiles; their order is fire,
    // auto fire, reload, switch, aim, run.
    virtual std::unique_ptr<Input::Manager> MakeInputManager(
        std::string fireButtonName, std::string autoFireButtonName, std::string reloadButtonName,
        std::string switchButtonName, std::string aimButtonName, std::string runButtonName,
        std::vector<std::string> selectionSwitchButtonNames, std::string movementYAxisName) const;
    // An input manager passed here, or to the reload, switch, aim and movement calls, should
    // outlive the result; the hub arranges this by declaring its input manager ahead of them.
    virtual std::unique_ptr<Fire::Manager> MakeFireManager(
        engine::Animator* animator, Input::Manager& inputManager,
        engine::Ref<engine::Template> bloodSplatterImpact,
        engine::LayerMask raycastIgnorableLayers) const;
    virtual std::unique_ptr<Reload::Manager> MakeReloadManager(
        Input::Manager& inputManager, engine::Animator* animator,
        engine::AudioSource* audioSource) const;
    virtual std::unique_ptr<Enable::Manager> MakeEnableManager(
        std::shared_ptr<Scripts::WeaponCollection> weaponCollection,
        SharedRuntimeHandlers weaponRuntimeHandlers) const;
    // The two transforms share a type as well: the offset transform comes first, then the weapon
    // space.
    virtual std::unique_ptr<Switch::Manager> MakeSwitchManager(
        const Switch::Manager::WeaponList& weapons, SharedRuntimeHandlers weaponRuntimeHandlers,
        engine::Animator* animator, engine::AudioSource* audioSource, Input::Manager& inputManager,
        engine::Transform* weaponSpaceOffsetTransform,
        engine::Transform* weaponSpaceTransform) const;
    virtual std::unique_ptr<Aim::Manager> MakeAimManager(engine::Animator* animator,
                                                         Input::Manager& inputManager) const;
    virtual std::unique_ptr<Movement::Manager> MakeMovementManager(
        engine::CharacterController* characterController, engine::Animator* animator,
        Input::Manager& inputManager) const;
};

}  // namespace Torvane::Utilities::WeaponSystems
