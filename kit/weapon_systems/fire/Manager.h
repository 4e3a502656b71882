#pragma once
// Fires the held gun: authorises a shot, casts its rays or launches its projectiles, plays its
// visuals and does the after-shot bookkeeping. The hub runs Update third in its frame, after the
// selection and input steps and before reload.

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerSettings.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/WeaponRuntimeHandler.h"
#include "kit/weapon_systems/fire/Authoriser.h"
#include "kit/weapon_systems/fire/FireHandler.h"
#include "kit/weapon_systems/fire/visual/Manager.h"
#include "kit/weapon_systems/input/Manager.h"

namespace Torvane::Utilities::WeaponSystems::Fire {

class Manager {
public:
    // The input manager is the hub's and outlives this manager.
    Manager(engine::Animator* animator, Input::Manager& inputManager,
            engine::Ref<engine::Template> bloodSplatterImpact,
            engine::LayerMask raycastIgnorableLayers);
    virtual ~Manager() = default;

    // Shots still owed by the current burst; the hub hands it to the fire, reload and switch
    // steps as an in/out value and writes it back here.
    std::int32_t BurstShotCount() const { return BurstShotCount_; }
    void SetBurstShotCount(std::int32_t value) { BurstShotCount_ = value; }
    Input::Manager& InputManager() const { return *InputManager_; }
    const Fire::Authoriser& AuthoriserProperty() const { return AuthoriserProperty_; }
    const FireHandler& FireManagerProperty() const { return FireManagerProperty_; }
    const Visual::Manager& VisualManager() const { return VisualManager_; }

    // One fire step for the held gun at weaponIndex. Conflicting states block while true
    // (reloading, switching, running); conflicting countdowns block while above 0 (running
    // recovery, incremental-reload interruption), in scaled seconds. aimingInterpolation is 0
    // (hip) to 1 (aimed); the directions and velocity are in world space. In order: every gun's
    // rate countdown runs down, the fire bool clears, and an authorised shot goes out (rays or
    // projectiles, sound, visuals, burst count, AfterCalculation). An exception thrown before
    // AfterCalculation leaves the magazine and the countdown as they were.
    virtual void Update(const Scripts::Weapon& weapon, int weaponIndex,
                        WeaponRuntimeHandler::Array& weaponRuntimeHandlers,
                        std::int32_t& burstShotCount, std::span<const bool> isConflictingStateTrue,
                        std::span<const float> conflictingCountDowns, float aimingInterpolation,
                        bool isMoving, const engine::Ref<engine::Transform>& cameraRaySpawn,
                        const engine::Ref<engine::Transform>& barrelFlashSpawn,
                        const engine::Ref<engine::Transform>& projectileSpawn,
                        const engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                        const engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                        const glm::vec3& weaponSpaceForward, const glm::vec3& playerVelocity);

    // After a shot: the countdown restarts at 1 / ShotsPerSecond, the magazine loses
    // AmmoLossPerShot, the trace hears "shot" and the game's HUD the new count.
    static void AfterCalculation(const Scripts::Weapon& weapon, WeaponRuntimeHandler& handler);

private:
    std::int32_t BurstShotCount_ = 0;
    Input::Manager* InputManager_;
    Fire::Authoriser AuthoriserProperty_;
    FireHandler FireManagerProperty_;
    Visual::Manager VisualManager_;
};

}  // namespace Torvane::Utilities::WeaponSystems::Fire
