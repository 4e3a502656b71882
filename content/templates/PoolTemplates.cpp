#include "content/templates/PoolTemplates.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "content/scenes/SceneBuilding.h"
#include "content/templates/HuntTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/CaseSlot.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveMesh;

// A shop ring slot: the ring pushes the first child (the arm) out by its radius, and the case
// model is made under the container at the arm's end. The ring's cases stand 5 units apart with
// the camera 2 in front, so the metric models are shown larger.
void BuildCaseSlot(GameObject& root) {
    auto* slot = root.AddComponent<CaseSlot>();
    GameObject& arm = AddChild(root, "Arm");
    GameObject& container = AddChild(arm, "Container");
    container.GetTransform()->SetLocalScale(glm::vec3(2.5f));
    slot->container = container.GetTransform();
}

// Effects are empty objects for now: only their name and pose matter to the code.
void BuildEffect(GameObject&) {}

void BuildToast(GameObject& root) {
    engine::RectTransform::Of(root);
    // A message only: the buttons it drifts over still take their presses.
    root.AddComponent<engine::Label>()->raycastTarget = false;
}

// The demo's shapes: a mesh and the matching collider, so they can be clicked away.
template <PrimitiveMesh Mesh, class Shape>
void BuildShape(GameObject& root) {
    root.AddComponent<Shape>();
    root.AddComponent<engine::MeshRenderer>(Mesh);
}

}  // namespace

void RegisterPoolTemplates() {
    using Builder = void (*)(GameObject&);
    static constexpr std::array<std::pair<std::string_view, Builder>, 7> kTemplates{{
        {"Case_Slot", BuildCaseSlot},
        {"FX_Gun_Land", BuildEffect},
        {"UI_Toast", BuildToast},
        {"Cube", BuildShape<PrimitiveMesh::Cube, engine::BoxCollider>},
        {"Sphere", BuildShape<PrimitiveMesh::Sphere, engine::SphereCollider>},
        {"Capsule", BuildShape<PrimitiveMesh::Capsule, engine::CapsuleCollider>},
        {"Cylinder", BuildShape<PrimitiveMesh::Cylinder, engine::CapsuleCollider>},
    }};
    for (const auto& [name, build] : kTemplates) {
        engine::Resources::Register(std::string(name), build);
    }
    RegisterHuntTemplates();
}

}  // namespace content
