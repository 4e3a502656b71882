#pragma once
// Reloads the held gun from the shared reserve of its ammunition: starts a reload on the reload
// input or an empty magazine, interrupts it, and moves rounds by the gun's reloading type. The
// hub runs Update every frame after the fire step and before the switch step. So far it keeps
// only its state and the shape of its step; the step itself has no effect yet.

#include <cstdint>
#include <span>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/ammo/Manager.h"
#include "kit/weapon_systems/input/Manager.h"

namespace Torvane::Utilities::WeaponSystems::Reload {

class Manager {
public:
    // The input manager is the hub's and outlives this manager.
    Manager(Input::Manager& inputManager, engine::Animator* animator,
            engine::AudioSource* audioSource);
    virtual ~Manager() = default;

    // A reload is in progress, as of the end of the last step; blocks fire and aim.
    bool IsReloading() const { return _IsReloading; }
    // Scaled seconds of recovery after a partial reload or an interruption; fire is refused
    // while it is above 0.
    float IncrementalReloadInterruptionCountDown() const {
        return _IncrementalReloadInterruptionCountDown;
    }

    // One reload step for the held gun: its magazine and the burst count are in/out values, the
    // reserve table is the ammunition manager's; conflicting states (switching, running) block
    // while true.
    virtual void Update(const Scripts::Weapon& weapon, std::int32_t& weaponAmmoCount,
                        std::int32_t& burstShotCount, bool isReloadInputDetected,
                        Ammo::Manager::TotalAmmoCountTable& totalAmmoCounts,
                        std::span<const bool> isConflictingStateTrue);

private:
    bool _IsReloading = false;
    float _IncrementalReloadInterruptionCountDown = 0.0f;
    Input::Manager* InputManager;
    engine::Ref<engine::Animator> AnimatorProperty;
    engine::Ref<engine::AudioSource> AudioSourceProperty;
};

}  // namespace Torvane::Utilities::WeaponSystems::Reload
