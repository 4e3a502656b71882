#include "content/templates/SampleTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "content/scenes/SceneBuilding.h"
#include "content/templates/GunModels.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "framework/util/Layers.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/non_player/AnimationEventRelay.h"
#include "kit/scripts/non_player/ContactDetectionWithPlayer.h"
#include "kit/scripts/non_player/NonPlayerAudio.h"
#include "kit/scripts/non_player/NonPlayerController.h"
#include "kit/scripts/non_player/NonPlayerDamageInfliction.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"
#include "kit/scripts/player/PlayerDeath.h"

namespace content {

namespace {

using engine::AnimatorCondition;
using engine::GameObject;
using engine::PrimitiveMesh;
using namespace Torvane::Scripts::NonPlayer;

// The zombie's body, in metres: a capsule standing on its pivot.
constexpr float kBodyHeight = 1.8f;
constexpr float kBodyRadius = 0.4f;
constexpr float kFloorClearance = 0.1f;
// Walking pace, slower than a person runs so the player has time to aim.
constexpr float kWalkingSpeed = 2.5f;
// The attack's trigger sits this far in front of the body's axis and reaches as far again
// beyond; the contact trigger, which holds the zombie still, stops it closer in than that, so it
// swings at the player it stands against.
constexpr float kAttackCentreAhead = 0.5f;
constexpr float kAttackRadius = 0.5f;
constexpr float kContactRadius = 0.7f;
// Each landed swing: two put the player down.
constexpr float kHitDamage = 50.0f;

std::shared_ptr<engine::AnimatorController> BuildZombieController() {
    auto controller = std::make_shared<engine::AnimatorController>("SampleZombieController");
    controller->AddBool("IsWalking");
    controller->AddBool("IsHitting");
    controller->AddBool("IsDead");
    controller->AddState("Idle", nullptr);
    controller->AddState("Walk", std::make_shared<engine::AnimationClip>(
                                     "Zombie_Walk", kSampleZombieWalkSeconds, /*loop=*/true));
    auto hit = std::make_shared<engine::AnimationClip>("Zombie_Hit", kSampleZombieAttackSeconds,
                                                       /*loop=*/true);
    hit->AddEvent(kSampleZombieAttackSeconds / 2.0f, "InflictDamageToTarget");
    controller->AddState("Hit", hit);
    // No clip: the fall holds until a respawn gives the animator back its controller.
    controller->AddState("Dead", nullptr);

    const AnimatorCondition alive = AnimatorCondition::IfNot("IsDead");
    controller->AddAnyStateTransition("Dead", {AnimatorCondition::If("IsDead")});
    for (const char* from : {"Idle", "Walk"}) {
        controller->AddTransition(from, "Hit", {alive, AnimatorCondition::If("IsHitting")});
    }
    controller->AddTransition(
        "Idle", "Walk",
        {alive, AnimatorCondition::IfNot("IsHitting"), AnimatorCondition::If("IsWalking")});
    controller->AddTransition("Walk", "Idle", {AnimatorCondition::IfNot("IsWalking")});
    controller->AddTransition(
        "Hit", "Walk", {AnimatorCondition::IfNot("IsHitting"), AnimatorCondition::If("IsWalking")});
    controller->AddTransition(
        "Hit", "Idle",
        {AnimatorCondition::IfNot("IsHitting"), AnimatorCondition::IfNot("IsWalking")});
    return controller;
}

// An upright capsule trigger on its own object, on a layer the player's shots pass through.
engine::CapsuleCollider& AddTrigger(GameObject& root, std::string name, const glm::vec3& centre,
                                    float radius) {
    GameObject& object = AddChild(root, std::move(name));
    object.SetLayer(Layers::IgnoreRaycast.GetLayer());
    auto* trigger = object.AddComponent<engine::CapsuleCollider>();
    trigger->SetTrigger(true);
    trigger->SetCenter(centre);
    trigger->SetRadius(radius);
    trigger->SetHeight(kBodyHeight);
    return *trigger;
}

void BuildZombie(GameObject& root) {
    // The layer the player's shots damage; the capsule is all of the zombie they can hit.
    root.SetLayer(Layers::NonPlayer.GetLayer());
    const glm::vec3 bodyCentre{0.0f, kBodyHeight / 2.0f, 0.0f};
    // The colliders stop a hand's breadth above the feet: clear of the floor, a walking zombie's
    // shapes meet nothing in the physics' broad phase until they near the player.
    const glm::vec3 colliderCentre = bodyCentre + glm::vec3(0.0f, kFloorClearance, 0.0f);
    auto* body = root.AddComponent<engine::CapsuleCollider>();
    body->SetCenter(colliderCentre);
    body->SetRadius(kBodyRadius);
    body->SetHeight(kBodyHeight);

    GameObject& model = AddPart(root, "Model", glm::vec3(0.0f));
    AddMesh(model, "Body", PrimitiveMesh::Capsule, bodyCentre,
            {2.0f * kBodyRadius, kBodyHeight / 2.0f, 2.0f * kBodyRadius});
    AddMesh(model, "Head", PrimitiveMesh::Sphere, {0.0f, kBodyHeight - 0.25f, 0.0f},
            glm::vec3(0.35f));

    auto* health = root.AddComponent<Torvane::Scripts::Health>();
    auto* controller = root.AddComponent<NonPlayerController>();
    root.AddComponent<engine::AudioSource>();
    auto* audio = root.AddComponent<NonPlayerAudio>();
    audio->_PeriodicAudioClip = std::make_shared<engine::AudioClip>("Zombie_Groan", 1.5f);
    audio->_DamageAudioClip = std::make_shared<engine::AudioClip>("Zombie_Pain", 0.4f);
    audio->_DeathAudioClip = std::make_shared<engine::AudioClip>("Zombie_Death", 1.2f);
    auto* animator = root.AddComponent<engine::Animator>(SampleZombieController());
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(kWalkingSpeed);
    agent->radius = kBodyRadius;
    agent->height = kBodyHeight;
    agent->angularSpeed = 360.0f;
    auto* death = root.AddComponent<NonPlayerDeath>();

    // The attack and the contact trigger: children, so that the body's capsule stays the only
    // collider on the damage layer.
    engine::CapsuleCollider& reach = AddTrigger(
        root, "Attack", colliderCentre + glm::vec3(0.0f, 0.0f, kAttackCentreAhead), kAttackRadius);
    GameObject& attackObject = *reach.GetGameObject();
    attackObject.AddComponent<engine::AudioSource>();
    auto* attack = attackObject.AddComponent<NonPlayerDamageInfliction>();
    attack->_NonPlayerAnimator = animator;
    attack->_NonPlayerHealth = health;
    attack->_DamageHealthLoss = kHitDamage;
    attack->_BloodSplatter = engine::Resources::Load(kSampleBloodSplatterTemplate);
    engine::CapsuleCollider& touch = AddTrigger(root, "Contact", colliderCentre, kContactRadius);
    auto* contact = touch.GetGameObject()->AddComponent<ContactDetectionWithPlayer>();

    controller->_CharacterDamageInfliction = attack;
    controller->_CharacterPlayerContactDetection = contact;
    death->_CharacterGameObject = &root;
    death->_DamageInflictionGameObject = &attackObject;

    // The bindings within the template, as its data would hold them.
    const engine::Ref<NonPlayerDeath> dies(death);
    const engine::Ref<NonPlayerAudio> sounds(audio);
    const engine::Ref<NonPlayerDamageInfliction> swings(attack);
    health->_OnDeath.AddListener([dies] { dies.Require()->EnableDeath(); });
    health->_OnDeath.AddListener([sounds] { sounds.Require()->PlayDeathAudio(); });
    health->_OnDamage.AddListener([sounds] { sounds.Require()->PlayDamageAudio(); });
    root.AddComponent<AnimationEventRelay>()->On("InflictDamageToTarget").AddListener([swings] {
        swings.Require()->InflictDamageToTarget();
    });
}

// A splash of red where a zombie's swing landed.
void BuildBloodSplatter(GameObject& root) {
    AddMesh(root, "Splash", PrimitiveMesh::Sphere, glm::vec3(0.0f), glm::vec3(0.2f));
}

// A small burst where a pick-up was taken.
void BuildPickupSparkle(GameObject& root) {
    AddMesh(root, "Burst", PrimitiveMesh::Sphere, glm::vec3(0.0f), glm::vec3(0.5f));
}

}  // namespace

const std::shared_ptr<engine::AnimatorController>& SampleZombieController() {
    static const std::shared_ptr<engine::AnimatorController> controller = BuildZombieController();
    return controller;
}

void RegisterSampleTemplates() {
    // The effects first: the zombie's attack names its splatter.
    engine::Resources::Register(std::string(kSampleBloodSplatterTemplate), BuildBloodSplatter);
    engine::Resources::Register(std::string(kSamplePickupSparkleTemplate), BuildPickupSparkle);
    engine::Resources::Register(std::string(kSampleZombieTemplate), BuildZombie);
}

void BindSampleZombieToPlayer(GameObject& zombie, const SampleZombieTargets& targets) {
    auto* controller = zombie.GetComponent<NonPlayerController>();
    controller->_TargetPlayerTransform = targets.body->GetTransform();
    controller->_TargetPlayerDeath = targets.death;
    controller->_TargetPlayerEnvironmentCollider = targets.body;
    auto* attack = zombie.GetComponentInChildren<NonPlayerDamageInfliction>(true);
    attack->_TargetPlayerEnvironmentCollider = targets.body;
    attack->_TargetPlayerHealth = targets.health;
}

}  // namespace content
