#pragma once
// Steers a non-player character's navigation agent toward the player every frame: toward the
// player's position while the player lives, onto its own position (a stop) while the player is
// dead, never through the player (a character touching the player goes back to where it was a
// frame ago), and at _AgentOffMeshLinkSpeed while it crosses an off-mesh link. Its object carries
// the animator ("IsWalking") and the agent; set the fields before its creation.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Torvane::Scripts::Player {
class PlayerDeath;
}

namespace Torvane::Scripts::NonPlayer {

class ContactDetectionWithPlayer;
class NonPlayerDamageInfliction;

class NonPlayerController : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.NonPlayerController")

    // The character's attack; kept for the template's wiring, the controller never reads it.
    engine::Ref<NonPlayerDamageInfliction> _CharacterDamageInfliction;
    // Given the player's collider and death at creation; must be set.
    engine::Ref<ContactDetectionWithPlayer> _CharacterPlayerContactDetection;
    // What the character walks toward; unset, the agent keeps its last destination.
    engine::Ref<engine::Transform> _TargetPlayerTransform;
    // Read for IsDead every frame; unset counts as alive.
    engine::Ref<Player::PlayerDeath> _TargetPlayerDeath;
    // The player's body collider, watched by the contact trigger.
    engine::Ref<engine::Collider> _TargetPlayerEnvironmentCollider;
    // Agent speed (world units per second) while it crosses an off-mesh link.
    float _AgentOffMeshLinkSpeed = 5.0f;

    // Found on the controller's own object at creation (missing when there is none).
    engine::Ref<engine::Animator> AnimatorProperty;
    engine::Ref<engine::NavMeshAgent> NavMeshAgentProperty;

    // World position at the end of the previous frame's step.
    const glm::vec3& LastPosition() const { return lastPosition_; }
    // The agent's speed when the controller was created.
    float OriginalAgentSpeed() const { return originalAgentSpeed_; }

protected:
    // Hands the contact trigger its targets, finds the animator and agent, keeps the speed.
    void OnCreate() override;
    // Contact hold, destination, link speed swap, then LastPosition, in that order.
    void OnUpdate() override;

private:
    glm::vec3 lastPosition_{0.0f};
    float originalAgentSpeed_ = 0.0f;
};

}  // namespace Torvane::Scripts::NonPlayer
