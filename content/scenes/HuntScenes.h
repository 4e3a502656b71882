#pragma once
// "EnvironmentScene", the hunting field every hunt shares; the mode scenes are added on top of it
// (BuildList.h). World layout in metres, y up: the floor's top is y 0, the player's feet stand at
// (0, 0, -14) looking along +z, the spawner sits at the origin and the ducks rise from the grass
// 12..19 m ahead of the player (the zone each mode scene adds, AddDuckSpawnZone).
//
//   Floor              (BoxCollider, layer "Floor"; top at y 0)
//   Directional Light  (Light; EnvironmentManager's dirLight)
//   Player             the first-person rig (PlayerRig.h)
//   HuntCanvas         the HUD (HuntCanvas.h)
//   EnemySpawner       (EnemySpawner, default values) at the origin, unrotated; ducks spawn under
//   it FlightPaths        the ducks' curves (FlightPaths.h) Dog, PopupDog      the run-in and the
//   pop-up dog (FieldDogs.h) EnvironmentManager, Effects, Seasons, DecorativeDucks   the field's
//   looks (FieldDressing.h)
//
// Only the floor and the ducks carry colliders a shot can meet.

#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace Torvane::Scripts {
class WeaponCollection;
}

class SpawnZone;

namespace content {

// Where the player's feet stand; the view looks along +z.
inline const glm::vec3 kPlayerFeet{0.0f, 0.0f, -14.0f};
// The ducks' spawn zone of every mode: its centre, width (x) and depth (z).
inline const glm::vec3 kDuckZoneCentre{0.0f, 0.5f, 2.0f};
inline constexpr float kDuckZoneWidth = 20.0f;
inline constexpr float kDuckZoneDepth = 6.0f;

void BuildEnvironmentScene(engine::Scene& scene,
                           std::shared_ptr<Torvane::Scripts::WeaponCollection> playerWeapons);

// The mode scenes' "SpawnZone" object (SpawnZone) in the scene being built.
SpawnZone& AddDuckSpawnZone();

}  // namespace content
