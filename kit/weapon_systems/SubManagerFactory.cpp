/*
 * Creates each weapon sub-manager on the heap and gives the caller sole ownership. Each Make
 * method forwards to one constructor: strings, lists and shared pointers taken by value are moved
 * on, while raw pointers and references pass straight through, with no ownership taken by the
 * factory. Nothing is remembered between calls, so the order of construction is the caller's to
 * keep; the input manager has to be made before the managers that take a reference to it.
 */
#include "kit/weapon_systems/SubManagerFactory.h"

#include <utility>

namespace Torvane::Utilities::WeaponSystems {

const SubManagerFactory& SubManagerFactory::Default() {
    // Built on the first call and shared by the later ones. The class has no data members, so
    // several hubs can use this one const instance without affecting each other.
    static const SubManagerFactory factory;
    return factory;
}

// The details list arrives as this call's own copy and is moved on, but the runtime pointer shares
// the caller's array, so no record is copied.
std::unique_ptr<Ammo::Manager> SubManagerFactory::MakeAmmoManager(
    std::vector<Scripts::WeaponDetails> weaponDetailsList,
    SharedRuntimeHandlers weaponRuntimeHandlers) const {
    return std::make_unique<Ammo::Manager>(std::move(weaponDetailsList),
                                           std::move(weaponRuntimeHandlers));
}

std::unique_ptr<Input::Manager> SubManagerFactory::MakeInputManager(
    std::string fireButtonName, std::string autoFireButtonName, std::string reloadButtonName,
    std::string switchButtonName, std::string aimButtonName, std::string runButtonName,
    std::vector<std::string> selectionSwitchButtonNames, std::string movementYAxisName) const {
    return std::make_unique<Input::Manager>(
        std::move(fireButtonName), std::move(autoFireButtonName), std::move(reloadButtonName),
        std::move(switchButtonName), std::move(aimButtonName), std::move(runButtonName),
        std::move(selectionSwitchButtonNames), std::move(movementYAxisName));
}

std::unique_ptr<Fire::Manager> SubManagerFactory::MakeFireManager(
    engine::Animator* animator, Input::Manager& inputManager,
    engine::Ref<engine::Template> bloodSplatterImpact,
    engine::LayerMask raycastIgnorableLayers) const {
    return std::make_unique<Fire::Manager>(animator, inputManager, std::move(bloodSplatterImpact),
                                           raycastIgnorableLayers);
}

std::unique_ptr<Reload::Manager> SubManagerFactory::MakeReloadManager(
    Input::Manager& inputManager, engine::Animator* animator,
    engine::AudioSource* audioSource) const {
    return std::make_unique<Reload::Manager>(inputManager, animator, audioSource);
}

std::unique_ptr<Enable::Manager> SubManagerFactory::MakeEnableManager(
    std::shared_ptr<Scripts::WeaponCollection> weaponCollection,
    SharedRuntimeHandlers weaponRuntimeHandlers) const {
    return std::make_unique<Enable::Manager>(std::move(weaponCollection),
                                             std::move(weaponRuntimeHandlers));
}

// The gun list goes on by reference and is not moved, because the hub keeps it and passes it again
// to the switch manager's Start and Update.
std::unique_ptr<Switch::Manager> SubManagerFactory::MakeSwitchManager(
    const Switch::Manager::WeaponList& weapons, SharedRuntimeHandlers weaponRuntimeHandlers,
    engine::Animator* animator, engine::AudioSource* audioSource, Input::Manager& inputManager,
    engine::Transform* weaponSpaceOffsetTransform, engine::Transform* weaponSpaceTransform) const {
    return std::make_unique<Switch::Manager>(weapons, std::move(weaponRuntimeHandlers), animator,
                                             audioSource, inputManager, weaponSpaceOffsetTransform,
                                             weaponSpaceTransform);
}

std::unique_ptr<Aim::Manager> SubManagerFactory::MakeAimManager(
    engine::Animator* animator, Input::Manager& inputManager) const {
    return std::make_unique<Aim::Manager>(animator, inputManager);
}

std::unique_ptr<Movement::Manager> SubManagerFactory::MakeMovementManager(
    engine::CharacterController* characterController, engine::Animator* animator,
    Input::Manager& inputManager) const {
    return std::make_unique<Movement::Manager>(characterController, animator, inputManager);
}

}  // namespace Torvane::Utilities::WeaponSystems
