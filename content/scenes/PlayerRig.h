#pragma once
// The first-person player every hunt shares, built into "EnvironmentScene": the character
// controller standing on the floor at the player's feet (kPlayerFeet in HuntScenes.h, facing +z)
// with the player controller, whose touch look turns the body (yaw, 120 degrees either way) and
// the camera (pitch, 70 degrees up, 15 down), the main camera at eye height (the ray spawn of
// every shot), and under the camera the weapon-space offset carrying the weapon kit's component,
// with the weapon space (animator and audio source) under which the held gun's model is loaded.
//
//   Player (layer "Ignore Raycast"; CharacterController, AudioSource,
//           Torvane.Scripts.Player.PlayerController)
//     Main Camera (Camera, tag "MainCamera")
//       WeaponSpaceOffset (Torvane.Scripts.WeaponSystems)
//         WeaponSpace (Animator, AudioSource)

#include <memory>

namespace Torvane::Scripts {
class WeaponCollection;
class WeaponSystems;
}  // namespace Torvane::Scripts

namespace content {

// Builds the rig in the scene being built and gives its weapon component, whose hub is made when
// the scene wakes.
Torvane::Scripts::WeaponSystems& BuildPlayerRig(
    std::shared_ptr<Torvane::Scripts::WeaponCollection> collection);

}  // namespace content
