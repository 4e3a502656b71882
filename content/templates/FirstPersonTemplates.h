#pragma once
// The first-person side of the guns: one model template per catalogue gun ("FP_Glock", ...), the
// effects their shots spawn, and the animator controllers the kit's weapon assets name.
//
// A model sits wholly on the "FirstPerson" layer and carries no collider. Its spawn points are
// children of its "Body": "[Flash]" (with the audio source the fire sound plays on), "[Pro]" and
// "[Cart]", so a gun's paths read "FP_Glock/Body/[Flash]". Its root holds the model's animator
// (triggers and clips "Fire" and "Reload") and a WeaponAnimationHelper pointing at it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace content {

// Template names of the effects.
inline constexpr std::string_view kImpactTemplate = "FX_Impact";
inline constexpr std::string_view kBloodSplatterTemplate = "FX_BloodSplatter";
inline constexpr std::string_view kBarrelFlashTemplate = "FX_BarrelFlash";
inline constexpr std::string_view kCartridgeTemplate = "FP_Cartridge";
inline constexpr std::string_view kProjectileTemplate = "FP_Projectile";

// The weapon-space controller every gun shares: bools "Firing", "Aiming", "Reloading",
// "Switching", "Running", "Walking", "Jumping" and floats "Mouse X", "Mouse Y".
inline constexpr std::string_view kWeaponSpaceController = "WeaponSpace";

// "FP_" + the catalogue gun's class name.
std::string FirstPersonModelName(std::string_view gunClass);

// Registers (or replaces) the models and effects in the current runtime's resources.
void RegisterFirstPersonTemplates();

// A controller content provides, by name; nullptr for a name it does not know. The controllers
// are built once and shared; animators never change them.
std::shared_ptr<engine::AnimatorController> FindAnimatorController(std::string_view name);

}  // namespace content
