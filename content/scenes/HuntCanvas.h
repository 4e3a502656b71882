#pragma once
// The hunt's on-screen controls, a plain screen-space canvas in the hunting field until the in-game
// HUD takes their place. Each button is bound to the weapon component's commands as scene data
// would bind it:
//
//   HuntCanvas (Canvas)
//     Fire    bottom right: pointer down -> Fire, pointer up -> StopFire (held for automatic fire)
//     Aim     above it: click -> SetAim (toggles the aim)
//     Reload  bottom left: pointer down -> Reload, pointer up -> EndReload
//
// A touch that starts on a button is over UI, so the touch look leaves the view alone meanwhile.

namespace Torvane::Scripts {
class WeaponSystems;
}

namespace content {

void BuildHuntCanvas(Torvane::Scripts::WeaponSystems& weapons);

}  // namespace content
