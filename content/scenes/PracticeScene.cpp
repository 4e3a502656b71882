#include "content/scenes/PracticeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/util/Layers.h"
#include "kit/scripts/Health.h"

namespace content {

void BuildPracticeScene(engine::Scene&) {
    engine::GameObject* target = engine::GameObject::Create("PracticeTarget");
    target->SetLayer(Layers::NonPlayer.GetLayer());
    target->GetTransform()->SetLocalPosition(kPracticeTargetPosition);
    target->AddComponent<engine::SphereCollider>()->SetRadius(kPracticeTargetRadius);
    target->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere);
    auto* health = target->AddComponent<Torvane::Scripts::Health>();
    health->_MaximumHealth = kPracticeTargetHealth;
    health->_StartHealth = kPracticeTargetHealth;
}

}  // namespace content
