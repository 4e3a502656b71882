/*
 * One up or down flag gives the direction, and each frame moves a scale between 0 and 1 that way;
 * size and part visibility both follow from the scale. The countdown flips the flag and restarts
 * with the length of the phase just entered. The boss's death overrides the timer.
 */
#include "kit/scripts/non_player/BossShield.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"

namespace Torvane::Scripts::NonPlayer {

void BossShield::OnStart() {
    toggleShieldCountDown_.Start(_SecondsUntilFirstActivation);
    ShowShieldParts(isShieldActive_);
}

void BossShield::OnUpdate() {
    const float deltaTime = engine::Time::DeltaTime();
    engine::Transform* transform = GetTransform();
    transform->Rotate(glm::vec3(0.0f, 0.0f, 1.0f), _DegreesRotationPerSecond * deltaTime,
                      engine::Space::Self);

    const NonPlayerDeath* boss = _CharacterNonPlayerDeath.Get();
    const bool isBossDead = boss != nullptr && boss->IsDead();
    // Forced down ahead of the timer test, so a shield that is up when the boss dies shrinks from
    // its present size.
    if (isBossDead) {
        isShieldActive_ = false;
    }
    if (toggleShieldCountDown_.HasEnded() && !isBossDead) {
        isShieldActive_ = !isShieldActive_;
        toggleShieldCountDown_.Start(isShieldActive_ ? _ActivatedDuration : _DeactivatedDuration);
    }
    // The negated comparison also catches NaN, which a test for 0 or less would let through.
    if (!(_ShieldScalingDuration > 0.0f)) {
        // The smallest positive step: growing or shrinking takes one frame.
        _ShieldScalingDuration = std::numeric_limits<float>::denorm_min();
    }
    // With 0.5 s of scaling, a 0.1 s frame gives a step of 0.2, so five frames lead from 0 to 1.
    // With the tiny duration the step becomes huge or infinite and the clamp lands on 0 or 1,
    // while a zero frame time still gives 0 instead of NaN.
    const float step = deltaTime / _ShieldScalingDuration;
    currentShieldScale_ =
        std::clamp(currentShieldScale_ + (isShieldActive_ ? step : -step), 0.0f, 1.0f);
    transform->SetLocalScale(glm::vec3(currentShieldScale_));
    ShowShieldParts(currentShieldScale_ > 0.0f);
    toggleShieldCountDown_.Update();
}

void BossShield::ShowShieldParts(bool show) {
    const engine::GameObject* self = GetGameObject();
    for (const engine::Ref<engine::GameObject>& part : ShieldGameObjects) {
        engine::GameObject* object = part.Get();
        if (object != nullptr && object != self && object->IsActiveSelf() != show) {
            object->SetActive(show);
        }
    }
}

}  // namespace Torvane::Scripts::NonPlayer
