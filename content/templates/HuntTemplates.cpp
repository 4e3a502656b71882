#include "content/templates/HuntTemplates.h"
#include "content/templates/WingFlap.h"

#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/scenes/SceneBuilding.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/path/SplineFollower.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/Layers.h"
#include "game/hunt/BonusDuck.h"
#include "game/hunt/Duck.h"
#include "game/hunt/ReplicationDuck.h"
#include "game/hunt/SlowDuck.h"
#include "kit/scripts/Health.h"

namespace content {

namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveMesh;

// Flapping loops while the duck flies and while it falls (a dead duck flaps in a tumble); a hit
// plays once and goes back to flying, the default state. Every trigger also restarts its own
// state, so a trigger is consumed whichever state the model was left in by its last life: a "Fly"
// left set while the model already flew would otherwise take a later dead duck back to flying.
std::shared_ptr<AnimatorController> BuildDuckController() {
    struct TriggerState {
        std::string_view trigger;
        const char* clip;
        float seconds;
        bool loop;
    };
    // In priority order: a new life's "Fly" comes before its "Dead", and death outranks a hit.
    static constexpr TriggerState kStates[] = {
        {Duck::FLY, "Duck_Fly", 0.4f, true},
        {Duck::DEAD, "Duck_Dead", 0.5f, true},
        {Duck::HIT, "Duck_Hit", 0.25f, false},
    };
    auto controller = std::make_shared<AnimatorController>(std::string(kDuckControllerName));
    for (const TriggerState& entry : kStates) {
        const std::string trigger(entry.trigger);
        controller->AddTrigger(trigger);
        controller->AddState(trigger, std::make_shared<engine::AnimationClip>(
                                          entry.clip, entry.seconds, entry.loop));
    }
    for (const TriggerState& entry : kStates) {
        const std::string trigger(entry.trigger);
        controller->AddAnyStateTransition(trigger, {AnimatorCondition::If(trigger)});
        controller->AddTransition(trigger, trigger, {AnimatorCondition::If(trigger)});
    }
    return controller;
}

const std::shared_ptr<AnimatorController>& DuckController() {
    static const std::shared_ptr<AnimatorController> controller = BuildDuckController();
    return controller;
}

// One shared material per colour; "_Color" is what the renderer's shaders read.
std::shared_ptr<Material> ColourMaterial(std::string name, const glm::vec4& colour) {
    auto material = std::make_shared<Material>(std::move(name));
    material->SetColor("_Color", colour);
    return material;
}

struct DuckLook {
    std::shared_ptr<Material> body;
    std::shared_ptr<Material> head;
    std::shared_ptr<Material> bill;
};

// A drawn part of the model: render only, on the duck's layer, sized on its own object.
GameObject& AddDrawnPart(GameObject& parent, std::string name, PrimitiveMesh mesh,
                         const glm::vec3& position, const glm::vec3& size,
                         std::shared_ptr<Material> material) {
    GameObject& part = AddChild(parent, std::move(name));
    part.SetLayer(parent.GetLayer());
    part.GetTransform()->SetLocalPosition(position);
    part.GetTransform()->SetLocalScale(size);
    part.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
    return part;
}

// Half a metre long, facing +z, inside the hit sphere.
void AddDuckModel(GameObject& model, const DuckLook& look) {
    AddDrawnPart(model, "Body", PrimitiveMesh::Sphere, {0.0f, 0.0f, 0.0f}, {0.4f, 0.3f, 0.6f},
                 look.body);
    AddDrawnPart(model, "Head", PrimitiveMesh::Sphere, {0.0f, 0.18f, 0.3f}, glm::vec3(0.2f),
                 look.head);
    AddDrawnPart(model, "Bill", PrimitiveMesh::Cube, {0.0f, 0.16f, 0.43f}, {0.08f, 0.03f, 0.1f},
                 look.bill);
    // Each wing hangs from a pivot at the body's side, so that turning the pivot beats it.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& pivot = AddChild(model, side < 0.0f ? "WingLeft" : "WingRight");
        pivot.SetLayer(model.GetLayer());
        pivot.GetTransform()->SetLocalPosition({side * 0.13f, 0.05f, 0.0f});
        AddDrawnPart(pivot, "Feathers", PrimitiveMesh::Cube, {side * 0.17f, 0.0f, 0.0f},
                     {0.35f, 0.02f, 0.2f}, look.body);
    }
}

template <class Kind>
void BuildDuck(GameObject& root, const DuckLook& look) {
    // The layer the weapon's rays damage; the sphere is the whole of what they can hit.
    root.SetLayer(Layers::NonPlayer.GetLayer());
    root.AddComponent<engine::SphereCollider>()->SetRadius(kDuckHitRadius);

    GameObject& model = AddChild(root, "Model");
    model.SetLayer(root.GetLayer());
    AddDuckModel(model, look);
    auto* animator = model.AddComponent<engine::Animator>(DuckController());
    model.AddComponent<WingFlap>();

    auto* follower = root.AddComponent<engine::SplineFollower>();
    follower->SetSpeed(kDuckFlightSpeed);
    auto* health = root.AddComponent<Torvane::Scripts::Health>();
    Duck* duck = root.AddComponent<Kind>();
    duck->anim = animator;
    duck->path = follower;
    health->_OnDamage.AddListener([duck] { duck->OnDamage(); });
    follower->AddEndListener([duck] { duck->OnPathCompleted(); });
}

// Feathers where the duck was hit, for the second the kill leaves them.
void BuildDieEffect(GameObject& root) {
    static const std::shared_ptr<Material> feathers =
        ColourMaterial("Feathers", {0.95f, 0.95f, 0.9f, 1.0f});
    AddDrawnPart(root, "Feathers", PrimitiveMesh::Sphere, glm::vec3(0.0f), glm::vec3(0.8f),
                 feathers);
}

// "+N" floating above the shot duck: a world-space canvas two metres wide and 0.8 high.
void BuildMoneyEffect(GameObject& root) {
    GameObject& board = AddChild(root, "Canvas");
    board.GetTransform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
    board.GetTransform()->SetLocalScale(glm::vec3(0.01f));
    board.AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace);
    engine::RectTransform::Of(board).SetSizeDelta({200.0f, 80.0f});

    GameObject& text = AddChild(board, "Text");
    StretchToParent(text);
    auto* label = text.AddComponent<engine::Label>();
    // A sign in the sky: it must never take a touch meant for the game.
    label->raycastTarget = false;
    label->alignment = engine::TextAlignment::MiddleCenter;
    label->SetFontSize(64.0f);
    label->SetColor({1.0f, 0.85f, 0.2f, 1.0f});
}

template <class Kind>
void RegisterDuck(std::string_view name, const glm::vec4& bodyColour) {
    const DuckLook look{ColourMaterial(std::string(name) + "_Body", bodyColour),
                        ColourMaterial(std::string(name) + "_Head", {0.1f, 0.45f, 0.2f, 1.0f}),
                        ColourMaterial(std::string(name) + "_Bill", {1.0f, 0.7f, 0.1f, 1.0f})};
    engine::Resources::Register(std::string(name),
                                [look](GameObject& root) { BuildDuck<Kind>(root, look); });
}

}  // namespace

void RegisterHuntTemplates() {
    // The special kinds stand out from the brown plain duck by colour.
    RegisterDuck<Duck>("Duck", {0.45f, 0.3f, 0.2f, 1.0f});
    RegisterDuck<SlowDuck>("SlowDuck", {0.25f, 0.45f, 0.9f, 1.0f});
    RegisterDuck<BonusDuck>("BonusDuck", {0.95f, 0.75f, 0.15f, 1.0f});
    RegisterDuck<ReplicationDuck>("ReplicationDuck", {0.75f, 0.3f, 0.85f, 1.0f});
    engine::Resources::Register("FX_Die", BuildDieEffect);
    engine::Resources::Register("FX_Money", BuildMoneyEffect);
}

}  // namespace content
