#pragma once
// Blends the held gun's aim in and out over its AimingTransitionTime. The hub runs Update sixth
// in its frame, after switching. So far it keeps only its state and the shape of its step; the
// step itself has no effect yet.

#include <span>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/input/Manager.h"

namespace Torvane::Utilities::WeaponSystems::Aim {

class Manager {
public:
    // The input manager is the hub's and outlives this manager.
    Manager(engine::Animator* animator, Input::Manager& inputManager);
    virtual ~Manager() = default;

    // 0 not aimed .. 1 fully aimed.
    float CurrentAimingInterpolation() const { return CurrentAimingInterpolation_; }

    // One aim step; conflicting states (reloading, switching, running) block while true.
    virtual void Update(const Scripts::Weapon& weapon,
                        std::span<const bool> isConflictingStateTrue);

private:
    float CurrentAimingInterpolation_ = 0.0f;
    engine::Ref<engine::Animator> AnimatorProperty;
    Input::Manager* InputManager;
};

}  // namespace Torvane::Utilities::WeaponSystems::Aim
