#pragma once
// The home scene's gun models and the shop's gun cases, one of each per catalogue gun, under the
// names the weapon records give them ("Weapon_Glock", "Case_Glock").
//
// A showcase model rests at its container's origin, muzzle along +z, its metric shape scaled up
// to fill a 3 x 1.2 unit side view. Its root holds the animator, whose controller has the triggers
// "IDLE", "FIRE" and "RELOAD" and the clips "Fire" and "Reload" with the gun's timing, and the
// WeaponAudio whose sounds the clips' events play ("<class>_fire", "<class>_reload_out", ... in
// lower case). Its parts (magazine, slide or bolt, barrel; a throwable's pin) carry trigger box
// colliders on the "WeaponSimulation" layer; the rest of the gun has no collider, so a tap on it
// fires.
//
// A case model is a box whose hinged "Lid" turns about its local x axis from open (0, 0, 0),
// standing behind the box, to shut (90, 0, 0), lying on it; the gun's shape lies inside, without
// the showcase's animator, sounds or colliders. Its front faces local +z; sizes are metres.

#include <string>
#include <string_view>

namespace content {

// "Weapon_" and "Case_" + the catalogue gun's class name.
std::string ShowcaseModelName(std::string_view gunClass);
std::string CaseModelName(std::string_view gunClass);

// Registers (or replaces) the models and cases in the current runtime's resources.
void RegisterShowcaseTemplates();

}  // namespace content
