#include "content/scenes/SampleLevelWorld.h"

#include "content/scenes/SampleLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "framework/util/Layers.h"

namespace content {

void BuildSampleLevelGround() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(Layers::Floor.GetLayer());
    floor->GetTransform()->SetLocalScale({kSampleLevelFloorSize, 1.0f, kSampleLevelFloorSize});
    floor->GetTransform()->SetLocalPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>();
    floor->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube);
    // Baked from the ground and the obstacle only: the characters, the pick-ups and the targets
    // move, so they must not carve holes where they happen to stand at the bake.
    auto* surface = floor->AddComponent<engine::NavMeshSurface>();
    surface->layerMask = Layers::Floor.GetMask() | Layers::Default.GetMask();
    surface->agentRadius = 0.4f;
    surface->agentHeight = 1.8f;
    // A fifth of a metre is fine enough for a floor of boxes and keeps the bake quick at load.
    surface->voxelSize = 0.2f;

    // A wall across the middle, between the zombies' side and the player's, so that their paths
    // bend round it.
    engine::GameObject* obstacle = engine::GameObject::Create("Obstacle");
    obstacle->SetLayer(Layers::Default.GetLayer());
    obstacle->GetTransform()->SetLocalPosition({0.0f, 1.0f, 2.0f});
    obstacle->GetTransform()->SetLocalScale({8.0f, 2.0f, 1.0f});
    obstacle->AddComponent<engine::BoxCollider>();
    obstacle->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube);

    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    light->GetTransform()->SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();
}

}  // namespace content
