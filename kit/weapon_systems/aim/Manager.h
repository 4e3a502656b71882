#pragma once
// Blends the held gun's aim in and out over its AimingTransitionTime. The hub runs Update sixth
// in its frame, after switching, so the fire step of a frame reads the blend the previous frame
// left.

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

    // One aim step: aiming holds while the aim flag is set and no conflicting state (reloading,
    // switching, running) is true; the animator's aim bool follows it, and the blend moves
    // towards it by the scaled delta time / AimingTransitionTime, clamped to 0 .. 1.
    virtual void Update(const Scripts::Weapon& weapon,
                        std::span<const bool> isConflictingStateTrue);

private:
    float CurrentAimingInterpolation_ = 0.0f;
    engine::Ref<engine::Animator> AnimatorProperty;
    Input::Manager* InputManager;
};

}  // namespace Torvane::Utilities::WeaponSystems::Aim
