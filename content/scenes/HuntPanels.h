#pragma once
// The parts of the hunt's HUD that sit over the field as groups and panels: the time-attack and
// survive groups, the pause panel, the in-game settings panel and the end-of-round panel. Each is
// built under the HUD's canvas as HuntCanvas.h lays it out; sizes are canvas units of the
// 1080 x 1920 reference canvas.

#include "engine/core/GameObject.h"

class IngameUIManger;
class UISettingIngame;
class UIScreenEndGame;

namespace content {

// Anchored y, from the canvas's top edge, of the top row of widgets: under the 150-unit strip
// where the effect banners slide in, so that a banner never covers them.
inline constexpr float kHuntTopRowY = -190.0f;

// "TimeAttack" (UITimeAttack): the get-ready number, the clock with its two icons, the kills
// counter and the frost overlay. Nothing in it takes touches.
engine::GameObject& BuildTimeAttackGroup(engine::GameObject& canvas);
// "Survive": the survive mode's caption.
engine::GameObject& BuildSurviveGroup(engine::GameObject& canvas);
// "PausePanel", built hidden: a full-screen dim that takes every touch, with Resume, Settings
// and Home bound to the HUD's operations.
engine::GameObject& BuildPausePanel(engine::GameObject& canvas, IngameUIManger& hud);
// "SettingsPanel" (UISettingIngame), built hidden (alpha 0, touches pass): a full-screen dim with
// the music and sound sliders (0 to 1), the vibration toggle and Close.
UISettingIngame& BuildIngameSettingsPanel(engine::GameObject& canvas);
// "EndGame" (UIScreenEndGame), built hidden: a board above the middle of the screen, clear of the
// weapon and pause buttons, with the round's kills and coins, Home and Replay.
UIScreenEndGame& BuildEndGamePanel(engine::GameObject& canvas);

}  // namespace content
