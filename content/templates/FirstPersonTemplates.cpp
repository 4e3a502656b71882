#include "content/templates/FirstPersonTemplates.h"

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "content/templates/GunModels.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/util/Layers.h"
#include "game/showcase/WeaponAnimationHelper.h"
#include "kit/scripts/Projectile.h"

namespace content {

namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::GameObject;
using engine::PrimitiveMesh;

// The model's own clips, which WeaponAnimationHelper plays by trigger.
std::shared_ptr<AnimatorController> BuildModelController() {
    auto controller = std::make_shared<AnimatorController>("FirstPersonGun");
    controller->AddTrigger("Fire");
    controller->AddTrigger("Reload");
    controller->AddState("Idle", nullptr);
    controller->AddState("Fire", std::make_shared<engine::AnimationClip>("Fire", 0.15f));
    controller->AddState("Reload", std::make_shared<engine::AnimationClip>("Reload", 1.0f));
    controller->AddAnyStateTransition("Fire", {AnimatorCondition::If("Fire")});
    controller->AddAnyStateTransition("Reload", {AnimatorCondition::If("Reload")});
    return controller;
}

const std::shared_ptr<AnimatorController>& ModelController() {
    static const std::shared_ptr<AnimatorController> controller = BuildModelController();
    return controller;
}

// The weapon space plays one state per bool the kit sets, the first listed winning when several
// hold; each state loops until its bool clears. A state's entry tests that no earlier bool holds,
// or two true bools would hand the state back and forth every frame.
std::shared_ptr<AnimatorController> BuildWeaponSpaceController() {
    struct BoolState {
        const char* parameter;
        const char* state;
        float clipSeconds;
    };
    static constexpr std::array<BoolState, 7> kStates{{
        {"Switching", "Switch", 1.0f},
        {"Reloading", "Reload", 1.0f},
        {"Firing", "Fire", 0.1f},
        {"Aiming", "Aim", 0.25f},
        {"Jumping", "Jump", 0.5f},
        {"Running", "Run", 0.6f},
        {"Walking", "Walk", 0.8f},
    }};
    auto controller = std::make_shared<AnimatorController>(std::string(kWeaponSpaceController));
    for (const BoolState& entry : kStates) {
        controller->AddBool(entry.parameter);
    }
    controller->AddFloat("Mouse X");
    controller->AddFloat("Mouse Y");
    controller->AddState("Idle", nullptr);
    std::vector<AnimatorCondition> earlierClear;
    for (const BoolState& entry : kStates) {
        controller->AddState(entry.state,
                             std::make_shared<engine::AnimationClip>(
                                 std::string("WeaponSpace_") + entry.state, entry.clipSeconds,
                                 /*loop=*/true));
        std::vector<AnimatorCondition> enter = earlierClear;
        enter.push_back(AnimatorCondition::If(entry.parameter));
        controller->AddAnyStateTransition(entry.state, std::move(enter));
        controller->AddTransition(entry.state, "Idle", {AnimatorCondition::IfNot(entry.parameter)});
        earlierClear.push_back(AnimatorCondition::IfNot(entry.parameter));
    }
    return controller;
}

void BuildGunModel(GameObject& root, const GunShape& shape) {
    root.SetLayer(Layers::FirstPerson.GetLayer());
    // Held low and to the right of the weapon space's origin.
    root.GetTransform()->SetLocalPosition({0.15f, -0.15f, 0.3f});
    auto* animator = root.AddComponent<engine::Animator>(ModelController());
    root.AddComponent<WeaponAnimationHelper>()->selfAnimator = animator;

    GameObject& body = AddPart(root, "Body", glm::vec3(0.0f));
    AddGunBody(body, shape);
    const glm::vec3& frame = shape.frame;
    const glm::vec3 muzzlePoint = MuzzlePoint(shape);
    AddPart(body, "[Flash]", muzzlePoint).AddComponent<engine::AudioSource>();
    AddPart(body, "[Pro]", muzzlePoint);
    AddPart(body, "[Cart]", {frame.x / 2.0f, frame.y / 4.0f, 0.0f});
}

// Effects are drawn shapes on the layer of whoever sees them; nothing in them collides.
void BuildImpact(GameObject& root) {
    AddMesh(root, "Decal", PrimitiveMesh::Quad, glm::vec3(0.0f), glm::vec3(0.05f));
}

void BuildBloodSplatter(GameObject& root) {
    AddMesh(root, "Splash", PrimitiveMesh::Sphere, glm::vec3(0.0f), glm::vec3(0.1f));
}

void BuildBarrelFlash(GameObject& root) {
    root.SetLayer(Layers::FirstPerson.GetLayer());
    AddMesh(root, "Flash", PrimitiveMesh::Quad, glm::vec3(0.0f), glm::vec3(0.08f));
}

void BuildCartridge(GameObject& root) {
    root.AddComponent<engine::Rigidbody>();
    auto* shell = root.AddComponent<engine::CapsuleCollider>();
    shell->SetRadius(0.005f);
    shell->SetHeight(0.02f);
    AddMesh(root, "Shell", PrimitiveMesh::Cylinder, glm::vec3(0.0f), {0.01f, 0.01f, 0.01f});
}

// The flash and smoke a thrown projectile leaves where it goes off; it lives as long as the
// projectile's detonation lifetime allows.
constexpr std::string_view kDetonationTemplate = "FX_Detonation";

void BuildDetonation(GameObject& root) {
    AddMesh(root, "Blast", PrimitiveMesh::Sphere, glm::vec3(0.0f), glm::vec3(1.5f));
}

// A thrown charge: it drops and rolls on what it hits, and goes off when its fuse ends, hurting
// what is within a few metres and pushing loose bodies away.
void BuildProjectile(GameObject& root) {
    root.SetLayer(Layers::Projectile.GetLayer());
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<engine::SphereCollider>()->SetRadius(0.04f);
    AddMesh(root, "Shell", PrimitiveMesh::Sphere, glm::vec3(0.0f), glm::vec3(0.08f));
    auto* projectile = root.AddComponent<Torvane::Scripts::Projectile>();
    projectile->_CollisionAction = Torvane::Scripts::Projectile::CollisionAction::Drop;
    projectile->_WholeLifetime = 3.0f;
    projectile->_WillDetonateOnLifetimeEnd = true;
    projectile->_GameObjectToSpawnOnDetonation = engine::Resources::Load(kDetonationTemplate);
    projectile->_DetonationGameObjectLifetime = 2.0f;
    projectile->_MaximumDetonationAreaDamage = 100.0f;
    projectile->_DetonationAreaRadius = 4.0f;
    projectile->_DetonationExplosionForce = 8.0f;
}

}  // namespace

std::string FirstPersonModelName(std::string_view gunClass) {
    return "FP_" + std::string(gunClass);
}

void RegisterFirstPersonTemplates() {
    for (const GunModel& gun : kGunModels) {
        const GunShape* shape = &ShapeOf(gun.family);
        engine::Resources::Register(FirstPersonModelName(gun.gunClass),
                                    [shape](GameObject& root) { BuildGunModel(root, *shape); });
    }
    using Builder = void (*)(GameObject&);
    static constexpr std::array<std::pair<std::string_view, Builder>, 6> kEffects{{
        {kImpactTemplate, BuildImpact},
        {kBloodSplatterTemplate, BuildBloodSplatter},
        {kBarrelFlashTemplate, BuildBarrelFlash},
        {kCartridgeTemplate, BuildCartridge},
        {kProjectileTemplate, BuildProjectile},
        {kDetonationTemplate, BuildDetonation},
    }};
    for (const auto& [name, build] : kEffects) {
        engine::Resources::Register(std::string(name), build);
    }
}

std::shared_ptr<AnimatorController> FindAnimatorController(std::string_view name) {
    static const std::shared_ptr<AnimatorController> weaponSpace = BuildWeaponSpaceController();
    return name == kWeaponSpaceController ? weaponSpace : nullptr;
}

}  // namespace content
