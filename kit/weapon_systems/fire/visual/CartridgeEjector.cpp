/*
 * Copies the cartridge template at the spawn's pose, schedules the copy's removal, then pushes it
 * once through its rigid body. No parent is passed, so the cartridge does not follow the gun once
 * it is out.
 */
#include "kit/weapon_systems/fire/visual/CartridgeEjector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Rigidbody.h"
#include "kit/general/console/Logger.h"

namespace Torvane::Utilities::WeaponSystems::Fire::Visual {

void CartridgeEjector::EjectCartridge(const engine::Ref<engine::Template>& cartridgePrefab,
                                      const engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                                      const glm::vec3& ejectionTrajectory, float ejectionForce,
                                      const glm::vec3& playerVelocity) const {
    const engine::Template* cartridge = cartridgePrefab.Get();
    if (cartridge == nullptr) {
        return;
    }
    engine::Transform& spawn = *ejectedCartridgeSpawn;
    const glm::quat rotation = spawn.GetRotation();
    const engine::Ref<engine::GameObject> copy =
        engine::Instantiate(*cartridge, spawn.GetPosition(), rotation);
    engine::GameObject* live = copy.Get();
    if (live == nullptr) {
        return;
    }
    // Scheduled before the body check, so a copy without a Rigidbody still goes away after its
    // lifetime.
    engine::Object::Destroy(live, CartridgeLifetime);

    // Normalizing a zero vector would give NaN, so a near-zero trajectory leaves only the player's
    // share. A trajectory of (0, 0, 2) counts as (0, 0, 1) before the spawn's rotation turns it.
    const glm::vec3 direction = glm::length(ejectionTrajectory) > 0.00001f
                                    ? rotation * glm::normalize(ejectionTrajectory)
                                    : glm::vec3(0.0f);
    auto* body = live->GetComponent<engine::Rigidbody>();
    if (body == nullptr) {
        General::Console::Logger::ThrowException(
            "The cartridge template named '" + cartridge->GetName() + "' has no Rigidbody.",
            "Add a Rigidbody to the CartridgePrefab of the weapon's EjectedCartridgeProperty.");
    }
    body->AddForce(direction * ejectionForce + playerVelocity * PlayerVelocityEffectMultiplier);
}

}  // namespace Torvane::Utilities::WeaponSystems::Fire::Visual
