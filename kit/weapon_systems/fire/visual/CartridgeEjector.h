#pragma once
// The spent cartridge of a shot: a free copy of the gun's cartridge template at the ejection
// point, thrown along the point's ejection direction and carried along by the player's own
// velocity, gone after CartridgeLifetime.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace Torvane::Utilities::WeaponSystems::Fire::Visual {

class CartridgeEjector {
public:
    // Scaled seconds a cartridge lives.
    float CartridgeLifetime = 2.0f;
    // How much of the player's velocity the cartridge takes on.
    float PlayerVelocityEffectMultiplier = 3.0f;

    // Nothing for an unset template. The force is the unit ejectionTrajectory (in the spawn's
    // frame; zero when no longer than 0.00001) x ejectionForce + playerVelocity x the multiplier.
    // A missing spawn raises NullReferenceError; a template without a rigid body throws after
    // its copy is made.
    void EjectCartridge(const engine::Ref<engine::Template>& cartridgePrefab,
                        const engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                        const glm::vec3& ejectionTrajectory, float ejectionForce,
                        const glm::vec3& playerVelocity) const;
};

}  // namespace Torvane::Utilities::WeaponSystems::Fire::Visual
