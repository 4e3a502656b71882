#pragma once
// "EnvironmentScene", the hunting field every hunt shares: so far a floor on the "Floor" layer, a
// directional light and the first-person player (PlayerRig.h) carrying the given guns. The mode
// scenes added on top of it are still empty (see BuildList.h).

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
