#pragma once
// The output of one authorised shot: one ray per pellet, each with its own random spread, or one
// launched projectile per pellet. Ray hits push rigid bodies, damage the Health above a collider
// on the damage layer (13) and leave an impact effect that lasts ImpactLifeTime.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerSettings.h"
#include "kit/scripts/Weapon.h"

namespace Torvane::Utilities::WeaponSystems::Fire {

class FireHandler {
public:
    // Hit colliders on this layer take damage and show the blood splatter.
    static constexpr int DamageLayer = 13;

    // bloodSplatterImpact may be unset (no effect on damage hits).
    FireHandler(engine::Ref<engine::Template> bloodSplatterImpact,
                engine::LayerMask raycastIgnorableLayers);

    // Scaled seconds an impact effect lives.
    float ImpactLifeTime = 1.0f;
    engine::Ref<engine::Template> BloodSplatterImpact;
    engine::LayerMask RaycastIgnorableLayers;

    // Ray output: Crosshair::OnFire once, then OutputPerShot rays from the spawn's position along
    // its forward axis plus each pellet's offset, up to RayModeProperty.Range.
    void FireWeapon(const Scripts::Weapon& weapon, float aimingInterpolation, bool isMoving,
                    const engine::Transform& raySpawn) const;
    // Projectile output: OutputPerShot copies of ProjectileModeProperty.ProjectilePrefab at the
    // spawn's pose turned a quarter turn about their own x axis, each pushed along forward plus
    // its offset x LaunchForce. A template without a rigid body throws after its copy is made.
    void FireWeapon(const Scripts::Weapon& weapon, float aimingInterpolation, bool isMoving,
                    const engine::Transform& projectileSpawn,
                    const glm::vec3& weaponSpaceForward) const;

    // The spread amount: AimSpread when fully aimed (1 or more), else MovementSpread when moving
    // and HipSpread when still.
    static float GenerateSpreadVector(const Scripts::Weapon& weapon, float aimingInterpolation,
                                      bool isMoving);
    // An offset whose x, y and z are drawn in that order from engine::Random, each within
    // -spread .. spread.
    static glm::vec3 GenerateSpreadOffset(float spread);

private:
    void CastRay(const Scripts::Weapon& weapon, const glm::vec3& origin,
                 const glm::vec3& direction) const;
};

}  // namespace Torvane::Utilities::WeaponSystems::Fire
