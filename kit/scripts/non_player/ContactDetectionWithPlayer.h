#pragma once
// The character's contact trigger: it notes whether the player's body collider is inside it, so
// that the controller holds the character still instead of walking into the player. Its object
// needs a trigger collider. A dead player never counts as inside.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Torvane::Scripts::Player {
class PlayerDeath;
}

namespace Torvane::Scripts::NonPlayer {

class ContactDetectionWithPlayer : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.ContactDetectionWithPlayer")

    // The player's body is inside the trigger (and the player is alive, as of this frame's step).
    bool IsPlayerInTrigger() const { return isPlayerInTrigger_; }
    const engine::Ref<engine::Collider>& TargetPlayerCollider() const {
        return targetPlayerCollider_;
    }
    const engine::Ref<Player::PlayerDeath>& TargetPlayerDeath() const { return targetPlayerDeath_; }

    // Names the collider to watch for and the death whose IsDead clears the flag. The character's
    // controller calls it when it is created; either may be null.
    void ApplyTargetPlayerDataOnAwake(engine::Collider* targetPlayerCollider,
                                      Player::PlayerDeath* targetPlayerDeath);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // Clears the flag while the player is dead.
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool isPlayerInTrigger_ = false;
    engine::Ref<engine::Collider> targetPlayerCollider_;
    engine::Ref<Player::PlayerDeath> targetPlayerDeath_;
};

}  // namespace Torvane::Scripts::NonPlayer
