#include "kit/weapon_systems/fire/Manager.h"

#include <utility>

namespace Torvane::Utilities::WeaponSystems::Fire {

Manager::Manager(engine::Animator* animator, Input::Manager& inputManager,
                 engine::Ref<engine::Template> bloodSplatterImpact,
                 engine::LayerMask raycastIgnorableLayers)
    : AnimatorProperty(animator),
      InputManager_(&inputManager),
      BloodSplatterImpact(std::move(bloodSplatterImpact)),
      RaycastIgnorableLayers(raycastIgnorableLayers) {}

void Manager::Update(const Scripts::Weapon& /*weapon*/, int /*weaponIndex*/,
                     WeaponRuntimeHandler::Array& /*weaponRuntimeHandlers*/,
                     std::int32_t& /*burstShotCount*/,
                     std::span<const bool> /*isConflictingStateTrue*/,
                     std::span<const float> /*conflictingCountDowns*/,
                     float /*aimingInterpolation*/, bool /*isMoving*/,
                     const engine::Ref<engine::Transform>& /*cameraRaySpawn*/,
                     const engine::Ref<engine::Transform>& /*barrelFlashSpawn*/,
                     const engine::Ref<engine::Transform>& /*projectileSpawn*/,
                     const engine::Ref<engine::Transform>& /*ejectedCartridgeSpawn*/,
                     const engine::Ref<engine::AudioSource>& /*barrelFlashAudioSource*/,
                     const glm::vec3& /*weaponSpaceForward*/, const glm::vec3& /*playerVelocity*/) {
}

}  // namespace Torvane::Utilities::WeaponSystems::Fire
