/*
 * Builds a small world by code and wires its parts with the events a level would bind, so a test
 * can deal damage or step frames and watch the results. Order matters: split the floor or add
 * walls first, since Bake reads them, then call MakeZombie, whose agent needs the mesh. MakePlayer
 * must also come before MakeZombie, which copies the player's pointers into the character. Player
 * and characters are assembled inactive and activated last, so no component wakes half wired.
 * State changes come back through the trace bus into a list the tests compare.
 */
#pragma once
// Shared fixture for the non-player characters: a runtime at 60 Hz with sound on, a floor (top at
// y = 0) baked into a navigation mesh, a player (body capsule, character controller, health and
// death) and characters built as the level's templates build them:
//   Zombie (NonPlayer layer): controller, health, audio source and noises, capsule, animator,
//     agent, kinematic body (so its triggers hear the player), death, animation-event relay;
//     children "Attack" (attack, capsule trigger, audio source with the hit clip), "Contact"
//     (contact trigger) and "Model".
// The health's death event is bound to the death and the death noise, its damage event to the pain
// noise, the attack clip's "InflictDamageToTarget" event to the attack. The animator walks while
// "IsWalking", attacks (a 1 s loop with the hit event at 0.5 s) while "IsHitting", and holds
// "Death" once "IsDead".

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TraceBus.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "framework/audio/SoundManager.h"
#include "framework/data/DataManager.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/non_player/AnimationEventRelay.h"
#include "kit/scripts/non_player/ContactDetectionWithPlayer.h"
#include "kit/scripts/non_player/NonPlayerAudio.h"
#include "kit/scripts/non_player/NonPlayerController.h"
#include "kit/scripts/non_player/NonPlayerDamageInfliction.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"
#include "kit/scripts/player/PlayerDeath.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/framework/data/ManagerFixture.h"
#include "tests/kit/KitTestSupport.h"

namespace kittest {

namespace NP = Torvane::Scripts::NonPlayer;
using Torvane::Scripts::Health;
using Torvane::Scripts::Player::PlayerDeath;

// One character's parts.
struct Character {
    // These pointers do not own anything: the engine holds the objects, and a copy of the struct
    // names the same character. They stay usable after a despawn, which switches parts off but
    // does not destroy them.
    engine::GameObject* root = nullptr;
    NP::NonPlayerController* controller = nullptr;
    Health* health = nullptr;
    NP::NonPlayerAudio* audio = nullptr;
    engine::CapsuleCollider* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    NP::NonPlayerDeath* death = nullptr;
    NP::NonPlayerDamageInfliction* attack = nullptr;
    // Sits on the "Attack" child, apart from the body capsule on the root, so the two can be
    // checked separately.
    engine::CapsuleCollider* attackTrigger = nullptr;
    NP::ContactDetectionWithPlayer* contact = nullptr;

    glm::vec3 Position() const { return root->GetTransform()->GetPosition(); }
};

class NonPlayerTest : public physicstest::PhysicsTest {
protected:
    NonPlayerTest() {
        data = engine::GameObject::Create("Systems")->AddComponent<DataManager>();
        data->SetWeaponConfigs(
            frameworktest::MakeCatalogue({{1, WeaponType::Pistol, 0}, {2, WeaponType::Sniper}}));
        // Noises need a volume above zero to be played and logged, so every test starts with sound
        // on.
        data->SetSound(1.0f);
        engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        // The listener captures this, so the id is kept for removal in the destructor; otherwise
        // the static bus would call into a destroyed fixture.
        traceId = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                // Other events on the bus are ignored. State "dead" with id 12 is stored as
                // "dead@12", the form that Id helps a test to build.
                if (event == "npc_state") {
                    states.push_back(fields.at("state").get<std::string>() + "@" +
                                     std::to_string(fields.at("id").get<int>()));
                }
            });
    }
    ~NonPlayerTest() override { engine::TraceBus::RemoveListener(traceId); }

    int Layer(const char* name) { return Layers().NameToLayer(name); }

    // Replaces the floor with two slabs, z < -1 and z > 1, whose 2 m gap only a link joins.
    void SplitFloorByALinkedGap() {
        // Deactivated so the bake does not find it; otherwise the whole floor would bridge the
        // gap. Call this before Bake.
        floor->GetGameObject()->SetActive(false);
        // Centred at z = -6 and 10 long, so it spans -11 to -1; centred at y = -0.5 and 1 thick,
        // so its top stays at 0.
        Box("Near", {0.0f, -0.5f, -6.0f}, {12.0f, 1.0f, 10.0f})
            ->GetGameObject()
            ->SetLayer(Layer("Floor"));
        Box("Far", {0.0f, -0.5f, 6.0f}, {12.0f, 1.0f, 10.0f})
            ->GetGameObject()
            ->SetLayer(Layer("Floor"));
        auto* link = engine::GameObject::Create("Link")->AddComponent<engine::NavMeshLink>();
        // Each end lies half a metre in from its slab's edge, not on the edge itself, which makes
        // the crossing 3 m long.
        link->startPoint = {0.0f, 0.0f, -1.5f};
        link->endPoint = {0.0f, 0.0f, 1.5f};
    }

    // Bakes the mesh from the floor and the Default-layer obstacles.
    engine::NavMeshSurface* Bake() {
        auto* surface =
            engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
        // The mesh is built by the call below, so a test has it before the first frame and it is
        // not built again at start.
        surface->buildOnStart = false;
        // Leaves out the FirstPerson and NonPlayer layers, so the capsules of the player and the
        // characters do not cut holes in the mesh.
        surface->layerMask = Layers().GetMask({"Default", "Floor"});
        EXPECT_TRUE(surface->Build());
        return surface;
    }

    // The player standing at `position`: its body capsule, character controller, health and the
    // death with what EnableDeath needs (camera, death body, weapon space).
    void MakePlayer(const glm::vec3& position) {
        player = engine::GameObject::Create("Player");
        // Kept inactive so that health and death do not wake before the references below are set.
        player->SetActive(false);
        player->SetLayer(Layer("FirstPerson"));
        player->GetTransform()->SetPosition(position);
        playerBody = player->AddComponent<engine::CapsuleCollider>();
        playerBody->SetRadius(0.4f);
        playerBody->SetHeight(2.0f);
        // Raises the 2 m capsule by half its height, so the object's position is at the feet and
        // the capsule stands on the floor at y = 0.
        playerBody->SetCenter({0.0f, 1.0f, 0.0f});
        player->AddComponent<engine::CharacterController>()->SetCenter({0.0f, 1.0f, 0.0f});
        playerHealth = player->AddComponent<Health>();
        engine::GameObject* camera = engine::GameObject::Create("Environment Camera");
        camera->GetTransform()->SetParent(player->GetTransform(), false);
        camera->AddComponent<engine::Camera>();
        engine::GameObject* deathBody = engine::GameObject::Create("Deathbody");
        deathBody->AddComponent<engine::SphereCollider>();
        deathBody->AddComponent<engine::Rigidbody>();
        // Parked far from where the tests walk, so its collider and rigid body do not disturb the
        // chase.
        deathBody->GetTransform()->SetPosition({50.0f, 0.0f, 50.0f});
        engine::GameObject* weaponSpace = engine::GameObject::Create("Weapon Space");
        playerDeath = player->AddComponent<PlayerDeath>();
        playerDeath->_CharacterGameObject = player;
        playerDeath->_EnvironmentCameraGameObject = camera;
        // The same capsule the characters are given as their target, so the death and the attack
        // refer to one collider.
        playerDeath->_EnvironmentCollider = playerBody;
        playerDeath->_WeaponSpaceAnimator = weaponSpace->AddComponent<engine::Animator>();
        playerDeath->_DeathbodyGameObject = deathBody;
        player->SetActive(true);
    }

    static std::shared_ptr<engine::AnimatorController> ZombieController() {
        auto controller = std::make_shared<engine::AnimatorController>("Zombie");
        controller->AddBool("IsWalking");
        controller->AddBool("IsHitting");
        controller->AddBool("IsDead");
        // The clip loops, so its event at 0.5 s returns every second: an attack held for 2.6 s
        // gives hits at 0.5, 1.5 and 2.5 s, three in all.
        auto attackClip = std::make_shared<engine::AnimationClip>("Attack", 1.0f, true);
        attackClip->AddEvent(0.5f, "InflictDamageToTarget");
        controller->AddState("Idle", nullptr);
        controller->AddState("Walk", std::make_shared<engine::AnimationClip>("Walk", 1.0f, true));
        controller->AddState("Attack", attackClip);
        controller->AddState("Death", nullptr);
        // Starting from any state lets a death interrupt idling, walking or an attack. "Death" has
        // no way out, so only a fresh animator, as after a respawn, leaves it.
        controller->AddAnyStateTransition("Death", {engine::AnimatorCondition::If("IsDead")});
        controller->AddTransition("Idle", "Walk", {engine::AnimatorCondition::If("IsWalking")});
        controller->AddTransition("Walk", "Idle", {engine::AnimatorCondition::IfNot("IsWalking")});
        controller->AddTransition("Idle", "Attack", {engine::AnimatorCondition::If("IsHitting")});
        controller->AddTransition("Walk", "Attack", {engine::AnimatorCondition::If("IsHitting")});
        // "Attack" leads back only to "Walk", so a character that stops attacking while standing
        // still passes through "Walk" on its way to "Idle".
        controller->AddTransition("Attack", "Walk",
                                  {engine::AnimatorCondition::IfNot("IsHitting")});
        return controller;
    }

    // A character at `position`, chasing the player when there is one.
    Character MakeZombie(const std::string& name, const glm::vec3& position) {
        Character c;
        c.root = engine::GameObject::Create(name);
        // Stays inactive until the last line of wiring, so every component is enabled with its
        // references and listeners in place.
        c.root->SetActive(false);
        // Must come before the children are made, because Child copies the parent's layer once, at
        // creation.
        c.root->SetLayer(Layer("NonPlayer"));
        c.root->GetTransform()->SetPosition(position);
        engine::GameObject* attackObject = Child(c.root, "Attack");
        engine::GameObject* contactObject = Child(c.root, "Contact");
        Child(c.root, "Model");

        c.controller = c.root->AddComponent<NP::NonPlayerController>();
        c.health = c.root->AddComponent<Health>();
        c.root->AddComponent<engine::AudioSource>();
        c.audio = c.root->AddComponent<NP::NonPlayerAudio>();
        c.audio->_PeriodicAudioClip = std::make_shared<engine::AudioClip>("groan", 1.0f);
        c.audio->_DamageAudioClip = std::make_shared<engine::AudioClip>("pain", 0.5f);
        c.audio->_DeathAudioClip = std::make_shared<engine::AudioClip>("death", 1.0f);
        c.body = c.root->AddComponent<engine::CapsuleCollider>();
        c.body->SetRadius(0.4f);
        c.body->SetHeight(2.0f);
        c.body->SetCenter({0.0f, 1.0f, 0.0f});
        c.animator = c.root->AddComponent<engine::Animator>(ZombieController());
        c.agent = c.root->AddComponent<engine::NavMeshAgent>();
        // Less than the reach of the attack trigger, 1.5 plus the player's radius of 0.4, or 1.9
        // m. A character that halts 1 m away can therefore still hit.
        c.agent->stoppingDistance = 1.0f;
        c.agent->radius = 0.4f;
        c.root->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        c.death = c.root->AddComponent<NP::NonPlayerDeath>();
        c.death->_CharacterGameObject = c.root;
        c.death->_DamageInflictionGameObject = attackObject;
        auto* relay = c.root->AddComponent<NP::AnimationEventRelay>();

        c.attack = attackObject->AddComponent<NP::NonPlayerDamageInfliction>();
        c.attackTrigger = attackObject->AddComponent<engine::CapsuleCollider>();
        c.attackTrigger->SetTrigger(true);
        c.attackTrigger->SetRadius(1.5f);
        c.attackTrigger->SetHeight(3.0f);
        c.attackTrigger->SetCenter({0.0f, 1.0f, 0.0f});
        auto* hitSource = attackObject->AddComponent<engine::AudioSource>();
        hitSource->SetClip(std::make_shared<engine::AudioClip>("hit", 0.3f));
        c.attack->_NonPlayerAnimator = c.animator;
        c.attack->_NonPlayerHealth = c.health;
        c.attack->_TargetPlayerEnvironmentCollider = playerBody;
        // Null when the test made no player. The value is copied now, so a player made later would
        // not be picked up.
        c.attack->_TargetPlayerHealth = playerHealth;

        c.contact = contactObject->AddComponent<NP::ContactDetectionWithPlayer>();
        auto* contactTrigger = contactObject->AddComponent<engine::CapsuleCollider>();
        contactTrigger->SetTrigger(true);
        // Touches the player at 0.7 + 0.4 = 1.1 m, well inside the 1.9 m of the attack, so an
        // approaching character can attack before it counts as touching.
        contactTrigger->SetRadius(0.7f);
        contactTrigger->SetHeight(2.0f);
        contactTrigger->SetCenter({0.0f, 1.0f, 0.0f});

        c.controller->_CharacterDamageInfliction = c.attack;
        c.controller->_CharacterPlayerContactDetection = c.contact;
        // Without a player the targets stay unset, which suits the tests that only need a
        // character to die and return.
        if (player != nullptr) {
            c.controller->_TargetPlayerTransform = player->GetTransform();
            c.controller->_TargetPlayerDeath = playerDeath;
            c.controller->_TargetPlayerEnvironmentCollider = playerBody;
        }

        // The template's bindings.
        NP::NonPlayerDeath* death = c.death;
        NP::NonPlayerAudio* audio = c.audio;
        NP::NonPlayerDamageInfliction* attack = c.attack;
        // One event drives both, the death first and then its noise. The audio component stays
        // enabled until the despawn, so the noise can still play.
        c.health->_OnDeath.AddListener([death, audio] {
            death->EnableDeath();
            audio->PlayDeathAudio();
        });
        c.health->_OnDamage.AddListener([audio] { audio->PlayDamageAudio(); });
        // The relay sits on the root with the animator and passes the event to the child. The name
        // must match the one given to AddEvent in ZombieController.
        relay->On("InflictDamageToTarget").AddListener([attack] {
            attack->InflictDamageToTarget();
        });

        c.root->SetActive(true);
        return c;
    }

    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->SetLayer(parent->GetLayer());
        // Passing false keeps the child's local pose, so a new child moves to its parent's
        // position instead of staying at the world origin, and the triggers surround the
        // character.
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    // A Default-layer box the mesh goes around.
    static engine::BoxCollider* Wall(const glm::vec3& position, const glm::vec3& size) {
        // Left on the Default layer, which is in Bake's mask, so a wall has to be placed before
        // the bake to shape the mesh.
        return Box("Wall", position, size);
    }

    // Ignores height, so only the distance on the floor counts: from (0, 0, 3) to (4, 1, 0) is 5.
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    // Uses the root's instance id, the number the state trace carries, so a test can tell which
    // character a state belongs to.
    static std::string Id(const Character& c) { return std::to_string(c.root->GetInstanceID()); }

    DataManager* data = nullptr;
    // Null until MakePlayer runs, and MakeZombie tests it to decide whether the controller gets
    // targets.
    engine::GameObject* player = nullptr;
    engine::CapsuleCollider* playerBody = nullptr;
    Health* playerHealth = nullptr;
    PlayerDeath* playerDeath = nullptr;
    std::vector<std::string> states;  // "state@id" of every npc_state trace
    int traceId = 0;
};

}  // namespace kittest
