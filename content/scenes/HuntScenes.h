#pragma once
// "EnvironmentScene", the hunting field every hunt shares: so far a floor on the "Floor" layer, a
// directional light, the first-person player (PlayerRig.h) carrying the given guns and the hunt's
// buttons (HuntCanvas.h). The mode scenes are added on top of it (see BuildList.h).

#include <memory>

namespace engine {
class Scene;
}

namespace Torvane::Scripts {
class WeaponCollection;
}

namespace content {

void BuildEnvironmentScene(engine::Scene& scene,
                           std::shared_ptr<Torvane::Scripts::WeaponCollection> playerWeapons);

}  // namespace content
