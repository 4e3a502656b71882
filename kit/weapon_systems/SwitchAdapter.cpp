/*
 * Holds a Switch::Manager by value and forwards to it, adding no state or logic of its own. The
 * reference arguments of Start and Update go straight through, so what the switch manager writes
 * to them lands in the caller's variables without a copy in between.
 */
#include "kit/weapon_systems/SwitchAdapter.h"

#include <utility>

namespace Torvane::Utilities::WeaponSystems {

// The switch manager is built and destroyed together with the adapter. Only the runtime pointer is
// moved in; the animator, audio source, input manager and transforms remain owned elsewhere.
SwitchAdapter::SwitchAdapter(const Switch::Manager::WeaponList& weapons,
                             SharedRuntimeHandlers weaponRuntimeHandlers,
                             engine::Animator* animator, engine::AudioSource* audioSource,
                             Input::Manager& inputManager,
                             engine::Transform* weaponSpaceOffsetTransform,
                             engine::Transform* weaponSpaceTransform)
    : Manager_(weapons, std::move(weaponRuntimeHandlers), animator, audioSource, inputManager,
               weaponSpaceOffsetTransform, weaponSpaceTransform) {}

bool SwitchAdapter::IsSwitching() const {
    return Manager_.IsSwitching();
}

// Asks the selector, not the index that Update receives by reference, so a caller can use it to
// set its own index right after Start.
int SwitchAdapter::CurrentIndex() const {
    return Manager_.GetSelector().CurrentIndex();
}

void SwitchAdapter::Start(const Switch::Manager::WeaponList& weapons, int& burstShotCount,
                          engine::Ref<engine::GameObject>& weaponInstance,
                          engine::Ref<engine::Transform>& barrelFlashSpawn,
                          engine::Ref<engine::Transform>& projectileSpawn,
                          engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                          engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                          engine::Ref<engine::Animator>& weaponAnimator) {
    // The barrel flash, projectile and cartridge spawns share one type, so a swapped pair would
    // compile here and in Update; keep the order of the signature.
    Manager_.Start(weapons, burstShotCount, weaponInstance, barrelFlashSpawn, projectileSpawn,
                   ejectedCartridgeSpawn, barrelFlashAudioSource, weaponAnimator);
}

void SwitchAdapter::Update(const Switch::Manager::WeaponList& weapons,
                           const SharedRuntimeHandlers& weaponRuntimeHandlers, int& burstShotCount,
                           int& selectedWeaponIndex,
                           engine::Ref<engine::GameObject>& weaponInstance,
                           engine::Ref<engine::Transform>& barrelFlashSpawn,
                           engine::Ref<engine::Transform>& projectileSpawn,
                           engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                           engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                           engine::Ref<engine::Animator>& weaponAnimator) {
    Manager_.Update(weapons, weaponRuntimeHandlers, burstShotCount, selectedWeaponIndex,
                    weaponInstance, barrelFlashSpawn, projectileSpawn, ejectedCartridgeSpawn,
                    barrelFlashAudioSource, weaponAnimator);
}

}  // namespace Torvane::Utilities::WeaponSystems
