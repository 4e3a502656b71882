/*
 * Builds the field that the hunts share, making the floor and light itself and leaving the rest to
 * other builders. Two results tie the steps together: the rig's weapon component feeds the canvas,
 * and the light feeds the field dressing. The ducks' zone is a separate call, so a mode scene can
 * add it on top.
 */
#include "content/scenes/HuntScenes.h"

#include <utility>

#include <glm/glm.hpp>

#include "content/scenes/FieldDogs.h"
#include "content/scenes/FieldDressing.h"
#include "content/scenes/FlightPaths.h"
#include "content/scenes/HuntCanvas.h"
#include "content/scenes/PlayerRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "framework/util/Layers.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/SpawnZone.h"

namespace content {

void BuildEnvironmentScene(engine::Scene&,
                           std::shared_ptr<Torvane::Scripts::WeaponCollection> playerWeapons) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(Layers::Floor.GetLayer());
    floor->GetTransform()->SetLocalScale({200.0f, 1.0f, 200.0f});
    // The cube is one unit thick after scaling, so a centre at -0.5 puts its top at y 0, level
    // with kPlayerFeet.
    floor->GetTransform()->SetLocalPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>();
    floor->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube);

    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    light->GetTransform()->SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    auto* sun = light->AddComponent<engine::Light>();

    // The rig takes over the collection here, so playerWeapons is empty afterwards and must not be
    // used below.
    BuildHuntCanvas(BuildPlayerRig(std::move(playerWeapons)));

    // At the origin, so a duck's spawn point, local to the spawner, is the zone's own world point.
    engine::GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
    BuildFlightPaths();
    BuildFieldDogs();
    BuildFieldDressing(*sun);
}

SpawnZone& AddDuckSpawnZone() {
    engine::GameObject* object = engine::GameObject::Create("SpawnZone");
    object->GetTransform()->SetPosition(kDuckZoneCentre);
    auto* zone = object->AddComponent<SpawnZone>();
    zone->rangeX = kDuckZoneWidth;
    zone->rangeZ = kDuckZoneDepth;
    return *zone;
}

}  // namespace content
