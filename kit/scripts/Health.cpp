#include "kit/scripts/Health.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/TraceBus.h"
#include "engine/physics/Collider.h"
#include "kit/scripts/ColliderDamageMultiplier.h"

namespace Torvane::Scripts {

namespace {

// The trace's fields naming the object that took the damage or died.
nlohmann::json ObjectFields(const engine::GameObject& object) {
    return {{"object", object.GetName()}, {"id", object.GetInstanceID()}};
}

}  // namespace

void Health::OnCreate() {
    healthCount_ = _StartHealth;
    livesCount_ = _StartLives;
}

void Health::InflictDamage(float healthLoss, engine::Collider* hitCollider) {
    if (!(healthLoss > 0.0f)) {
        return;
    }
    ThrowIfDestroyed();
    if (engine::IsAlive(hitCollider)) {
        if (const auto* multiplier = hitCollider->GetComponent<ColliderDamageMultiplier>()) {
            healthLoss *= multiplier->DamageMultiplication;
        }
    }
    healthCount_ -= healthLoss;
    if (engine::TraceBus::HasListeners()) {
        nlohmann::json fields = ObjectFields(*GetGameObject());
        fields["amount"] = healthLoss;
        fields["health"] = healthCount_;
        engine::TraceBus::Emit("damage", fields);
    }
    // A listener may destroy the object; this call must still find its own memory afterwards.
    const auto keep = shared_from_this();
    _OnDamage.Invoke();
}

void Health::AddHealth(float amountToAdd) {
    if (amountToAdd > 0.0f) {
        healthCount_ = std::min(healthCount_ + amountToAdd, _MaximumHealth);
    }
}

void Health::AddLives(std::int16_t amountToAdd) {
    if (amountToAdd > 0) {
        // The sum is taken in int: the cap keeps it in range, where a 16-bit sum could wrap.
        livesCount_ = static_cast<std::int16_t>(
            std::min(static_cast<int>(livesCount_) + amountToAdd, static_cast<int>(_MaximumLives)));
    }
}

void Health::SetHealth(float health) {
    healthCount_ = health;
}

void Health::SetLives(int lives) {
    livesCount_ = static_cast<std::int16_t>(lives);
}

void Health::ResetHealth() {
    healthCount_ = _StartHealth;
}

void Health::ResetLives() {
    livesCount_ = _StartLives;
}

void Health::ResetHealthWithDelay(float delayInSeconds) {
    if (!delayedResetHealthCountDown_.HasStarted()) {
        delayedResetHealthCountDown_.Start(delayInSeconds);
    }
}

void Health::ResetLivesWithDelay(float delayInSeconds) {
    if (!delayedResetLivesCountDown_.HasStarted()) {
        delayedResetLivesCountDown_.Start(delayInSeconds);
    }
}

void Health::DestroyGameObject(float secondsUntilDestruction) {
    engine::Object::Destroy(GetGameObject(), secondsUntilDestruction);
}

void Health::OnUpdate() {
    if (delayedResetHealthCountDown_.CurrentCount() <= 0.0f &&
        delayedResetHealthCountDown_.HasStarted()) {
        healthCount_ = _StartHealth;
    }
    if (delayedResetLivesCountDown_.CurrentCount() <= 0.0f &&
        delayedResetLivesCountDown_.HasStarted()) {
        livesCount_ = _StartLives;
    }
    delayedResetHealthCountDown_.Update();
    delayedResetLivesCountDown_.Update();

    healthCount_ =
        healthCount_ < _MinimumHealth ? _MinimumHealth : std::min(healthCount_, _MaximumHealth);
    livesCount_ = livesCount_ < 0 ? std::int16_t{0} : std::min(livesCount_, _MaximumLives);

    if (healthCount_ > 0.0f) {
        isDead_ = false;
        return;
    }
    if (isDead_) {
        return;
    }
    if (!_HasLives) {
        RaiseDeath(_OnDeath);
    } else if (livesCount_ >= 1) {
        RaiseDeath(_OnDeathWithLives);
    } else {
        RaiseDeath(_OnDeathWithoutLives);
    }
}

void Health::RaiseDeath(const engine::Event& death) {
    const bool consumesLife = &death == &_OnDeathWithLives;
    // The death is recorded even when a listener throws: otherwise every later step would raise
    // it again for the same life.
    struct Settle {
        Health& health;
        bool consumesLife;
        ~Settle() {
            health.isDead_ = true;
            if (consumesLife) {
                // Read after the listeners, which may have changed the lives.
                health.livesCount_ = static_cast<std::int16_t>(health.livesCount_ - 1);
            }
        }
    };
    const auto keep = shared_from_this();
    engine::TraceBus::Emit("death", ObjectFields(*GetGameObject()));
    const Settle settle{*this, consumesLife};
    death.Invoke();
}

}  // namespace Torvane::Scripts
