/*
 * Moves a character through alive, dead and despawned with two flags and a countdown. EnableDeath
 * switches off what can hurt or be hurt and starts the countdown, OnUpdate waits for its end and
 * calls AfterDespawn, and DisableDeath reverses both stages. InitialiseComponents fills the
 * component references once, and the steps pass them through Toggle, which lets a character lack
 * some of them. ReportState runs after the flags change and also each frame, because the attack
 * flag it reads changes in another component.
 */
#include "kit/scripts/non_player/NonPlayerDeath.h"

#include "engine/animation/Animator.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/non_player/NonPlayerAudio.h"
#include "kit/scripts/non_player/NonPlayerController.h"
#include "kit/scripts/non_player/NonPlayerDamageInfliction.h"

namespace Torvane::Scripts::NonPlayer {

// Built at the first call, so a subscriber that runs during static initialisation already finds
// it.
engine::Event& NonPlayerDeath::OnDeath() {
    static engine::Event event;
    return event;
}

namespace {

void Toggle(engine::Component* component, bool isEnable) {
    if (component != nullptr) {
        component->SetEnabled(isEnable);
    }
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const engine::Ref<engine::GameObject>& object : objects) {
        if (engine::GameObject* live = object.Get()) {
            live->SetActive(active);
        }
    }
}

// Indexed by the State value without a bounds check, so the order must match the enum: State::Dead
// is 3 and gives "dead". A state added there needs a name here.
const char* StateName(int state) {
    static const char* const names[] = {"", "walking", "attacking", "dead", "despawned"};
    return names[state];
}

}  // namespace

void NonPlayerDeath::OnCreate() {
    InitialiseComponents();
}

void NonPlayerDeath::InitialiseComponents() {
    // A second pass after a despawn would do harm: AfterDespawn has set the animator's controller
    // to null, and that null would be stored as the one to give back.
    if (areComponentsInitialised_) {
        return;
    }
    engine::GameObject& character = *_CharacterGameObject;
    CharacterNonPlayerController = character.GetComponent<NonPlayerController>();
    CharacterHealth = character.GetComponent<Health>();
    CharacterAudio = character.GetComponent<NonPlayerAudio>();
    CharacterCollider = character.GetComponent<engine::CapsuleCollider>();
    CharacterAnimator = character.GetComponent<engine::Animator>();
    CharacterNavMeshAgent = character.GetComponent<engine::NavMeshAgent>();
    if (engine::GameObject* attack = _DamageInflictionGameObject.Get()) {
        CharacterDamageInfliction = attack->GetComponent<NonPlayerDamageInfliction>();
        CharacterDamageInflictionCollider = attack->GetComponent<engine::CapsuleCollider>();
    }
    if (engine::Animator* animator = CharacterAnimator.Get()) {
        LastRuntimeAnimatorController = animator->GetController();
    }
    areComponentsInitialised_ = true;
}

void NonPlayerDeath::EnableDeath() {
    if (isDead_) {
        return;
    }
    // OnDeath's listeners may destroy this object: hold the memory through the steps.
    const auto keep = shared_from_this();
    // Only these four go off at once. The movement controller, audio and animator stay on until
    // AfterDespawn, and the agent until OnUpdate finds it off a link.
    Toggle(CharacterHealth.Get(), false);
    Toggle(CharacterCollider.Get(), false);
    Toggle(CharacterDamageInfliction.Get(), false);
    Toggle(CharacterDamageInflictionCollider.Get(), false);
    despawnCountDown_.Start(_DespawnAfterDeathDelay);
    if (engine::Animator* animator = CharacterAnimator.Get()) {
        animator->SetBool("IsDead", true);
    }
    // Set before the event, so that a listener that kills again cannot count this death twice.
    isDead_ = true;
    ReportState();
    if (OnDeath().GetListenerCount() > 0) {
        OnDeath().Invoke();
    }
    SetAllActive(_GameObjectsToDisableOnDeath, false);
}

void NonPlayerDeath::OnUpdate() {
    // A character that dies while crossing a link finishes the link first.
    if (engine::NavMeshAgent* agent = CharacterNavMeshAgent.Get();
        isDead_ && agent != nullptr && !agent->IsOnOffMeshLink()) {
        // Repeated each frame while dead, since EnableDeath leaves the agent on. DisableDeath
        // turns it on again through ToggleComponents.
        agent->SetEnabled(false);
    }
    // Tested before Update advances the count, so an end reached by this frame's Update is acted
    // on in the next one.
    if (despawnCountDown_.HasEnded()) {
        AfterDespawn();
    }
    despawnCountDown_.Update();
    ReportState();
}

void NonPlayerDeath::AfterDespawn() {
    ToggleGameObject(false);
    ToggleComponents(false);
    if (engine::Animator* animator = CharacterAnimator.Get()) {
        // Dropping the controller here and giving it back in DisableDeath is what resets the
        // animator, "IsDead" included; no step sets that bool to false.
        animator->SetController(nullptr);
    }
    SetAllActive(_GameObjectsToDisableOnDespawn, false);
    isDespawnedDead_ = true;
    ReportState();
}

void NonPlayerDeath::DisableDeath() {
    InitialiseComponents();
    ToggleGameObject(true);
    ToggleComponents(true);
    if (engine::Animator* animator = CharacterAnimator.Get()) {
        animator->SetController(LastRuntimeAnimatorController);
    }
    SetAllActive(_GameObjectsToDisableOnDeath, true);
    SetAllActive(_GameObjectsToDisableOnDespawn, true);
    // Cleared before ReportState, which would otherwise still see a dead character and trace no
    // return.
    isDead_ = false;
    isDespawnedDead_ = false;
    ReportState();
}

void NonPlayerDeath::ToggleGameObject(bool isEnable) {
    engine::Transform* self = GetTransform();
    for (int i = 0; i < self->GetChildCount(); ++i) {
        self->GetChild(i)->GetGameObject()->SetActive(isEnable);
    }
}

void NonPlayerDeath::ToggleComponents(bool isEnable) {
    Toggle(CharacterNonPlayerController.Get(), isEnable);
    Toggle(CharacterHealth.Get(), isEnable);
    Toggle(CharacterAudio.Get(), isEnable);
    Toggle(CharacterCollider.Get(), isEnable);
    Toggle(CharacterAnimator.Get(), isEnable);
    Toggle(CharacterNavMeshAgent.Get(), isEnable);
    Toggle(CharacterDamageInfliction.Get(), isEnable);
    Toggle(CharacterDamageInflictionCollider.Get(), isEnable);
}

NonPlayerDeath::State NonPlayerDeath::CurrentState() const {
    if (isDead_) {
        return isDespawnedDead_ ? State::Despawned : State::Dead;
    }
    const NonPlayerDamageInfliction* attack = CharacterDamageInfliction.Get();
    return attack != nullptr && attack->IsDamaging() ? State::Attacking : State::Walking;
}

void NonPlayerDeath::ReportState() {
    const State state = CurrentState();
    if (state == reportedState_) {
        return;
    }
    // Stored even when nobody listens, so a listener that joins later hears only the next change.
    // The first report always differs, since CurrentState never returns None.
    reportedState_ = state;
    if (engine::TraceBus::HasListeners()) {
        const engine::GameObject* character = _CharacterGameObject.Get();
        engine::TraceBus::Emit("npc_state",
                               {{"id", character != nullptr ? character->GetInstanceID()
                                                            : GetGameObject()->GetInstanceID()},
                                {"state", StateName(static_cast<int>(state))}});
    }
}

}  // namespace Torvane::Scripts::NonPlayer
