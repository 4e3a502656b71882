#pragma once
// The loading scene (build index 0): its LoadingController decides when to move on to the home
// scene. The loading art is the persistent loading cover's; the scene itself draws nothing.

namespace engine {
class Scene;
}

namespace content {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace content
