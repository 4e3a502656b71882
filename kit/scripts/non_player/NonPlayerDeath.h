#pragma once
// A non-player character's death and return. EnableDeath (bound to the character health's death
// event) switches its health, colliders and attack off, plays the death ("IsDead"), raises the
// program-wide OnDeath once and starts the despawn countdown; at its end the character's children
// are hidden and its components switched off, its root staying active. DisableDeath (called by a
// respawner) brings it all back with a fresh animator. It sits on the character's root object.
//
// It also traces the character's state whenever it changes: "npc_state" {id, state}, the id being
// the character object's instance id and the state "walking", "attacking" (the player is in the
// attack's reach), "dead" or "despawned".

#include <memory>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/general/time/DownCounter.h"

namespace engine {
class Animator;
class CapsuleCollider;
class NavMeshAgent;
}  // namespace engine

namespace Torvane::Scripts {
class Health;
}

namespace Torvane::Scripts::NonPlayer {

class NonPlayerAudio;
class NonPlayerController;
class NonPlayerDamageInfliction;

class NonPlayerDeath : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.NonPlayerDeath")

    // Raised once per death of any character, after its own death steps have begun (the kill
    // count listens). One event for the whole program; its listeners may re-enter or destroy.
    // Subscribers add and remove themselves (AddListener returns the id to remove).
    static engine::Event& OnDeath();

    // The character: carries the controller, health, audio, capsule collider, animator and agent.
    engine::Ref<engine::GameObject> _CharacterGameObject;
    // Carries the attack and its capsule trigger.
    engine::Ref<engine::GameObject> _DamageInflictionGameObject;
    // Seconds (scaled) from death to despawn.
    float _DespawnAfterDeathDelay = 3.0f;
    // Deactivated at death (and at despawn), activated again by DisableDeath.
    std::vector<engine::Ref<engine::GameObject>> _GameObjectsToDisableOnDeath;
    std::vector<engine::Ref<engine::GameObject>> _GameObjectsToDisableOnDespawn;

    bool IsDead() const { return isDead_; }
    bool IsDespawnedDead() const { return isDespawnedDead_; }
    bool AreComponentsInitialised() const { return areComponentsInitialised_; }

    // Found by the first creation (or the first DisableDeath of a character never active).
    engine::Ref<NonPlayerController> CharacterNonPlayerController;
    engine::Ref<Health> CharacterHealth;
    engine::Ref<NonPlayerAudio> CharacterAudio;
    engine::Ref<engine::CapsuleCollider> CharacterCollider;
    engine::Ref<engine::Animator> CharacterAnimator;
    engine::Ref<engine::NavMeshAgent> CharacterNavMeshAgent;
    engine::Ref<NonPlayerDamageInfliction> CharacterDamageInfliction;
    engine::Ref<engine::CapsuleCollider> CharacterDamageInflictionCollider;
    // The animator's controller as found; given back at each return.
    std::shared_ptr<engine::AnimatorController> LastRuntimeAnimatorController;

    const Utilities::General::Time::DownCounter& DespawnCountDown() const {
        return despawnCountDown_;
    }

    // The character dies; nothing while it is dead already.
    void EnableDeath();
    // The character comes back: children shown, components on, animator reset, objects shown,
    // both dead flags cleared. Its health and pose are the respawner's business.
    void DisableDeath();

protected:
    void OnCreate() override;
    // Agent off once it is off any link, despawn when due, the countdown, then the state trace.
    void OnUpdate() override;

private:
    enum class State : unsigned char { None, Walking, Attacking, Dead, Despawned };

    void InitialiseComponents();
    // Every child of this component's own object, in child order.
    void ToggleGameObject(bool isEnable);
    // The controller, health, audio, collider, animator, agent, attack and its collider.
    void ToggleComponents(bool isEnable);
    void AfterDespawn();
    State CurrentState() const;
    // Emits "npc_state" when the state differs from the last one reported.
    void ReportState();

    bool isDead_ = false;
    bool isDespawnedDead_ = false;
    bool areComponentsInitialised_ = false;
    Utilities::General::Time::DownCounter despawnCountDown_;
    State reportedState_ = State::None;
};

}  // namespace Torvane::Scripts::NonPlayer
