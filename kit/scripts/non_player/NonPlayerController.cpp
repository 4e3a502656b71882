/*
 * Runs a fixed sequence each frame: undo the last move if the player is touched, set the
 * destination, swap the agent's speed on entering or leaving a link, then record the position.
 * Recording comes last because the undo needs the place where the previous frame ended. The
 * contact component receives its targets once, at creation; after that only its flag is read.
 */
#include "kit/scripts/non_player/NonPlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "kit/general/console/Logger.h"
#include "kit/scripts/non_player/ContactDetectionWithPlayer.h"
#include "kit/scripts/player/PlayerDeath.h"

namespace Torvane::Scripts::NonPlayer {

namespace {

// Whether the watched player is dead; an unset death counts as alive.
bool IsPlayerDead(const engine::Ref<Player::PlayerDeath>& death) {
    const Player::PlayerDeath* live = death.Get();
    return live != nullptr && live->IsDead();
}

}  // namespace

void NonPlayerController::OnCreate() {
    AnimatorProperty = GetComponent<engine::Animator>();
    NavMeshAgentProperty = GetComponent<engine::NavMeshAgent>();
    if (const engine::NavMeshAgent* agent = NavMeshAgentProperty.Get()) {
        originalAgentSpeed_ = agent->GetSpeed();
    }
    // Gives the first frame a place to go back to; without it, a contact at the start would send
    // the character to the world origin.
    lastPosition_ = GetTransform()->GetPosition();
    // Checked last, so that a character without one still walks (into the player).
    ContactDetectionWithPlayer* contact = _CharacterPlayerContactDetection.Get();
    if (contact == nullptr) {
        Utilities::General::Console::Logger::ThrowException<NonPlayerController>(
            "The character has no contact detection.",
            "Assign the contact object's ContactDetectionWithPlayer to the controller.",
            GetGameObject(), this);
    }
    contact->ApplyTargetPlayerDataOnAwake(_TargetPlayerEnvironmentCollider.Get(),
                                          _TargetPlayerDeath.Get());
}

void NonPlayerController::OnUpdate() {
    engine::Transform* self = GetTransform();
    if (const ContactDetectionWithPlayer* contact = _CharacterPlayerContactDetection.Get();
        contact != nullptr && contact->IsPlayerInTrigger()) {
        // The restored position is recorded again at the end of the step, so the character stays
        // on the same spot for as long as the contact lasts.
        self->SetPosition(lastPosition_);
    }
    engine::NavMeshAgent* agent = NavMeshAgentProperty.Get();
    // Without an enabled agent the steering is skipped, but the contact hold above and the
    // recording below still run.
    if (agent != nullptr && agent->IsEnabled()) {
        if (const engine::Transform* player = _TargetPlayerTransform.Get()) {
            const bool isPlayerDead = IsPlayerDead(_TargetPlayerDeath);
            if (engine::Animator* animator = AnimatorProperty.Get()) {
                animator->SetBool("IsWalking", !isPlayerDead);
            }
            // Its own position as the destination is what stops the character, in step with the
            // walking flag being cleared.
            agent->SetDestination(isPlayerDead ? self->GetPosition() : player->GetPosition());
        }
        // The speeds are compared exactly: a speed set by anything else is left alone.
        if (agent->IsOnOffMeshLink() && agent->GetSpeed() == originalAgentSpeed_) {
            // Happens once per crossing: with an original speed of 3.5 and a link speed of 5, the
            // first frame on the link changes 3.5 to 5, and later frames no longer match. The
            // reset drops the velocity built up at the old speed.
            agent->SetVelocity(glm::vec3(0.0f));
            agent->SetSpeed(_AgentOffMeshLinkSpeed);
        }
        // The way back: the first frame off the link finds the link speed still set and restores
        // the original, after which this test fails too.
        if (!agent->IsOnOffMeshLink() && agent->GetSpeed() == _AgentOffMeshLinkSpeed) {
            agent->SetVelocity(glm::vec3(0.0f));
            agent->SetSpeed(originalAgentSpeed_);
        }
    }
    lastPosition_ = self->GetPosition();
}

}  // namespace Torvane::Scripts::NonPlayer
