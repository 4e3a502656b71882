/*
 * Carries one frame of firing from countdown to bookkeeping. Update first runs the timers down,
 * then asks the authoriser, and returns early when no shot is due. An authorised shot goes through
 * the fire handler, the sound and the visuals, after which the burst count moves on and
 * AfterCalculation charges the gun's record. The burst count belongs to the caller during the
 * step: Update changes the reference it is given and leaves the stored member alone.
 */
#include "kit/weapon_systems/fire/Manager.h"

#include <utility>

#include "engine/core/TraceBus.h"
#include "framework/audio/SoundManager.h"
#include "kit/hooks/GameHook.h"
#include "kit/hooks/IngameUIHook.h"
#include "kit/weapon_systems/fire/NextShotCountDownHandler.h"

namespace Torvane::Utilities::WeaponSystems::Fire {

Manager::Manager(engine::Animator* animator, Input::Manager& inputManager,
                 engine::Ref<engine::Template> bloodSplatterImpact,
                 engine::LayerMask raycastIgnorableLayers)
    : InputManager_(&inputManager),
      FireManagerProperty_(std::move(bloodSplatterImpact), raycastIgnorableLayers),
      VisualManager_(animator) {}

// The weaponIndex must lie inside the array and belong to the weapon passed with it. For
// ShotsPerBurst 3 and a starting count of 3, the triggered shot leaves 2, the next leaves 1, and
// the third puts it back to 3, where a new trigger is needed.
void Manager::Update(const Scripts::Weapon& weapon, int weaponIndex,
                     WeaponRuntimeHandler::Array& weaponRuntimeHandlers,
                     std::int32_t& burstShotCount, std::span<const bool> isConflictingStateTrue,
                     std::span<const float> conflictingCountDowns, float aimingInterpolation,
                     bool isMoving, const engine::Ref<engine::Transform>& cameraRaySpawn,
                     const engine::Ref<engine::Transform>& barrelFlashSpawn,
                     const engine::Ref<engine::Transform>& projectileSpawn,
                     const engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                     const engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                     const glm::vec3& weaponSpaceForward, const glm::vec3& playerVelocity) {
    // Runs before the authoriser, so a countdown that ends in this frame can already let a shot
    // through.
    NextShotCountDownHandler::Update(weaponRuntimeHandlers);
    // Has to precede CreateVisuals, which receives the same animation parameter, or the clearing
    // would undo what the new shot sets.
    VisualManager_.Update(weapon.FireAnimationParameterName);

    const auto index = static_cast<std::size_t>(weaponIndex);
    {
        // This reference ends with the block; the record is looked up again after the shot,
        // because hooks and hit listeners run in between.
        const WeaponRuntimeHandler& handler = weaponRuntimeHandlers[index];
        if (!AuthoriserProperty_.IsFireAuthorised(
                static_cast<std::int32_t>(weapon.FiringTypeProperty), InputManager_->IsFireDetected,
                InputManager_->IsAutoFireDetected, burstShotCount, weapon.ShotsPerBurst,
                handler.NextShotCountDown, static_cast<float>(handler.WeaponAmmoCount),
                static_cast<float>(weapon.AmmoLossPerShot), isConflictingStateTrue,
                conflictingCountDowns)) {
            return;
        }
    }

    // Only the spawn for the chosen output type is dereferenced, so that one must be set.
    if (weapon.OutputTypeProperty == Scripts::Weapon::OutputType::Ray) {
        FireManagerProperty_.FireWeapon(weapon, aimingInterpolation, isMoving, *cameraRaySpawn);
    } else {
        FireManagerProperty_.FireWeapon(weapon, aimingInterpolation, isMoving, *projectileSpawn,
                                        weaponSpaceForward);
    }

    // A gun without its flash point's source or clip fires silently.
    if (const engine::AudioSource* source = barrelFlashAudioSource.Get()) {
        if (const std::shared_ptr<engine::AudioClip>& clip = source->GetClip()) {
            SoundManager::Instance().PlaySound(clip, false, nullptr);
        }
    }

    const Scripts::Weapon::EjectedCartridge& cartridge = weapon.EjectedCartridgeProperty;
    VisualManager_.CreateVisuals(weapon.FireAnimationParameterName, weapon.BarrelFlashPrefab,
                                 barrelFlashSpawn, cartridge.CartridgePrefab, ejectedCartridgeSpawn,
                                 cartridge.EjectionTrajectory, cartridge.EjectionForce,
                                 playerVelocity);

    // The shot at count 1 ends the burst; the counts above it fire by themselves (see the
    // authoriser), so one trigger gives ShotsPerBurst shots.
    burstShotCount = burstShotCount - 1 < 1 ? weapon.ShotsPerBurst : burstShotCount - 1;

    AfterCalculation(weapon, weaponRuntimeHandlers[index]);
}

void Manager::AfterCalculation(const Scripts::Weapon& weapon, WeaponRuntimeHandler& handler) {
    // Assigned and not added, so time left over from the last countdown is not carried on: 10
    // shots per second gives 0.1.
    handler.NextShotCountDown = 1.0f / weapon.ShotsPerSecond;
    handler.WeaponAmmoCount -= weapon.AmmoLossPerShot;
    // Copied before any listener runs, so the trace and the HUD report the same number.
    const std::int32_t rounds = handler.WeaponAmmoCount;
    // Built only for a listener: a shot allocates no trace fields of its own otherwise.
    if (engine::TraceBus::HasListeners()) {
        engine::TraceBus::Emit("shot", {{"id", weapon.ID}, {"rounds", rounds}});
    }
    if (IngameUIHook* ui = FindGameHook<IngameUIHook>()) {
        ui->UpdateAmmo(rounds);
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Fire
