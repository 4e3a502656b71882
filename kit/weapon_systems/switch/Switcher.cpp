#include "kit/weapon_systems/switch/Switcher.h"

#include <utility>

#include "engine/core/Errors.h"
#include "framework/audio/SoundManager.h"

namespace Torvane::Utilities::WeaponSystems::Switch {

namespace {

// A gun may come without switch sounds; the sound facade refuses a null clip, and a refusal
// here would stall the switch, so a missing clip is simply silent.
void PlayIfSet(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip != nullptr) {
        SoundManager::Instance().PlaySound(clip, false, nullptr);
    }
}

}  // namespace

Switcher::Switcher(engine::Animator* animator, engine::AudioSource* audioSource,
                   engine::Transform* weaponSpaceOffsetTransform,
                   engine::Transform* weaponSpaceTransform)
    : AnimatorProperty(animator),
      AudioSourceProperty(audioSource),
      LoaderProperty(weaponSpaceOffsetTransform, weaponSpaceTransform) {}

void Switcher::Update(std::shared_ptr<Scripts::Weapon>& currentWeapon,
                      const std::shared_ptr<Scripts::Weapon>& nextWeapon, bool& isSwitching,
                      bool& isCurrentWeaponDisabled, int& burstShotCount,
                      engine::Ref<engine::GameObject>& weaponInstance,
                      engine::Ref<engine::Transform>& barrelFlashSpawn,
                      engine::Ref<engine::Transform>& projectileSpawn,
                      engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                      engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                      engine::Ref<engine::Animator>& weaponAnimator) {
    if (!isSwitching) {
        return;
    }
    // Only a caller that skipped the switch manager's start gets here without the two guns.
    if (currentWeapon == nullptr || nextWeapon == nullptr) {
        throw engine::NullReferenceError(
            "A switch needs the held and the next gun; none is held "
            "until the switch manager has started");
    }
    // Each countdown's end shows for one advance only, and the first advance of the next switch
    // clears both, so a new switch always finds neither started.
    SwitchOutCountDown.Update();
    SwitchInCountDown.Update();

    if (!SwitchOutCountDown.HasStarted() && !SwitchInCountDown.HasStarted()) {
        AudioSourceProperty->SetClip(currentWeapon->SwitchOutAudio);
        PlayIfSet(currentWeapon->SwitchOutAudio);
        AnimatorProperty->SetBool(currentWeapon->SwitchAnimationParameterName, true);
        SwitchOutCountDown.Start(currentWeapon->SwitchingTime);
    } else if (SwitchOutCountDown.CurrentCount() <= 0.0f && SwitchOutCountDown.HasStarted() &&
               !SwitchInCountDown.HasStarted()) {
        LoaderProperty.LoadWeapon(*nextWeapon, burstShotCount, weaponAnimator, weaponInstance,
                                  barrelFlashSpawn, projectileSpawn, ejectedCartridgeSpawn,
                                  barrelFlashAudioSource);
        AudioSourceProperty->SetClip(nextWeapon->SwitchInAudio);
        PlayIfSet(nextWeapon->SwitchInAudio);
        AnimatorProperty->SetBool(nextWeapon->SwitchAnimationParameterName, false);
        SwitchInCountDown.Start(nextWeapon->SwitchingTime);
    } else if (SwitchInCountDown.CurrentCount() <= 0.0f && SwitchInCountDown.HasStarted()) {
        isSwitching = false;
        isCurrentWeaponDisabled = false;
        currentWeapon = nextWeapon;
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Switch
