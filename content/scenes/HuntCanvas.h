#pragma once
// The hunt's HUD, a screen-space canvas in the hunting field with the in-game UI manager, the
// crosshair, the in-game settings panel, the time-attack group and the end panel, each bound as
// scene data would bind it. The weapon buttons call the player's weapon component. Children are
// listed as they are drawn and hit, each over the ones before it (layout in canvas units of the
// 1080 x 1920 reference canvas; HuntPanels.h builds the groups and panels):
//
//   HuntCanvas (Canvas, IngameUIManger)
//     Scope         the sniper scope overlay, hidden; takes no touches
//     Crosshair     (Crosshair) Top, Down, Left, Right; no touches
//     Freeze, Bonus, Frenzy   each effect's banner holder, hidden, with its Banner inside (anchored
//                   y 150, above the canvas, until it slides in to 0 along the top strip)
//     TimeAttack    (UITimeAttack) the time-attack group: FreezeScreen, Clock, PauseClock, Timer,
//                   Duck, Kills, Countdown; no touches
//     Survive       the survive group
//     Money, Ammo   the hunt's coins (top left) and "{rounds}/{magazine}" (bottom middle)
//     Fire          bottom right: pointer down -> Fire, pointer up -> StopFire (held: automatic)
//     Aim           above it: click -> SetAim (toggles the aim)
//     Reload        bottom left: pointer down -> Reload, pointer up -> EndReload
//     Pause         top right, under the banners -> OnClick_BtnPause
//     EndGame       (UIScreenEndGame) a board above the middle, clear of every button, hidden:
//                   Kills, Coins, Home -> OnClicked_BtnHome, Replay -> OnClicked_BtnReplay
//     PausePanel    hidden, full-screen, takes every touch: Resume -> OnClick_BtnResume,
//                   Settings -> OnClick_BtnSetting, Home -> OnClick_BtnHome
//     SettingsPanel (UISettingIngame) full-screen, hidden by its canvas group: Music, Sound
//                   (sliders 0 to 1), Haptic (toggle), Close -> Hide
//
// A touch that starts on a button is over UI, so the touch look leaves the view alone meanwhile.

#include <string_view>

namespace Torvane::Scripts {
class WeaponSystems;
}

namespace content {

// Slash paths of the widgets that scripts press and that other scenes bind.
inline constexpr std::string_view kHuntFirePath = "HuntCanvas/Fire";
inline constexpr std::string_view kHuntKillLabelPath = "HuntCanvas/TimeAttack/Kills";
inline constexpr std::string_view kHuntEndHomePath = "HuntCanvas/EndGame/Home";
inline constexpr std::string_view kHuntEndReplayPath = "HuntCanvas/EndGame/Replay";

void BuildHuntCanvas(Torvane::Scripts::WeaponSystems& weapons);

}  // namespace content
