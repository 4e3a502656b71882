#pragma once
// The game's build list. The first two places are fixed: the engine loads build index 0 at boot
// and the loading scene moves on to build index 1, the home scene.
//
//   0 "LoadingScene"      the loading controller
//   1 "SimulationScene"   the home scene: gun showcase, menus, WeaponSceneManager
//   2 "EnvironmentScene"  the hunting field shared by every hunt (also what MenuController's play
//                         button opens)
//   3 "PracticeScene", 4 "TimeAttackScene", 5 "SurviveScene"
//                         each mode's manager and the ducks' spawn zone, added on top of the
//                         hunting field (PracticeScene.h, TimeAttackScene.h, SurviveScene.h)
//   6 "SampleMenuScene", 7 "SampleLevelScene"
//                         the weapon kit's sample level and its level list (SampleLevel.h),
//                         reached only with `wingshot --scene`; nothing of the game loads them

#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"

namespace Torvane::Scripts {
class WeaponCollection;
}

namespace content {

// `playerWeapons`: the guns the hunting field's player carries; the sample level picks its own
// from them.
std::vector<engine::SceneBuildEntry> GameBuildList(
    std::shared_ptr<Torvane::Scripts::WeaponCollection> playerWeapons);

}  // namespace content
