/*
 * Carries a reload from start to end: StartReload records the gun and raises IsReloading, each
 * Update moves the reload on, and completion or StopReload lowers the flag. Whole reloads make one
 * transfer when the timer runs out, while repeating ones go on until the magazine is full or the
 * reserve has nothing left. Magazine, reserve, burst count and recovery countdown belong to the
 * caller and change through references. The gun is kept as a plain pointer, so it has to outlive
 * its reload.
 */
#include "kit/weapon_systems/reload/Reloader.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/TraceBus.h"
#include "framework/audio/SoundManager.h"
#include "kit/general/error_checking/ObjectChecker.h"
#include "kit/hooks/GameHook.h"
#include "kit/hooks/WeaponAnimationHook.h"
#include "kit/weapon_systems/reload/AmmoHandler.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

namespace {

// A gun may come without a reload sound; the sound facade refuses a null clip, and a refusal
// would stall the reload, so a missing clip is simply silent.
void PlayIfSet(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip != nullptr) {
        SoundManager::Instance().PlaySound(clip, false, nullptr);
    }
}

// Both reload kinds report the magazine as it stands after the last transfer. StopReload does not
// come through here, so an interrupted reload sends no such event.
void AnnounceFinish(const Scripts::Weapon& weapon, std::int32_t weaponAmmoCount) {
    engine::TraceBus::Emit("reload_finished", {{"id", weapon.ID}, {"rounds", weaponAmmoCount}});
}

}  // namespace

Reloader::Reloader(engine::Animator* animator, engine::AudioSource* audioSource)
    : AnimatorProperty(animator), AudioSourceProperty(audioSource) {}

// Only marks the reload as running; the timer, the sound and the animator bool are left to the
// next Update.
void Reloader::StartReload(const Scripts::Weapon& weapon, std::int32_t weaponAmmoCount) {
    General::ErrorChecking::ObjectChecker::ThrowIfNull("Weapon", &weapon);
    IsReloading = true;
    CurrentWeapon = &weapon;
    engine::TraceBus::Emit("reload_started", {{"id", weapon.ID}, {"rounds", weaponAmmoCount}});
    // Last, so that a hook that throws or calls back into the kit finds the reload started.
    if (WeaponAnimationHook* animation = FindGameHook<WeaponAnimationHook>()) {
        animation->Reload();
    }
}

void Reloader::StopReload() {
    IsReloading = false;
    // Ending the timer keeps the next reload from picking up the time left over from this one.
    ReloadDurationCountDown.End();
}

void Reloader::Update(bool& isReloading, std::int32_t& weaponAmmoCount,
                      std::int32_t& totalAmmoCount, std::int32_t& burstShotCount,
                      float& incrementalReloadInterruptionCountDown) {
    // CurrentWeapon keeps pointing at the last gun after a reload ends, so IsReloading is what
    // decides whether there is work to do.
    if (IsReloading && CurrentWeapon != nullptr) {
        const Scripts::Weapon& weapon = *CurrentWeapon;
        if (static_cast<int>(weapon.ReloadingTypeProperty) == PartialRepeatReloadingTypeIndex) {
            UpdateRepeat(weapon, weaponAmmoCount, totalAmmoCount, burstShotCount,
                         incrementalReloadInterruptionCountDown);
        } else {
            UpdateWhole(weapon, weaponAmmoCount, totalAmmoCount, burstShotCount,
                        incrementalReloadInterruptionCountDown);
        }
    }
    ReloadDurationCountDown.Update();
    // Copied last, so the caller learns of a completion in the step in which it happens.
    isReloading = IsReloading;
}

// In both kinds the reload's own state moves on before anything outside is called (sound, HUD,
// animator, trace): a call that throws then ends this frame's step with the reload consistent,
// and the next step neither repeats a transfer nor stalls.

void Reloader::UpdateWhole(const Scripts::Weapon& weapon, std::int32_t& weaponAmmoCount,
                           std::int32_t& totalAmmoCount, std::int32_t& burstShotCount,
                           float& incrementalReloadInterruptionCountDown) {
    // Entered in the first step of a reload; once the timer has started, later steps only watch
    // the count.
    if (!ReloadDurationCountDown.HasStarted()) {
        ReloadDurationCountDown.Start(weapon.ReloadingTime);
        AudioSourceProperty->SetClip(weapon.ReloadAudio);
        PlayIfSet(weapon.ReloadAudio);
        AnimatorProperty->SetBool(weapon.ReloadAniamtionParameterName, true);
    }
    if (ReloadDurationCountDown.CurrentCount() <= 0.0f) {
        IsReloading = false;
        burstShotCount = weapon.ShotsPerBurst;
        // A Full reload leaves the recovery countdown as it was; a Partial one makes the gun wait
        // before it fires.
        if (static_cast<int>(weapon.ReloadingTypeProperty) == PartialReloadingTypeIndex) {
            incrementalReloadInterruptionCountDown = weapon.IncrementalReloadRecoveryTime;
        }
        AmmoHandler::ReloadWeapon(weaponAmmoCount, totalAmmoCount,
                                  static_cast<int>(weapon.ReloadingTypeProperty), weapon.Capacity,
                                  weapon.AmmoAddedPerReload);
        AnimatorProperty->SetBool(weapon.ReloadAniamtionParameterName, false);
        AnnounceFinish(weapon, weaponAmmoCount);
    }
}

void Reloader::UpdateRepeat(const Scripts::Weapon& weapon, std::int32_t& weaponAmmoCount,
                            std::int32_t& totalAmmoCount, std::int32_t& burstShotCount,
                            float& incrementalReloadInterruptionCountDown) {
    // The animator bool doubles as the first-step marker, since the timer is started anew for each
    // transfer and cannot tell the first from the rest.
    if (!AnimatorProperty->GetBool(weapon.ReloadAniamtionParameterName)) {
        AudioSourceProperty->SetClip(weapon.ReloadAudio);
        AnimatorProperty->SetBool(weapon.ReloadAniamtionParameterName, true);
    }
    // Tested afresh in each step, so the reload ends in a step after the transfer that filled the
    // magazine. With 6 of 8 rounds, 1 per transfer and ample reserve, two timed transfers give 7
    // and 8, and then the else branch finishes.
    if (weaponAmmoCount < weapon.Capacity && totalAmmoCount >= 1) {
        if (!ReloadDurationCountDown.HasStarted()) {
            ReloadDurationCountDown.Start(weapon.ReloadingTime);
            PlayIfSet(AudioSourceProperty->GetClip());
        }
        if (ReloadDurationCountDown.CurrentCount() <= 0.0f) {
            AmmoHandler::ReloadWeapon(weaponAmmoCount, totalAmmoCount,
                                      static_cast<int>(weapon.ReloadingTypeProperty),
                                      weapon.Capacity, weapon.AmmoAddedPerReload);
        }
    } else {
        // A reload that finds a full magazine or an empty reserve in its first step also ends
        // here, without a transfer but with the recovery time set.
        IsReloading = false;
        burstShotCount = weapon.ShotsPerBurst;
        incrementalReloadInterruptionCountDown = weapon.IncrementalReloadRecoveryTime;
        AnimatorProperty->SetBool(weapon.ReloadAniamtionParameterName, false);
        AnnounceFinish(weapon, weaponAmmoCount);
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Reload
