#pragma once
// The first-person player every hunt shares, built into "EnvironmentScene": the character
// controller at the player's feet, the main camera at eye height (the ray spawn of every shot),
// and under the camera the weapon-space offset carrying the weapon kit's component, with the weapon
// space (animator and audio source) under which the held gun's model is loaded.
//
//   Player (CharacterController)
//     Main Camera (Camera, tag "MainCamera")
//       WeaponSpaceOffset (Torvane.Scripts.WeaponSystems)
//         WeaponSpace (Animator, AudioSource)

#include <memory>

namespace Torvane::Scripts {
class WeaponCollection;
}

namespace content {

// Builds the rig in the scene being built; the component's hub is made when the scene wakes.
void BuildPlayerRig(std::shared_ptr<Torvane::Scripts::WeaponCollection> collection);

}  // namespace content
