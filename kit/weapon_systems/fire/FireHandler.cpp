/*
 * Sends out the pellets of one shot, either as rays that act at once or as launched rigid bodies.
 * Both FireWeapon overloads choose the spread amount once per shot and draw a new offset for each
 * pellet. The ray form hands each direction to CastRay, which applies force, damage and the impact
 * effect; the projectile form only creates and pushes its copies. Created objects are held by
 * reference and looked up again before use, since their callbacks may already have destroyed them.
 */
#include "kit/weapon_systems/fire/FireHandler.h"

#include <cmath>
#include <optional>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/general/console/Logger.h"
#include "kit/hooks/CrosshairHook.h"
#include "kit/hooks/GameHook.h"
#include "kit/scripts/Health.h"

namespace Torvane::Utilities::WeaponSystems::Fire {

namespace {

// The rotation whose forward axis is `forward`, its up as close to world up as it can be.
glm::quat LookRotation(const glm::vec3& forward) {
    // A vector this short gives no usable direction, and normalising it would divide by almost
    // zero, so the identity rotation is returned.
    if (glm::length(forward) < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = glm::normalize(forward);
    // For forward (0, 0, 1) this gives right (1, 0, 0), and the second cross product gives up (0,
    // 1, 0), which together are the identity rotation.
    glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f);
    if (glm::length(right) < 1e-6f) {
        // Straight up or down: any right axis serves.
        right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), f);
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, up, f));
}

}  // namespace

FireHandler::FireHandler(engine::Ref<engine::Template> bloodSplatterImpact,
                         engine::LayerMask raycastIgnorableLayers)
    : BloodSplatterImpact(std::move(bloodSplatterImpact)),
      RaycastIgnorableLayers(raycastIgnorableLayers) {}

float FireHandler::GenerateSpreadVector(const Scripts::Weapon& weapon, float aimingInterpolation,
                                        bool isMoving) {
    // The amounts are not blended: at 0.99 the gun still has its full hip or movement spread.
    if (aimingInterpolation >= 1.0f) {
        return weapon.AimSpread;
    }
    return isMoving ? weapon.MovementSpread : weapon.HipSpread;
}

glm::vec3 FireHandler::GenerateSpreadOffset(float spread) {
    // Separate statements: the draws must come in x, y, z order, which the order of evaluation
    // of constructor arguments would not promise.
    const float x = engine::Random::Range(-spread, spread);
    const float y = engine::Random::Range(-spread, spread);
    const float z = engine::Random::Range(-spread, spread);
    return {x, y, z};
}

void FireHandler::FireWeapon(const Scripts::Weapon& weapon, float aimingInterpolation,
                             bool isMoving, const engine::Transform& raySpawn) const {
    // Read before any hook or hit runs: their listeners may move or destroy the spawn.
    const glm::vec3 origin = raySpawn.GetPosition();
    const glm::vec3 forward = raySpawn.Forward();

    if (CrosshairHook* crosshair = FindGameHook<CrosshairHook>()) {
        crosshair->OnFire();
    }
    const float spread = GenerateSpreadVector(weapon, aimingInterpolation, isMoving);
    for (std::int32_t pellet = 0; pellet < weapon.OutputPerShot; ++pellet) {
        // The offset is added to the axis and is not an angle: with a spread of 0.1, forward (0,
        // 0, 1) can become (0.1, -0.1, 1.1) at the extreme.
        CastRay(weapon, origin, forward + GenerateSpreadOffset(spread));
    }
}

void FireHandler::CastRay(const Scripts::Weapon& weapon, const glm::vec3& origin,
                          const glm::vec3& direction) const {
    // The mask is inverted because the field names the layers to pass through, while the ray call
    // takes the layers to hit.
    const std::optional<engine::RaycastHit> hit = engine::Physics::Get().Raycast(
        origin, direction, weapon.RayModeProperty.Range, ~RaycastIgnorableLayers);
    if (!hit) {
        return;
    }
    // The push goes against the surface normal, so it points into the surface whatever the angle
    // of the shot.
    if (engine::Rigidbody* body = hit->rigidbody.Get()) {
        body->AddForce(-hit->normal * weapon.RayModeProperty.ImpactForce);
    }

    // The gun's own effect is only the starting choice. A hit on the damage layer replaces it even
    // when no Health is found, and an unset replacement then means no effect.
    const engine::Template* impact = weapon.RayModeProperty.ImpactPrefab.Get();
    engine::Collider* collider = hit->collider.Get();
    if (collider != nullptr && collider->GetGameObject()->GetLayer() == DamageLayer) {
        if (auto* health = collider->GetGameObject()->GetComponentInParent<Scripts::Health>()) {
            // The damage of a shot is divided among its pellets: 80 over 8 gives 10 for each one
            // that hits. OutputPerShot is at least 1 here, since otherwise the pellet loop would
            // not have called CastRay.
            health->InflictDamage(weapon.DamagePerShot / static_cast<float>(weapon.OutputPerShot),
                                  collider);
        }
        impact = BloodSplatterImpact.Get();
    }
    if (impact == nullptr) {
        return;
    }
    const engine::Ref<engine::GameObject> effect =
        engine::Instantiate(*impact, hit->point, LookRotation(hit->normal));
    // Its own creation callbacks may have destroyed it already.
    if (engine::GameObject* live = effect.Get()) {
        engine::Object::Destroy(live, ImpactLifeTime);
    }
}

void FireHandler::FireWeapon(const Scripts::Weapon& weapon, float aimingInterpolation,
                             bool isMoving, const engine::Transform& projectileSpawn,
                             const glm::vec3& weaponSpaceForward) const {
    // Read once: a copy's creation callbacks may move or destroy the spawn.
    const glm::vec3 position = projectileSpawn.GetPosition();
    const glm::quat rotation = projectileSpawn.GetRotation();
    const float spread = GenerateSpreadVector(weapon, aimingInterpolation, isMoving);
    for (std::int32_t pellet = 0; pellet < weapon.OutputPerShot; ++pellet) {
        // Drawn before the template is checked, so a gun without a projectile still takes three
        // random numbers per pellet.
        const glm::vec3 offset = GenerateSpreadOffset(spread);
        const engine::Template* projectile = weapon.ProjectileModeProperty.ProjectilePrefab.Get();
        if (projectile == nullptr) {
            continue;
        }
        const engine::Ref<engine::GameObject> copy =
            engine::Instantiate(*projectile, position, rotation);
        engine::GameObject* live = copy.Get();
        if (live == nullptr) {
            continue;
        }
        // The turn changes only the copy's pose; the push below is built from weaponSpaceForward
        // and not from the turned axes.
        live->GetTransform()->Rotate(glm::vec3(90.0f, 0.0f, 0.0f), engine::Space::Self);
        auto* body = live->GetComponent<engine::Rigidbody>();
        if (body == nullptr) {
            General::Console::Logger::ThrowException(
                "The projectile template named '" + projectile->GetName() + "' has no Rigidbody.",
                "Add a Rigidbody to the ProjectilePrefab of the weapon.", &weapon);
        }
        // The sum is not normalised, so the length of weaponSpaceForward and the offset also
        // affect the strength of the push.
        body->AddForce((offset + weaponSpaceForward) * weapon.ProjectileModeProperty.LaunchForce);
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Fire
