#pragma once
// The hunt's HUD, a screen-space canvas in the hunting field with the in-game UI manager, the
// crosshair, the in-game settings panel, the time-attack group and the end panel, each bound as
// scene data would bind it. The weapon buttons call the player's weapon component:
//
//   HuntCanvas (Canvas, IngameUIManger)
//     Fire          bottom right: pointer down -> Fire, pointer up -> StopFire (held: automatic)
//     Aim           above it: click -> SetAim (toggles the aim)
//     Reload        bottom left: pointer down -> Reload, pointer up -> EndReload
//     Money, Ammo   the hunt's coins and "{rounds}/{magazine}"
//     Pause         the pause button
//     Crosshair     (Crosshair) Top, Down, Left, Right
//     Scope         the sniper scope overlay, hidden
//     Freeze, Bonus, Frenzy   each effect's banner holder, hidden, with its Banner inside
//     TimeAttack    (UITimeAttack) the time-attack group: Countdown, Timer, Kills, Duck, Clock,
//                   PauseClock, FreezeScreen
//     Survive       the survive group
//     PausePanel    Resume, Settings, Home
//     SettingsPanel (UISettingIngame) Music, Sound, Haptic, Close
//     EndGame       (UIScreenEndGame) Kills, Coins, Home, Replay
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
