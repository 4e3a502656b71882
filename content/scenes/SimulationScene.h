#pragma once
// The home scene "SimulationScene" (build index 1): the gun showcase (ShowcaseStage.h), the shop's
// stage (ShopStage.h), the menus' canvas "Canvas" with UIManager and its screens (HomeCanvas.h),
// and WeaponSceneManager, which initialises the menus and shows the home screen.

namespace engine {
class Scene;
}

namespace content {

void BuildSimulationScene(engine::Scene& scene);

}  // namespace content
