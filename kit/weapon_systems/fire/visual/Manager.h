#pragma once
// The visible side of a shot: the animator's fire bool (true only in the frames in which a shot
// went out), the barrel flash and the ejected cartridge.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "kit/weapon_systems/fire/visual/BarrelFlashManager.h"
#include "kit/weapon_systems/fire/visual/CartridgeEjector.h"

namespace Torvane::Utilities::WeaponSystems::Fire::Visual {

class Manager {
public:
    explicit Manager(engine::Animator* animator);

    engine::Ref<engine::Animator> AnimatorProperty;
    BarrelFlashManager BarrelFlashManagerProperty;
    CartridgeEjector CartridgeEjectorProperty;

    // Every fire step: clears the fire bool set by the last shot.
    void Update(std::string_view fireAnimationParameterName) const;
    // One shot: sets the fire bool, then the flash, then the cartridge.
    void CreateVisuals(std::string_view fireAnimationParameterName,
                       const engine::Ref<engine::Template>& barrelFlashPrefab,
                       const engine::Ref<engine::Transform>& barrelFlashSpawn,
                       const engine::Ref<engine::Template>& cartridgePrefab,
                       const engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                       const glm::vec3& ejectionTrajectory, float ejectionForce,
                       const glm::vec3& playerVelocity) const;
};

}  // namespace Torvane::Utilities::WeaponSystems::Fire::Visual
