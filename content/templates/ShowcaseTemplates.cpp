#include "content/templates/ShowcaseTemplates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/templates/GunModels.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/util/Layers.h"
#include "game/showcase/WeaponAudio.h"
#include "game/showcase/WeaponSimulation.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::GameObject;
using engine::PrimitiveMesh;

// How a family handles, in seconds: one shot (a pistol's slide cycle, a bolt's throw, a throw),
// the whole reload, and the lengths of its four sounds.
struct Handling {
    float fireSeconds;
    float reloadSeconds;
    float fireSound;
    float reloadSound;  // each of out, in and up
};
const Handling& HandlingOf(GunFamily family) {
    static constexpr std::array<Handling, 6> kHandling{{
        {0.25f, 1.6f, 0.45f, 0.30f},  // pistol
        {0.10f, 2.0f, 0.35f, 0.35f},  // SMG
        {0.12f, 2.4f, 0.50f, 0.40f},  // assault rifle
        {0.60f, 2.8f, 0.90f, 0.40f},  // shotgun: pump between shots
        {1.20f, 3.2f, 1.10f, 0.45f},  // sniper: bolt between shots
        {0.80f, 1.0f, 0.60f, 0.25f},  // throwable: throw, then draw the next one
    }};
    return kHandling[static_cast<std::size_t>(family)];
}

// Where along the reload its sounds fall, as fractions of the clip: the empty magazine comes out,
// the full one goes in, the slide or bolt is racked.
constexpr float kReloadOutAt = 0.2f;
constexpr float kReloadInAt = 0.55f;
constexpr float kReloadUpAt = 0.85f;

std::string SoundName(std::string_view gunClass, std::string_view sound) {
    std::string name;
    for (char c : gunClass) {
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return name + "_" + std::string(sound);
}

// Each trigger leads from any state to its own, and restarts its state when that already plays
// (the engine's any-state transitions skip the playing state, and a trigger left set would cut
// the next clip short). "Fire" and "Reload" return to "Idle" when they end.
std::shared_ptr<AnimatorController> BuildController(std::string_view gunClass,
                                                    const Handling& handling) {
    auto controller = std::make_shared<AnimatorController>(ShowcaseModelName(gunClass));
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 2.0f, /*loop=*/true));
    auto fire = std::make_shared<AnimationClip>("Fire", handling.fireSeconds);
    fire->AddEvent(0.0f, "PlayAudioFire");
    controller->AddState("Fire", fire);
    auto reload = std::make_shared<AnimationClip>("Reload", handling.reloadSeconds);
    reload->AddEvent(handling.reloadSeconds * kReloadOutAt, "PlayAudioReloadOut");
    reload->AddEvent(handling.reloadSeconds * kReloadInAt, "PlayAudioReloadIn");
    reload->AddEvent(handling.reloadSeconds * kReloadUpAt, "PlayAudioReloadUp");
    controller->AddState("Reload", reload);
    const std::pair<std::string_view, const char*> kTriggers[] = {
        {WeaponSimulation::IDLE, "Idle"},
        {WeaponSimulation::FIRE, "Fire"},
        {WeaponSimulation::RELOAD, "Reload"},
    };
    for (const auto& [trigger, state] : kTriggers) {
        controller->AddTrigger(std::string(trigger));
        controller->AddAnyStateTransition(state, {AnimatorCondition::If(std::string(trigger))});
        controller->AddTransition(state, state, {AnimatorCondition::If(std::string(trigger))});
    }
    return controller;
}

// What one showcase model is made of; built once per gun and shared by its copies.
struct ShowcaseGun {
    const GunShape* shape;
    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<engine::AudioClip> fire;
    std::shared_ptr<engine::AudioClip> reloadOut;
    std::shared_ptr<engine::AudioClip> reloadIn;
    std::shared_ptr<engine::AudioClip> reloadUp;
};

ShowcaseGun MakeShowcaseGun(const GunModel& model) {
    const Handling& handling = HandlingOf(model.family);
    auto clip = [&](std::string_view sound, float seconds) {
        return std::make_shared<engine::AudioClip>(SoundName(model.gunClass, sound), seconds);
    };
    return {&ShapeOf(model.family),
            BuildController(model.gunClass, handling),
            clip("fire", handling.fireSound),
            clip("reload_out", handling.reloadSound),
            clip("reload_in", handling.reloadSound),
            clip("reload_up", handling.reloadSound)};
}

// A part the player taps to reload: drawn, and a trigger box of the drawn size.
void AddTappablePart(GameObject& body, std::string name, PrimitiveMesh mesh,
                     const glm::vec3& position, const glm::vec3& size) {
    GameObject& part = AddMesh(body, std::move(name), mesh, position, size);
    part.SetLayer(Layers::WeaponSimulation.GetLayer());
    part.AddComponent<engine::BoxCollider>()->SetTrigger(true);
}

void AddTappableParts(GameObject& body, const GunShape& shape) {
    const glm::vec3& frame = shape.frame;
    if (shape.round) {
        AddTappablePart(body, "Pin", PrimitiveMesh::Cylinder, {0.0f, frame.y * 0.6f, 0.0f},
                        {0.015f, 0.02f, 0.015f});
        return;
    }
    // Under the frame, just ahead of its middle.
    AddTappablePart(body, "Magazine", PrimitiveMesh::Cube, {0.0f, -frame.y * 0.6f, frame.z * 0.1f},
                    {frame.x * 0.8f, frame.y * 0.5f, std::min(frame.z * 0.25f, 0.08f)});
    // Along the top of the frame: a pistol's slide, a long gun's bolt.
    AddTappablePart(body, shape.barrel < 0.05f ? "Slide" : "Bolt", PrimitiveMesh::Cube,
                    {0.0f, frame.y * 0.6f, 0.0f}, {frame.x * 0.9f, frame.y * 0.2f, frame.z * 0.6f});
    AddTappablePart(body, "Muzzle", PrimitiveMesh::Cylinder, MuzzlePoint(shape),
                    {0.03f, 0.03f, 0.03f});
}

// The showcase stage frames one gun at a time, whatever its size: each model is scaled to fit
// this length and height (the home camera stands a few units off).
constexpr float kShowcaseLength = 3.0f;
constexpr float kShowcaseHeight = 1.2f;

void BuildShowcaseGun(GameObject& root, const ShowcaseGun& gun) {
    const GunShape& shape = *gun.shape;
    root.GetTransform()->SetLocalScale(
        glm::vec3(std::min(kShowcaseLength / shape.Length(), kShowcaseHeight / shape.frame.y)));
    root.AddComponent<engine::Animator>(gun.controller);
    auto* audio = root.AddComponent<WeaponAudio>();
    audio->fire = gun.fire;
    audio->reloadOut = gun.reloadOut;
    audio->reloadIn = gun.reloadIn;
    audio->reloadUp = gun.reloadUp;
    GameObject& body = AddPart(root, "Body", glm::vec3(0.0f));
    AddGunBody(body, shape);
    AddTappableParts(body, shape);
}

// The case around a gun, metres: room on every side, the box's height, the lid's thickness.
constexpr float kCaseMargin = 0.06f;
constexpr float kCaseHeight = 0.12f;
constexpr float kLidThickness = 0.02f;

void BuildCase(GameObject& root, const GunShape& shape) {
    const float width = shape.Length() + 2.0f * kCaseMargin;
    const float depth = shape.frame.y + 2.0f * kCaseMargin;
    AddMesh(root, "Box", PrimitiveMesh::Cube, glm::vec3(0.0f), {width, kCaseHeight, depth});

    // Lying on its side, half sunk in the box, centred, muzzle to +x: the gun's length runs along
    // x, its height along z and its width up.
    GameObject& gun = AddPart(root, "Gun", {-shape.barrel / 2.0f, kCaseHeight / 2.0f, 0.0f});
    const glm::mat3 lyingDown{glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)};
    gun.GetTransform()->SetLocalRotation(glm::quat_cast(lyingDown));
    AddGunBody(gun, shape);

    // The hinge runs along the box's back top edge, just above the gun. Open, the lid stands up
    // from it; turned 90 degrees about x its far edge comes down to the front.
    const float hingeY = kCaseHeight / 2.0f + shape.frame.x / 2.0f;
    GameObject& lid = AddPart(root, "Lid", {0.0f, hingeY, -depth / 2.0f});
    AddMesh(lid, "Cover", PrimitiveMesh::Cube, {0.0f, depth / 2.0f, -kLidThickness / 2.0f},
            {width, depth, kLidThickness});
}

}  // namespace

std::string ShowcaseModelName(std::string_view gunClass) {
    return "Weapon_" + std::string(gunClass);
}

std::string CaseModelName(std::string_view gunClass) {
    return "Case_" + std::string(gunClass);
}

void RegisterShowcaseTemplates() {
    for (const GunModel& model : kGunModels) {
        auto gun = std::make_shared<const ShowcaseGun>(MakeShowcaseGun(model));
        engine::Resources::Register(ShowcaseModelName(model.gunClass),
                                    [gun](GameObject& root) { BuildShowcaseGun(root, *gun); });
        const GunShape* shape = gun->shape;
        engine::Resources::Register(CaseModelName(model.gunClass),
                                    [shape](GameObject& root) { BuildCase(root, *shape); });
    }
}

}  // namespace content
