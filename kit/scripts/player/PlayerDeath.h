#pragma once
// The player's death and return. Death swaps the player for a falling death body, switches the
// player's components off, starts the respawn countdown (scaled time) and raises the program-wide
// OnDeath event; the return puts the player back at the next respawn point, switches the
// components on and rebuilds the weapon hub and the player controller. Health points are left as
// they are: scene data restores them. Set the fields before its creation: the components are
// found on them then. The cursor vote follows IsDead at the next frame step.

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "kit/general/time/DownCounter.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/WeaponSystems.h"
#include "kit/scripts/player/PlayerController.h"
#include "kit/scripts/player/PlayerRespawn.h"

namespace Torvane::Scripts::Player {

class PlayerDeath : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Player.PlayerDeath")

    using VoidDelegate = std::function<void()>;

    // Carries the player controller, the Health and the character controller.
    engine::Ref<engine::GameObject> _CharacterGameObject;
    // Carries the world camera and the audio listener.
    engine::Ref<engine::GameObject> _EnvironmentCameraGameObject;
    engine::Ref<engine::CapsuleCollider> _EnvironmentCollider;
    engine::Ref<engine::Camera> _WeaponCamera;
    engine::Ref<WeaponSystems> _WeaponSystems;
    // Its transform's first child is the held weapon's model.
    engine::Ref<engine::Animator> _WeaponSpaceAnimator;
    // Carries a rigid body; falls in the player's place.
    engine::Ref<engine::GameObject> _DeathbodyGameObject;
    engine::Ref<PlayerRespawn> _PlayerRespawn;
    // Seconds (scaled) of the respawn countdown.
    float _RespawnDelayDuration = 3.0f;

    // One event for the whole program, shared by every PlayerDeath: raised once per death.
    // Subscribers add and remove themselves (AddListener returns the id to remove).
    static engine::Event& OnDeath();

    bool IsDead() const { return IsDead_; }
    // IsDead as it was at the end of the previous frame step.
    bool LastIsDead() const { return LastIsDead_; }
    const Utilities::General::Time::DownCounter& RespawnCountDown() const {
        return RespawnCountDown_;
    }

    // Found at creation; missing when absent.
    engine::Ref<PlayerController> FPSPlayerControllerProperty;
    engine::Ref<Health> HealthProperty;
    engine::Ref<engine::CharacterController> CharacterControllerProperty;
    engine::Ref<engine::Camera> EnvironmentCameraProperty;
    engine::Ref<engine::AudioListener> AudioListenerProperty;
    engine::Ref<engine::Rigidbody> DeathbodyRigidbody;

    // The player dies (bound to the Health's death event); nothing while dead.
    void EnableDeath();
    // The player comes back (the death menu, or its respawn button).
    void DisableDeath();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void DespawnPlayer();
    void SpawnPlayer();
    void ToggleComponents(bool isEnable);

    bool IsDead_ = false;
    bool LastIsDead_ = false;
    Utilities::General::Time::DownCounter RespawnCountDown_;
};

}  // namespace Torvane::Scripts::Player
