#pragma once
// "PracticeScene" (build index 3), added on top of the hunting field for a practice hunt: the
// practice manager, which hands the zone to the field's spawner and starts its practice loop.
//
//   PracticeModeManager (PracticeModeManager) 8 m ahead of the player, so the tutorial duck it
//                       hangs at its local (0, 1.2, 0) is seen just below eye height
//   SpawnZone           (SpawnZone) the ducks' zone (HuntScenes.h)

namespace engine {
class Scene;
}

namespace content {

void BuildPracticeScene(engine::Scene& scene);

}  // namespace content
