#include "content/scenes/SampleLevel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/scenes/PlayerRig.h"
#include "content/scenes/SampleLevelCanvas.h"
#include "content/scenes/SampleLevelWorld.h"
#include "content/scenes/SceneBuilding.h"
#include "content/templates/GunModels.h"
#include "content/templates/SampleTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/util/Layers.h"
#include "framework/util/Tags.h"
#include "kit/scripts/BoundaryManager.h"
#include "kit/scripts/Collectable.h"
#include "kit/scripts/CursorManager.h"
#include "kit/scripts/GeneralRespawn.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/LayerCollisionManager.h"
#include "kit/scripts/Moveable.h"
#include "kit/scripts/TargetFallCounter.h"
#include "kit/scripts/WaveManager.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/scripts/WeaponSystems.h"
#include "kit/scripts/non_player/NonPlayerKillCounter.h"
#include "kit/scripts/non_player/NonPlayerRespawn.h"
#include "kit/scripts/player/PlayerController.h"
#include "kit/scripts/player/PlayerDeath.h"
#include "kit/scripts/player/PlayerHUD.h"
#include "kit/scripts/player/PlayerRespawn.h"
#include "kit/scripts/ui/FailMenu.h"
#include "kit/scripts/ui/GameplayDataManager.h"
#include "kit/scripts/ui/ObjectiveDisplay.h"
#include "kit/scripts/ui/SuccessMenu.h"

namespace content {

using engine::GameObject;
using Torvane::Scripts::Collectable;
using Torvane::Scripts::Weapon;
using Torvane::Scripts::WeaponCollection;

namespace {

// The player's guns, by their names in the kit's collection: the rifle first, so that it is in
// hand at the start (the hub starts with the gun the player's record has equipped when it carries
// it, else with the first), and the grenade once its pick-up is taken.
constexpr const char* kRifle = "M4A1";
constexpr const char* kGrenade = "Grenade";

// Seconds from the player's death to the respawn button, and from the last life to the fail
// menu; seconds from the level's last wave to the success menu.
constexpr float kRespawnDelay = 3.0f;
constexpr float kSuccessDelay = 2.0f;
// Kills that end the first wave.
constexpr std::int16_t kRequiredKills = 3;
// Lives before the fail menu: the player comes back after each death but the last.
constexpr std::int16_t kLives = 2;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

std::shared_ptr<Weapon> FindWeapon(const WeaponCollection* collection, std::string_view name) {
    if (collection != nullptr) {
        for (const auto& details : collection->WeaponDetailsList) {
            if (details.WeaponScriptableObject &&
                details.WeaponScriptableObject->GetName() == name) {
                return details.WeaponScriptableObject;
            }
        }
    }
    return nullptr;
}

// What the level hands its player: the rifle enabled and loaded, the grenade
// carried but not enabled (its pick-up enables it). Guns the kit's collection lacks are left out.
std::shared_ptr<WeaponCollection> LevelWeapons(const WeaponCollection* kit) {
    auto collection = std::make_shared<WeaponCollection>();
    collection->SetName("SampleLevelWeapons");
    for (const auto& [name, enabled] : {std::pair{kRifle, true}, std::pair{kGrenade, false}}) {
        if (std::shared_ptr<Weapon> weapon = FindWeapon(kit, name)) {
            Torvane::Scripts::WeaponDetails details;
            details.WeaponScriptableObject = std::move(weapon);
            details.IsEnabledOnStart = enabled;
            details.IsLoadedOnStart = enabled;
            collection->WeaponDetailsList.push_back(std::move(details));
        }
    }
    return collection;
}

// A named point of a respawner, at `position` facing `yawDegrees` about the vertical.
engine::Ref<engine::Transform> AddPoint(GameObject& points, int number, const glm::vec3& position,
                                        float yawDegrees) {
    GameObject& point = AddChild(points, "Point" + std::to_string(number));
    point.GetTransform()->SetLocalPosition(position);
    point.GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(yawDegrees), kUp));
    return point.GetTransform();
}

struct LevelPlayer {
    GameObject* body = nullptr;
    engine::CharacterController* controller = nullptr;
    Torvane::Scripts::WeaponSystems* weapons = nullptr;
    Torvane::Scripts::Health* health = nullptr;
    Torvane::Scripts::Player::PlayerDeath* death = nullptr;
};

// The first-person rig with what the kit's player needs to die and come back: health with lives,
// a death body, three respawn points on the ground, and the death component tying them together.
LevelPlayer BuildPlayer(std::shared_ptr<WeaponCollection> weapons) {
    LevelPlayer player;
    player.weapons = &BuildPlayerRig(std::move(weapons));
    GameObject& camera = *player.weapons->GetGameObject()->GetParent();
    GameObject& body = *camera.GetParent();
    player.body = &body;
    player.controller = body.GetComponent<engine::CharacterController>();
    const float halfHeight = player.controller->GetHeight() / 2.0f;
    body.SetTag(Tags::Player);
    body.GetTransform()->SetLocalPosition(kSampleLevelPlayerStart +
                                          glm::vec3(0.0f, halfHeight, 0.0f));
    // Zombies come from every side: the look turns all the way round.
    auto* look = body.GetComponent<Torvane::Scripts::Player::PlayerController>();
    look->_MinY = -1.0f;
    look->_MaxY = 1.0f;
    camera.AddComponent<engine::AudioListener>();
    // The player's body against the world, as tall as the character controller.
    auto* environment = body.AddComponent<engine::CapsuleCollider>();
    environment->SetRadius(player.controller->GetRadius());
    environment->SetHeight(player.controller->GetHeight());
    GameObject& weaponCamera = AddChild(camera, "WeaponCamera");
    auto* weaponLens = weaponCamera.AddComponent<engine::Camera>();

    player.health = body.AddComponent<Torvane::Scripts::Health>();
    player.health->_HasLives = true;
    player.health->_StartLives = kLives;

    GameObject* deathbody = GameObject::Create("Deathbody");
    deathbody->SetTag(Tags::Deathbody);
    auto* fall = deathbody->AddComponent<engine::Rigidbody>();
    fall->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    auto* bodyShape = deathbody->AddComponent<engine::CapsuleCollider>();
    bodyShape->SetRadius(0.3f);
    bodyShape->SetHeight(1.0f);
    AddMesh(*deathbody, "Model", engine::PrimitiveMesh::Capsule, glm::vec3(0.0f),
            {0.6f, 0.5f, 0.6f});

    GameObject* respawnObject = GameObject::Create("PlayerRespawn");
    auto* respawn = respawnObject->AddComponent<Torvane::Scripts::Player::PlayerRespawn>();
    respawn->_CharacterGameObject = &body;
    respawn->_CharacterEnvironmentCamera = camera.GetTransform();
    respawn->_RespawnPointOrder = Torvane::Scripts::Respawn::RespawnPointOrder::Sequential;
    respawn->_WillSpawnOnGround = true;
    respawn->_PivotToBottomHeight = halfHeight;
    GameObject& points = AddChild(*respawnObject, "Points");
    const glm::vec3 lift{0.0f, 1.0f, 0.0f};
    respawn->_RespawnPoints = {AddPoint(points, 1, kSampleLevelPlayerStart + lift, 0.0f),
                               AddPoint(points, 2, {-6.0f, 1.0f, -8.0f}, 0.0f),
                               AddPoint(points, 3, {6.0f, 1.0f, -8.0f}, 0.0f)};
    // The return leaves the points as they were: the respawn restores them.
    const engine::Ref<Torvane::Scripts::Health> health(player.health);
    respawn->_OnSpawn.AddListener([health] { health.Require()->ResetHealth(); });

    player.death = body.AddComponent<Torvane::Scripts::Player::PlayerDeath>();
    player.death->_CharacterGameObject = &body;
    player.death->_EnvironmentCameraGameObject = &camera;
    player.death->_EnvironmentCollider = environment;
    player.death->_WeaponCamera = weaponLens;
    player.death->_WeaponSystems = player.weapons;
    player.death->_WeaponSpaceAnimator =
        player.weapons->_WeaponSpaceGameObject->GetComponent<engine::Animator>();
    player.death->_DeathbodyGameObject = deathbody;
    player.death->_PlayerRespawn = respawn;
    player.death->_RespawnDelayDuration = kRespawnDelay;
    return player;
}

// Four zombies from the template, inactive until their respawner brings them out one after
// another at the far side's points, and again after each despawn.
void BuildZombies(const LevelPlayer& player) {
    GameObject* group = GameObject::Create("Zombies");
    const SampleZombieTargets targets{player.controller, player.death, player.health};
    std::vector<engine::Ref<GameObject>> zombies;
    const engine::Template* zombie = engine::Resources::Load(kSampleZombieTemplate);
    for (int i = 1; i <= 4 && zombie != nullptr; ++i) {
        GameObject* copy = engine::Instantiate(*zombie, group->GetTransform());
        copy->SetName("Zombie" + std::to_string(i));
        copy->SetActive(false);
        BindSampleZombieToPlayer(*copy, targets);
        zombies.emplace_back(copy);
    }

    GameObject* respawnObject = GameObject::Create("ZombieRespawn");
    auto* respawn = respawnObject->AddComponent<Torvane::Scripts::NonPlayer::NonPlayerRespawn>();
    respawn->_NonPlayerCharacters = std::move(zombies);
    respawn->_WillSpawnOnStart = true;
    respawn->_AutoRespawnDelayInSeconds = 1.5f;
    respawn->_RespawnPointOrder = Torvane::Scripts::Respawn::RespawnPointOrder::Sequential;
    GameObject& points = AddChild(*respawnObject, "Points");
    // On the far side of the obstacle, facing the player.
    for (int i = 0; i < 4; ++i) {
        respawn->_RespawnPoints.push_back(
            AddPoint(points, i + 1, {-9.0f + 6.0f * static_cast<float>(i), 0.0f, 12.0f}, 180.0f));
    }
}

// A pick-up: a half-metre trigger sphere the player's body takes it with.
Collectable& AddPickup(GameObject& group, std::string name, const glm::vec3& position,
                       Collectable::CollectionType type) {
    GameObject& object = AddChild(group, std::move(name));
    object.SetLayer(Layers::IgnoreRaycast.GetLayer());
    object.GetTransform()->SetLocalPosition(position);
    auto* trigger = object.AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(0.5f);
    AddMesh(object, "Model", engine::PrimitiveMesh::Cube, glm::vec3(0.0f), glm::vec3(0.4f));
    auto* pickup = object.AddComponent<Collectable>();
    pickup->_CollectionType = type;
    pickup->_AfterCollectionObject = engine::Resources::Load(kSamplePickupSparkleTemplate);
    return *pickup;
}

// One pick-up of each kind by the player's respawn points, and the respawner that brings the
// health back ten seconds after it was taken.
void BuildPickups(const WeaponCollection& weapons) {
    GameObject* group = GameObject::Create("Pickups");
    Collectable& grenade =
        AddPickup(*group, "Weapon", {6.0f, 0.5f, -8.0f}, Collectable::CollectionType::Weapon);
    grenade._Weapon = FindWeapon(&weapons, kGrenade);
    grenade._AmmoInWeapon = 1;
    grenade._AddToAmmoTotal = 2;
    Collectable& ammo =
        AddPickup(*group, "Ammo", {-6.0f, 0.5f, -8.0f}, Collectable::CollectionType::Ammo);
    if (const std::shared_ptr<Weapon> rifle = FindWeapon(&weapons, kRifle)) {
        ammo._Ammo = rifle->AmmoProperty;
    }
    ammo._AddToAmmoTotal = 60;
    Collectable& health =
        AddPickup(*group, "Health", {-3.0f, 0.5f, -6.0f}, Collectable::CollectionType::Health);
    health._HealthToAdd = 25.0f;
    AddPickup(*group, "Lives", {3.0f, 0.5f, -6.0f}, Collectable::CollectionType::Lives);

    GameObject& respawnObject = AddChild(*group, "HealthRespawn");
    auto* respawn = respawnObject.AddComponent<Torvane::Scripts::GeneralRespawn>();
    respawn->_RespawnType = Torvane::Scripts::Respawn::RespawnType::Reset;
    respawn->_GameObjectsToEnable = {health.GetGameObject()};
    respawn->_RespawnPoints = {AddPoint(respawnObject, 1, {-3.0f, 0.5f, -6.0f}, 0.0f)};
    respawn->_WillAutoRespawn = true;
    respawn->_AutoRespawnDelayInSeconds = 10.0f;
}

struct LevelTargets {
    GameObject* group = nullptr;
    Torvane::Scripts::TargetFallCounter* counter = nullptr;
    Torvane::Scripts::Moveable* sweeper = nullptr;
};

// Three boards standing on the floor on the left, and the low beam that sweeps across their feet
// when the wave asks, inactive until then.
LevelTargets BuildTargets() {
    LevelTargets targets;
    targets.group = GameObject::Create("Targets");
    targets.counter = targets.group->AddComponent<Torvane::Scripts::TargetFallCounter>();
    const glm::vec3 board{0.4f, 1.2f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        GameObject& target = AddChild(*targets.group, "Target" + std::to_string(i + 1));
        target.SetTag(Tags::Loose);
        target.GetTransform()->SetLocalPosition(
            {-12.0f + 1.5f * static_cast<float>(i), board.y / 2.0f, 8.0f});
        target.AddComponent<engine::Rigidbody>();
        target.AddComponent<engine::BoxCollider>()->SetSize(board);
        AddMesh(target, "Board", engine::PrimitiveMesh::Cube, glm::vec3(0.0f), board);
        targets.counter->_Targets.emplace_back(&target);
    }
    GameObject& beam = AddChild(*targets.group, "Sweeper");
    beam.GetTransform()->SetLocalPosition({-14.0f, 0.2f, 8.0f});
    // Kinematic: moved through its transform, it pushes the boards' feet aside.
    beam.AddComponent<engine::Rigidbody>()->SetKinematic(true);
    beam.AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 2.0f});
    AddMesh(beam, "Beam", engine::PrimitiveMesh::Cube, glm::vec3(0.0f), {0.4f, 0.4f, 2.0f});
    targets.sweeper = beam.AddComponent<Torvane::Scripts::Moveable>();
    targets.sweeper->_TargetPosition = {-6.0f, 0.2f, 8.0f};
    targets.sweeper->_TransitionDuration = 2.0f;
    targets.group->SetActive(false);
    return targets;
}

}  // namespace

void BuildSampleLevelScene(engine::Scene&, const std::shared_ptr<WeaponCollection>& playerWeapons) {
    BuildSampleLevelGround();
    const LevelPlayer player = BuildPlayer(LevelWeapons(playerWeapons.get()));
    BuildZombies(player);
    BuildPickups(*player.weapons->_WeaponCollection);
    const LevelTargets targets = BuildTargets();

    // A crate left lying about, which the boundary hides should it be knocked out of the yard.
    GameObject* crate = GameObject::Create("Crate");
    crate->SetTag(Tags::Loose);
    crate->GetTransform()->SetLocalPosition({10.0f, 0.5f, -2.0f});
    crate->AddComponent<engine::Rigidbody>();
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube);

    auto* boundary =
        GameObject::Create("Boundary")->AddComponent<Torvane::Scripts::BoundaryManager>();
    boundary->_Centre = {0.0f, 5.0f, 0.0f};
    boundary->_Dimensions = {kSampleLevelFloorSize, 20.0f, kSampleLevelFloorSize};

    GameObject* level = GameObject::Create("Level");
    level->AddComponent<Torvane::Scripts::LayerCollisionManager>();
    level->AddComponent<Torvane::Scripts::CursorManager>();
    level->AddComponent<Torvane::Scripts::UI::GameplayDataManager>();
    GameObject& killObjective = AddChild(*level, "KillObjective");
    auto* kills = killObjective.AddComponent<Torvane::Scripts::NonPlayer::NonPlayerKillCounter>();
    kills->_RequiredKillCount = kRequiredKills;
    killObjective.SetActive(false);
    auto* waves = level->AddComponent<Torvane::Scripts::WaveManager>();

    const SampleLevelMenus menus =
        BuildSampleLevelCanvas(*player.weapons, *player.health, *player.death);

    // The bindings, as the scene data holds them.
    const engine::Ref<Torvane::Scripts::Player::PlayerDeath> death(player.death);
    const engine::Ref<Torvane::Scripts::Player::PlayerHUD> hud(menus.hud);
    const engine::Ref<Torvane::Scripts::UI::FailMenu> fail(menus.fail);
    const engine::Ref<Torvane::Scripts::UI::SuccessMenu> success(menus.success);
    const engine::Ref<Torvane::Scripts::WaveManager> waveManager(waves);
    Torvane::Scripts::Health& health = *player.health;
    health._OnDamage.AddListener([hud] { hud.Require()->PlayDamageEffects(); });
    health._OnDeathWithLives.AddListener([death] { death.Require()->EnableDeath(); });
    health._OnDeathWithoutLives.AddListener([death] { death.Require()->EnableDeath(); });
    health._OnDeathWithoutLives.AddListener(
        [fail] { fail.Require()->EnableDelayedEndGame(kRespawnDelay); });

    const engine::Ref<GameObject> killGoal(&killObjective);
    const engine::Ref<GameObject> targetGroup(targets.group);
    const engine::Ref<Torvane::Scripts::Moveable> sweeper(targets.sweeper);
    kills->_OnAllNonPlayersKilled.AddListener(
        [waveManager] { waveManager.Require()->EndCurrentWave(); });
    targets.counter->_OnAllTargetsFallen.AddListener(
        [waveManager] { waveManager.Require()->EndCurrentWave(); });
    waves->Waves.resize(2);
    Torvane::Scripts::Wave& zombies = waves->Waves[0];
    zombies.OnStart.AddListener([killGoal] { killGoal.Require()->SetActive(true); });
    zombies.OnEnd.AddListener([killGoal] { killGoal.Require()->SetActive(false); });
    zombies.OnEnd.AddListener([waveManager] { waveManager.Require()->StartNextWave(); });
    Torvane::Scripts::Wave& range = waves->Waves[1];
    // The line still counts the kills until the target counter's first step writes its own.
    const engine::Ref<Torvane::Scripts::UI::ObjectiveDisplay> line(menus.objective);
    range.OnStart.AddListener([line] { line.Require()->SetCurrentCompletionCount(0); });
    range.OnStart.AddListener([targetGroup] { targetGroup.Require()->SetActive(true); });
    range.OnStart.AddListener([sweeper] { sweeper.Require()->SetIsMovingTowardsTarget(true); });
    range.OnEnd.AddListener([success] { success.Require()->EnableDelayedEndGame(kSuccessDelay); });
}

}  // namespace content
