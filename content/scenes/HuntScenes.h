#pragma once
// "EnvironmentScene", the hunting field every hunt shares: so far a floor on the "Floor" layer and
// a directional light. The mode scenes added on top of it are still empty (see BuildList.h).

namespace engine {
class Scene;
}

namespace content {

void BuildEnvironmentScene(engine::Scene& scene);

}  // namespace content
