#pragma once
// The hit points and lives of anything that can be shot. Damage lowers the points at once and
// raises _OnDamage synchronously; the bounds and the death test wait for the component's own
// per-frame step, which raises exactly one death event each time the points fall to 0 or below and
// the next only after they were above 0 at a step. Every event listener may re-enter the component
// (more damage, a reset) or destroy its object; a listener's exception reaches the caller (the
// shot, the collision, the detonation; the engine for the step's death events).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "kit/general/time/DownCounter.h"

namespace engine {
class Collider;
}

namespace Torvane::Scripts {

class Health : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Health")

    float _MaximumHealth = 100.0f;
    // Points may go below 0 down to this.
    float _MinimumHealth = -100.0f;
    // Points at creation and after a reset.
    float _StartHealth = 100.0f;
    // Whether deaths consume lives.
    bool _HasLives = false;
    std::int16_t _MaximumLives = 3;
    // Lives at creation and after a reset.
    std::int16_t _StartLives = 1;
    // Raised by every accepted hit, dead or alive, whatever the multiplier made of the loss.
    engine::Event _OnDamage;
    // The death events: lives off; lives left (one is consumed after its listeners ran); none left.
    engine::Event _OnDeath;
    engine::Event _OnDeathWithLives;
    engine::Event _OnDeathWithoutLives;

    // Set when a death event was raised; cleared at a step that finds the points above 0.
    bool IsDead() const { return isDead_; }
    float HealthCount() const { return healthCount_; }
    std::int16_t LivesCount() const { return livesCount_; }
    float MaximumHealth() const { return _MaximumHealth; }
    float MinimumHealth() const { return _MinimumHealth; }
    // They time the delayed resets; a reset is pending while its countdown HasStarted.
    const Utilities::General::Time::DownCounter& DelayedResetHealthCountDown() const {
        return delayedResetHealthCountDown_;
    }
    const Utilities::General::Time::DownCounter& DelayedResetLivesCountDown() const {
        return delayedResetLivesCountDown_;
    }

    // Nothing for a loss of 0 or less (nor NaN). Otherwise the loss is scaled by the
    // ColliderDamageMultiplier on hitCollider's own object (hitCollider may be null or destroyed),
    // taken from the points without a clamp, traced as "damage", and _OnDamage is raised. Raises
    // MissingReferenceError on a destroyed component.
    void InflictDamage(float healthLoss, engine::Collider* hitCollider);
    // Nothing for 0 or less; otherwise the points rise, capped at _MaximumHealth.
    void AddHealth(float amountToAdd);
    // Nothing for 0 or less; otherwise the lives rise, capped at _MaximumLives.
    void AddLives(std::int16_t amountToAdd);
    // Unclamped until the next step.
    void SetHealth(float health);
    // Keeps the low 16 bits (two's complement); unclamped until the next step.
    void SetLives(int lives);
    void ResetHealth();
    void ResetLives();
    // Restores the start points at the first step that finds delayInSeconds (scaled) gone; ignored
    // while an earlier delayed health reset is pending.
    void ResetHealthWithDelay(float delayInSeconds);
    // The same for the lives.
    void ResetLivesWithDelay(float delayInSeconds);
    // Destroys this component's object after that many seconds of scaled time.
    void DestroyGameObject(float secondsUntilDestruction);

protected:
    void OnCreate() override;
    // The step: delayed resets, countdowns, clamp, death test, in that order.
    void OnUpdate() override;

private:
    void RaiseDeath(const engine::Event& death);

    bool isDead_ = false;
    float healthCount_ = 100.0f;
    std::int16_t livesCount_ = 1;
    Utilities::General::Time::DownCounter delayedResetHealthCountDown_;
    Utilities::General::Time::DownCounter delayedResetLivesCountDown_;
};

}  // namespace Torvane::Scripts
