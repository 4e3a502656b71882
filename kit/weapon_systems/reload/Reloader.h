#pragma once
// Runs one reload of one gun, by its reloading type. Full and Partial: one transfer after
// ReloadingTime (the transfer falls in the step after the countdown reached 0, so the reload
// takes ReloadingTime plus a frame; a time of 0 transfers in the starting step). PartialRepeat:
// one transfer of AmmoAddedPerReload per increment of ReloadingTime, each increment with its own
// reload sound, until the magazine is full or the reserve empty. Its countdown runs in scaled
// frame time.
//
// Trace: "reload_finished" {"id": gun ID, "rounds": magazine after} once per completed reload,
// after its (last) transfer; for PartialRepeat when the whole reload ends, not per increment. An
// interrupted reload announces no finish.

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "kit/general/time/DownCounter.h"
#include "kit/scripts/Weapon.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

class Reloader {
public:
    // The weapon-space animator and audio source.
    Reloader(engine::Animator* animator, engine::AudioSource* audioSource);

    // Values of Scripts::Weapon::ReloadingType that the progress compares with.
    int PartialReloadingTypeIndex = 1;
    int PartialRepeatReloadingTypeIndex = 2;

    engine::Ref<engine::Animator> AnimatorProperty;
    engine::Ref<engine::AudioSource> AudioSourceProperty;
    bool IsReloading = false;
    // The gun whose reload runs; not owned (the hub's gun list outlives its reload manager).
    const Scripts::Weapon* CurrentWeapon = nullptr;
    // Times the whole reload (Full, Partial) or one increment (PartialRepeat).
    General::Time::DownCounter ReloadDurationCountDown;

    // Starts a reload of weapon, then calls the game's WeaponAnimationHook, if there is one.
    // weaponAmmoCount is the magazine at the start, for the "reload_started" trace event.
    // A destroyed weapon throws the kit's exception and starts nothing.
    void StartReload(const Scripts::Weapon& weapon, std::int32_t weaponAmmoCount);
    // Ends the reload at once: no transfer, and the countdown ends (count 0, not counting).
    void StopReload();

    // The progress of a running reload on the held magazine and its reserve; then the
    // countdown advances one frame (also when no reload runs) and isReloading takes IsReloading.
    // The burst count and the recovery countdown (scaled seconds) are set when a reload ends.
    void Update(bool& isReloading, std::int32_t& weaponAmmoCount, std::int32_t& totalAmmoCount,
                std::int32_t& burstShotCount, float& incrementalReloadInterruptionCountDown);

private:
    // Full and Partial guns.
    void UpdateWhole(const Scripts::Weapon& weapon, std::int32_t& weaponAmmoCount,
                     std::int32_t& totalAmmoCount, std::int32_t& burstShotCount,
                     float& incrementalReloadInterruptionCountDown);
    void UpdateRepeat(const Scripts::Weapon& weapon, std::int32_t& weaponAmmoCount,
                      std::int32_t& totalAmmoCount, std::int32_t& burstShotCount,
                      float& incrementalReloadInterruptionCountDown);
};

}  // namespace Torvane::Utilities::WeaponSystems::Reload
