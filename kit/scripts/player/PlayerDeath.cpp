/*
 * Swaps the living player for a physics body at death and back again at the return. EnableDeath
 * poses and launches the body, switches the player's components off and raises OnDeath;
 * DisableDeath hides the body and has SpawnPlayer restore the player. The return comes from a call
 * to DisableDeath, not from OnUpdate, which only advances the countdown and reports changes of
 * IsDead_ to the cursor manager. Both directions rely on the references that OnCreate looks up.
 */
#include "kit/scripts/player/PlayerDeath.h"

#include "engine/core/Random.h"
#include "kit/scripts/CursorManager.h"

namespace Torvane::Scripts::Player {

namespace {

// Enables or disables a component that the scene may have left out.
void SetEnabledIfPresent(engine::Component* component, bool isEnable) {
    if (component != nullptr) {
        component->SetEnabled(isEnable);
    }
}

}  // namespace

engine::Event& PlayerDeath::OnDeath() {
    static engine::Event event;
    return event;
}

void PlayerDeath::EnableDeath() {
    if (IsDead_) {
        return;
    }
    engine::Transform* camera = _EnvironmentCameraGameObject->GetTransform();
    engine::Transform* body = _DeathbodyGameObject->GetTransform();
    // Takes the camera's pose, not the character's, so the fall starts from the player's view.
    body->SetPositionAndRotation(camera->GetPosition(), camera->GetRotation());
    engine::Rigidbody& rigidbody = *DeathbodyRigidbody.Require();
    // Free to fall and tumble, pushed a little to one side of the player at random.
    rigidbody.SetConstraints(engine::RigidbodyConstraints::None);
    // Read before DespawnPlayer switches the character controller off. For example, velocity (0,
    // 0, 5), right (1, 0, 0) and a draw of 0.5 launch the body at (0.5, 0, 5).
    const glm::vec3 velocity = CharacterControllerProperty->GetVelocity();
    const glm::vec3 right = _CharacterGameObject->GetTransform()->Right();
    rigidbody.SetVelocity(velocity + right * engine::Random::Range(-1.0f, 1.0f));
    DespawnPlayer();
    _DeathbodyGameObject->SetActive(true);
    RespawnCountDown_.Start(_RespawnDelayDuration);
    // A subscriber that throws still leaves the player dead, so the death menu can bring it back.
    try {
        if (OnDeath().GetListenerCount() > 0) {
            OnDeath().Invoke();
        }
    } catch (...) {
        IsDead_ = true;
        throw;
    }
    IsDead_ = true;
}

void PlayerDeath::DisableDeath() {
    _DeathbodyGameObject->SetActive(false);
    SpawnPlayer();
    // Cleared last: if SpawnPlayer throws, the player still counts as dead and DisableDeath can be
    // called again.
    IsDead_ = false;
}

void PlayerDeath::OnCreate() {
    engine::GameObject& character = *_CharacterGameObject.Require();
    FPSPlayerControllerProperty = character.GetComponent<PlayerController>();
    HealthProperty = character.GetComponent<Health>();
    CharacterControllerProperty = character.GetComponent<engine::CharacterController>();
    engine::GameObject& camera = *_EnvironmentCameraGameObject.Require();
    EnvironmentCameraProperty = camera.GetComponent<engine::Camera>();
    AudioListenerProperty = camera.GetComponent<engine::AudioListener>();
    DeathbodyRigidbody = _DeathbodyGameObject->GetComponent<engine::Rigidbody>();
}

void PlayerDeath::OnStart() {
    _DeathbodyGameObject->SetActive(false);
}

void PlayerDeath::OnUpdate() {
    RespawnCountDown_.Update();
    // Reports only a change seen between two updates: false after a death, true after a return. A
    // death undone before the next update reports nothing.
    if (IsDead_ != LastIsDead_) {
        CursorManager::ReportCursorLockingAuthorisation(*this, !IsDead_);
    }
    LastIsDead_ = IsDead_;
}

void PlayerDeath::DespawnPlayer() {
    ToggleComponents(false);
    // The held weapon's model: the weapon component's Initialise loads it again on the return.
    engine::Transform* weaponSpace = _WeaponSpaceAnimator->GetTransform();
    if (weaponSpace->GetChildCount() > 0) {
        engine::Object::Destroy(weaponSpace->GetChild(0)->GetGameObject());
    }
}

void PlayerDeath::SpawnPlayer() {
    // The respawn runs while the components are still off. The weapon and the controller are
    // initialised after they are enabled, and the controller's new manager starts the look afresh
    // at the respawned pose.
    _PlayerRespawn->RespawnAtNextPoint();
    ToggleComponents(true);
    _WeaponSystems->Initialise();
    FPSPlayerControllerProperty->Initialise();
}

void PlayerDeath::ToggleComponents(bool isEnable) {
    SetEnabledIfPresent(FPSPlayerControllerProperty.Get(), isEnable);
    SetEnabledIfPresent(HealthProperty.Get(), isEnable);
    SetEnabledIfPresent(CharacterControllerProperty.Get(), isEnable);
    SetEnabledIfPresent(EnvironmentCameraProperty.Get(), isEnable);
    SetEnabledIfPresent(AudioListenerProperty.Get(), isEnable);
    SetEnabledIfPresent(_WeaponSystems.Get(), isEnable);
    SetEnabledIfPresent(_WeaponSpaceAnimator.Get(), isEnable);
    SetEnabledIfPresent(_EnvironmentCollider.Get(), isEnable);
    SetEnabledIfPresent(_WeaponCamera.Get(), isEnable);
}

}  // namespace Torvane::Scripts::Player
