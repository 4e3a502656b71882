#pragma once
// One gun of the first-person kit: its model, sounds, animator parameter names, spawn-point paths,
// firing, ammunition and timings. Linked to the game's own record of the gun (WeaponSO) only by
// ID. Configuration asset: authored in assets/kit_weapons.json, read-only while the game runs,
// shared by reference (std::make_shared). Defaults are those of a fresh, unedited asset.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/data/CustomScriptableObject.h"
#include "kit/scripts/Ammo.h"

namespace Torvane::Scripts {

class Weapon final : public CustomScriptableObject {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Weapon")

    enum class OutputType : std::int32_t { Ray = 0, Projectile = 1 };
    enum class FiringType : std::int32_t { SemiAutomatic = 0, Automatic = 1 };
    enum class ReloadingType : std::int32_t { Full = 0, Partial = 1, PartialRepeat = 2 };

    struct RayMode {
        // Spawned where a ray hits a surface that takes no damage; may be unset.
        engine::Ref<engine::Template> ImpactPrefab;
        // World units.
        float Range = 100.0f;
        // Pushed into a hit rigid body.
        float ImpactForce = 100.0f;
    };
    struct ProjectileMode {
        // Launched by a shot; must carry a rigid body.
        engine::Ref<engine::Template> ProjectilePrefab;
        float LaunchForce = 100.0f;
    };
    struct EjectedCartridge {
        // Must carry a rigid body; may be unset.
        engine::Ref<engine::Template> CartridgePrefab;
        // In the ejection point's own frame; only the direction counts.
        glm::vec3 EjectionTrajectory{1.0f, 0.0f, 0.0f};
        float EjectionForce = 5.0f;
    };

    // Named "New Weapon", as a fresh asset is.
    Weapon();

    // The id of the game's record of the same gun.
    std::int32_t ID = 0;
    // The visible model, instantiated under the weapon space when the gun is loaded.
    engine::Ref<engine::Template> WeaponPrefab;
    // Spawned at the barrel-flash point on each shot; may be unset.
    engine::Ref<engine::Template> BarrelFlashPrefab;
    bool IsPositionOffset = false;
    // Added to the weapon-space offset's original local position while this gun is held.
    glm::vec3 PositionOffset{0.0f};
    // Resource name of the crosshair sprite, and its tint.
    std::string CrosshairSprite;
    glm::vec4 CrosshairColour{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<engine::AudioClip> FireAudio;
    std::shared_ptr<engine::AudioClip> ReloadAudio;
    std::shared_ptr<engine::AudioClip> SwitchInAudio;
    std::shared_ptr<engine::AudioClip> SwitchOutAudio;
    // Given to the weapon-space animator while this gun is held.
    std::shared_ptr<engine::AnimatorController> WeaponAnimatorController;
    // Animator parameter names (bools, the two mouse ones floats). The reload one is spelt so.
    std::string FireAnimationParameterName = "Firing";
    std::string ReloadAniamtionParameterName = "Reloading";
    std::string SwitchAnimationParameterName = "Switching";
    std::string AimAnimationParameterName = "Aiming";
    std::string RunAnimationParameterName = "Running";
    std::string WalkAnimationParameterName = "Walking";
    std::string JumpAnimationParameterName = "Jumping";
    std::string MouseXAnimationParameterName = "Mouse X";
    std::string MouseYAnimationParameterName = "Mouse Y";
    // Scene paths (name or slash path) of the spawn points inside the instantiated model.
    std::string BarrelFlashSpawnDirectory;
    std::string ProjectileSpawnDirectory;
    std::string CartridgeSpawnDirectory;
    OutputType OutputTypeProperty = OutputType::Ray;
    FiringType FiringTypeProperty = FiringType::SemiAutomatic;
    std::int32_t ShotsPerBurst = 1;
    // Highest rate of fire; the delay after a shot is its reciprocal in seconds.
    float ShotsPerSecond = 10.0f;
    // Rays or projectiles side by side per shot (pellets).
    std::int32_t OutputPerShot = 1;
    // Hit points of one shot, divided evenly over its rays.
    float DamagePerShot = 20.0f;
    // Largest random offset per axis added to the unit aiming direction: fully aimed, not aimed
    // and still, not aimed and moving.
    float AimSpread = 0.01f;
    float HipSpread = 0.1f;
    float MovementSpread = 0.15f;
    // Required: its name keys the shared reserve.
    std::shared_ptr<Ammo> AmmoProperty;
    // Rounds.
    std::int32_t Capacity = 10;
    std::int32_t AmmoLossPerShot = 1;
    ReloadingType ReloadingTypeProperty = ReloadingType::Full;
    std::int32_t AmmoAddedPerReload = 1;
    // Seconds.
    float AimingTransitionTime = 0.25f;
    float ReloadingTime = 1.0f;
    float SwitchingTime = 1.0f;
    float RunningRecoveryTime = 0.25f;
    float IncrementalReloadRecoveryTime = 0.25f;
    RayMode RayModeProperty;
    ProjectileMode ProjectileModeProperty;
    EjectedCartridge EjectedCartridgeProperty;

    // The layer first-person models must sit on. Not authored: every asset holds "FirstPerson".
    const std::string& GetFirstPersonLayerName() const { return FirstPersonLayerName_; }
    void SetFirstPersonLayerName(std::string name) { FirstPersonLayerName_ = std::move(name); }

    // The model, or one of its active descendants, carries a collider (first-person models must
    // not collide). False without a model.
    bool IsDecollideWeaponPrefabNeeded() const;
    // The model or one of its active descendants sits on another layer than the one named by
    // GetFirstPersonLayerName(). False without a model.
    bool IsRelayerWeaponPrefabNeeded() const;

private:
    std::string FirstPersonLayerName_ = "FirstPerson";
};

}  // namespace Torvane::Scripts
