#pragma once
// The templates of the weapon kit's sample level (SampleLevel.h): its zombie and the effects its
// attack and pick-ups leave behind.
//
//   SampleZombie (layer "NonPlayer"; its pivot at its feet, as the navigation agent places it)
//     the hit capsule (1.8 m, from a hand's breadth above the feet), Health (100),
//     NonPlayerController, NonPlayerAudio and AudioSource, Animator (SampleZombieController),
//     NavMeshAgent, NonPlayerDeath, AnimationEventRelay
//     Model     Body, Head: what a scene aims at ("Model/Head")
//     Attack    (layer "Ignore Raycast") NonPlayerDamageInfliction, AudioSource, its trigger
//               capsule reaching a metre in front
//     Contact   (layer "Ignore Raycast") ContactDetectionWithPlayer, its trigger capsule round
//               the body
//   The template binds what lies within it: the health's death event to NonPlayerDeath::
//   EnableDeath and NonPlayerAudio::PlayDeathAudio, its damage event to PlayDamageAudio, and the
//   attack clip's "InflictDamageToTarget" event to the attack. A scene gives each copy its
//   targets (BindSampleZombieToPlayer) before the copy wakes.
//
//   SampleBloodSplatter   where a zombie's hit lands
//   SamplePickupSparkle   where a pick-up was taken

#include <memory>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine

namespace Torvane::Scripts {
class Health;
namespace Player {
class PlayerDeath;
}
}  // namespace Torvane::Scripts

namespace content {

inline constexpr std::string_view kSampleZombieTemplate = "SampleZombie";
inline constexpr std::string_view kSampleBloodSplatterTemplate = "SampleBloodSplatter";
inline constexpr std::string_view kSamplePickupSparkleTemplate = "SamplePickupSparkle";

// The zombie's clip lengths, in seconds: one attack swing lands its hit half-way through.
inline constexpr float kSampleZombieAttackSeconds = 1.0f;
inline constexpr float kSampleZombieWalkSeconds = 1.2f;

// The zombie's animator: bools "IsWalking", "IsHitting" and "IsDead" choose between the states
// Idle, Walk, Hit (its clip raises "InflictDamageToTarget") and Dead, which holds; death wins
// over the attack, the attack over walking.
const std::shared_ptr<engine::AnimatorController>& SampleZombieController();

// Registers (or replaces) the templates in the current runtime's resources.
void RegisterSampleTemplates();

// What a zombie copy walks toward and hits: the player's body (its character controller, the
// collider the zombie's triggers notice), death component and health.
struct SampleZombieTargets {
    engine::CharacterController* body = nullptr;
    Torvane::Scripts::Player::PlayerDeath* death = nullptr;
    Torvane::Scripts::Health* health = nullptr;
};

// Sets the targets of a zombie copy's controller, attack and contact trigger; call it before the
// copy wakes (inside a scene build), as the controller hands them on when it is created.
void BindSampleZombieToPlayer(engine::GameObject& zombie, const SampleZombieTargets& targets);

}  // namespace content
