/*
 * Keeps one flag from trigger events, matching colliders by address so that other bodies do not
 * affect it. Disabling and the player's death clear the flag directly, without waiting for an exit
 * event. After that only a new enter event sets it again.
 */
#include "kit/scripts/non_player/ContactDetectionWithPlayer.h"

#include "engine/physics/Collider.h"
#include "kit/scripts/player/PlayerDeath.h"

namespace Torvane::Scripts::NonPlayer {

void ContactDetectionWithPlayer::ApplyTargetPlayerDataOnAwake(
    engine::Collider* targetPlayerCollider, Player::PlayerDeath* targetPlayerDeath) {
    targetPlayerCollider_ = targetPlayerCollider;
    targetPlayerDeath_ = targetPlayerDeath;
}

void ContactDetectionWithPlayer::OnTriggerEnter(engine::Collider& other) {
    // An unset target yields null, which never equals the address of a real collider, so the flag
    // then stays false.
    if (targetPlayerCollider_.Get() == &other) {
        isPlayerInTrigger_ = true;
    }
}

void ContactDetectionWithPlayer::OnTriggerExit(engine::Collider& other) {
    if (targetPlayerCollider_.Get() == &other) {
        isPlayerInTrigger_ = false;
    }
}

void ContactDetectionWithPlayer::OnDisable() {
    isPlayerInTrigger_ = false;
}

void ContactDetectionWithPlayer::OnUpdate() {
    if (const Player::PlayerDeath* death = targetPlayerDeath_.Get();
        death != nullptr && death->IsDead()) {
        isPlayerInTrigger_ = false;
    }
}

}  // namespace Torvane::Scripts::NonPlayer
