#pragma once
// The sample level's screen-space canvas: the kit's player HUD with the weapon buttons, the
// objective line, and the pause, death, fail and success menus, each bound as scene data would
// bind it. Children are listed as they are drawn and hit, each over the ones before it (canvas
// units of the 1080 x 1920 reference canvas):
//
//   LevelCanvas (Canvas; PlayerHUD, PauseMenu, DeathMenu, FailMenu, SuccessMenu,
//                ApplicationStateEvents)
//     HUD             the HUD root, hidden for good once the game has ended:
//       LowHealth, Damage   full-screen overlays; take no touches
//       Crosshair, AmmoIcon, WeaponAmmo, TotalAmmo, Health
//       Objective     (ObjectiveDisplay) Background, Text; top middle
//       Fire          bottom right: pointer down -> WeaponSystems::Fire, up -> StopFire
//       Aim           above it: click -> SetAim
//       Reload        bottom left: pointer down -> Reload, up -> EndReload
//       Pause         top right -> PauseMenu::PauseGame
//     DeathMenu       hidden: Message ("Respawning in"), Time, Respawn -> PlayerDeath::DisableDeath
//     PauseMenu       hidden, full-screen: Resume -> ResumeGame, Restart -> RestartScene,
//                     Menu -> ChangeScene("SampleMenuScene")
//     FailMenu, SuccessMenu   hidden, full-screen: Title, Stats (GameplayDataDisplay: Time,
//                     Kills, Deaths), Restart -> RestartScene, Menu -> ChangeScene
//                     ("SampleMenuScene")

namespace Torvane::Scripts {
class Health;
class WeaponSystems;
namespace Player {
class PlayerDeath;
class PlayerHUD;
}  // namespace Player
namespace UI {
class FailMenu;
class ObjectiveDisplay;
class SuccessMenu;
}  // namespace UI
}  // namespace Torvane::Scripts

namespace content {

// What the rest of the level binds to the canvas.
struct SampleLevelMenus {
    Torvane::Scripts::Player::PlayerHUD* hud = nullptr;
    Torvane::Scripts::UI::ObjectiveDisplay* objective = nullptr;
    Torvane::Scripts::UI::FailMenu* fail = nullptr;
    Torvane::Scripts::UI::SuccessMenu* success = nullptr;
};

// Builds the canvas in the scene being built, for that player.
SampleLevelMenus BuildSampleLevelCanvas(Torvane::Scripts::WeaponSystems& weapons,
                                        Torvane::Scripts::Health& health,
                                        Torvane::Scripts::Player::PlayerDeath& death);

}  // namespace content
