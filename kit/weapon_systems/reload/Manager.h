#pragma once
// Reloads the held gun from the shared reserve of its ammunition. The hub runs Update every frame
// after the fire step and before the switch step, so a reload starts in the same frame as the shot
// that emptied the magazine. Each step, in order: the recovery countdown falls by the scaled frame
// time; the Stopper may interrupt the running reload; the Starter may start one (not in the step
// that interrupted one: it still sees the reload as running); the Reloader moves it on.
//
// Trace: "reload_started" {"id": gun ID, "rounds": magazine at the start} at each start, and
// "reload_finished" (see Reloader.h) when a reload completes.

#include <cstdint>
#include <span>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/ammo/Manager.h"
#include "kit/weapon_systems/input/Manager.h"
#include "kit/weapon_systems/reload/Reloader.h"
#include "kit/weapon_systems/reload/Starter.h"
#include "kit/weapon_systems/reload/Stopper.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

class Manager {
public:
    // The input manager is the hub's and outlives this manager; the animator and audio source
    // are the weapon space's.
    Manager(Input::Manager& inputManager, engine::Animator* animator,
            engine::AudioSource* audioSource);
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    virtual ~Manager() = default;

    // A reload is in progress, as of the end of the last step; blocks fire and aim.
    bool IsReloading() const { return _IsReloading; }
    // Scaled seconds of recovery after a partial reload or an interruption; fire is refused
    // while it is above 0.
    float IncrementalReloadInterruptionCountDown() const {
        return _IncrementalReloadInterruptionCountDown;
    }

    const Reloader& ReloaderProperty() const { return Reloader_; }
    const Starter& StarterProperty() const { return Starter_; }
    const Stopper& StopperProperty() const { return Stopper_; }

    // One reload step for the held gun: its magazine and the burst count are in/out values, the
    // reserve table is the ammunition manager's; conflicting states (switching, running) block
    // while true. A gun whose ammunition has no reserve in the table throws the kit's exception
    // before anything changes.
    virtual void Update(const Scripts::Weapon& weapon, std::int32_t& weaponAmmoCount,
                        std::int32_t& burstShotCount, bool isReloadInputDetected,
                        Ammo::Manager::TotalAmmoCountTable& totalAmmoCounts,
                        std::span<const bool> isConflictingStateTrue);

private:
    static std::int32_t& Reserve(const Scripts::Weapon& weapon,
                                 Ammo::Manager::TotalAmmoCountTable& totalAmmoCounts);

    bool _IsReloading = false;
    float _IncrementalReloadInterruptionCountDown = 0.0f;
    // The starter and stopper hold the reloader, so it is declared first.
    Reloader Reloader_;
    Starter Starter_;
    Stopper Stopper_;
};

}  // namespace Torvane::Utilities::WeaponSystems::Reload
