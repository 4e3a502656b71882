#pragma once
// A whole first-person player for the death, return and HUD tests: the weapon rig of
// WeaponRigTest (pistol and sniper, the pistol held) on a player that also carries a Health and a
// PlayerController, a world camera with an audio listener, a weapon camera, an environment
// collider, a death body with a rigid body, a player respawner with one turned point, the death
// component over all of it, and a cursor manager. The kit's program-wide state is reset after.

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kit/scripts/CursorManager.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/player/PlayerController.h"
#include "kit/scripts/player/PlayerDeath.h"
#include "kit/scripts/player/PlayerRespawn.h"
#include "tests/kit/scripts/KitStateReset.h"
#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {

class PlayerRigTest : public WeaponRigTest {
protected:
    inline static const glm::vec3 kRespawnPosition{5.0f, 1.0f, -3.0f};
    inline static const glm::quat kRespawnRotation =
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    void TearDown() override {
        KitStateReset::Reset();
        WeaponRigTest::TearDown();
    }

    // Builds the player and runs its first frame.
    void BuildPlayer() {
        engine::GameObject::Create("Cursor")->AddComponent<Torvane::Scripts::CursorManager>();
        BuildComponent(TwoGuns());
        engine::GameObject* body = player->GetGameObject();
        body->SetActive(false);
        health = body->AddComponent<Torvane::Scripts::Health>();
        controller = body->AddComponent<Torvane::Scripts::Player::PlayerController>();
        controller->_CharacterEnvironmentCamera = camera;
        body->SetActive(true);
        listener = camera->GetGameObject()->AddComponent<engine::AudioListener>();

        engine::GameObject* weaponCameraObject = engine::GameObject::Create("WeaponCamera");
        weaponCamera = weaponCameraObject->AddComponent<engine::Camera>();
        engine::GameObject* colliderObject = engine::GameObject::Create("EnvironmentCollider");
        colliderObject->GetTransform()->SetParent(body->GetTransform(), false);
        environmentCollider = colliderObject->AddComponent<engine::CapsuleCollider>();

        deathBody = engine::GameObject::Create("DeathBody");
        deathBody->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
        deathBody->AddComponent<engine::SphereCollider>();
        deathRigidbody = deathBody->AddComponent<engine::Rigidbody>();
        deathRigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);

        engine::GameObject* point = engine::GameObject::Create("RespawnPoint");
        point->GetTransform()->SetPositionAndRotation(kRespawnPosition, kRespawnRotation);
        respawn = engine::GameObject::Create("PlayerRespawner")
                      ->AddComponent<Torvane::Scripts::Player::PlayerRespawn>();
        respawn->_RespawnPoints = {point->GetTransform()};
        respawn->_CharacterGameObject = body;
        respawn->_CharacterEnvironmentCamera = camera->GetTransform();

        engine::GameObject* deathObject = engine::GameObject::Create("PlayerDeath");
        deathObject->SetActive(false);
        death = deathObject->AddComponent<Torvane::Scripts::Player::PlayerDeath>();
        death->_CharacterGameObject = body;
        death->_EnvironmentCameraGameObject = camera->GetGameObject();
        death->_EnvironmentCollider = environmentCollider;
        death->_WeaponCamera = weaponCamera;
        death->_WeaponSystems = weapons;
        death->_WeaponSpaceAnimator = spaceAnimator;
        death->_DeathbodyGameObject = deathBody;
        death->_PlayerRespawn = respawn;
        deathObject->SetActive(true);
        Step();
    }

    // The nine components the death switches, in its order.
    std::vector<engine::Component*> Switched() const {
        return {controller,          health,      player, camera, listener, weapons, spaceAnimator,
                environmentCollider, weaponCamera};
    }

    Torvane::Scripts::Health* health = nullptr;
    Torvane::Scripts::Player::PlayerController* controller = nullptr;
    engine::AudioListener* listener = nullptr;
    engine::Camera* weaponCamera = nullptr;
    engine::CapsuleCollider* environmentCollider = nullptr;
    engine::GameObject* deathBody = nullptr;
    engine::Rigidbody* deathRigidbody = nullptr;
    Torvane::Scripts::Player::PlayerRespawn* respawn = nullptr;
    Torvane::Scripts::Player::PlayerDeath* death = nullptr;
};

}  // namespace kittest
