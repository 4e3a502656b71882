#pragma once
// "TimeAttackScene" (build index 4), added on top of the hunting field for a timed round:
//
//   TimeAttackMode (TimeAttackMode: gameDuration 60, tmpKill = the HUD's kill label at
//                   kHuntKillLabelPath, found in the loaded field even while its group is hidden)
//   SpawnZone      (SpawnZone) the ducks' zone (HuntScenes.h)
//
// A field without that label gets an error in the log and a round that counts kills unseen.

namespace engine {
class Scene;
}

namespace content {

// Seconds on the round clock.
inline constexpr int kTimeAttackSeconds = 60;

void BuildTimeAttackScene(engine::Scene& scene);

}  // namespace content
