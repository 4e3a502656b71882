#pragma once
// The home scene "SimulationScene" (build index 1): the main camera, WeaponSceneManager, and the
// menus' canvas "Canvas" with UIManager and its screens. So far the only screen is the home
// screen "Canvas/Home" with its balance label; the showcase and the other screens come with their
// own parts of the game.

namespace engine {
class Scene;
}

namespace content {

void BuildSimulationScene(engine::Scene& scene);

}  // namespace content
