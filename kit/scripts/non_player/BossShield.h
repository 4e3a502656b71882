#pragma once
// A boss's shield: it spins about its own z axis, and on a timer grows from nothing to full size
// (the shield is up), then shrinks back (down), over _ShieldScalingDuration each way. Its parts are
// shown while it has any size. Once the boss is dead it shrinks away and never comes back. All
// times are scaled seconds.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/general/time/DownCounter.h"

namespace Torvane::Scripts::NonPlayer {

class NonPlayerDeath;

class BossShield : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.BossShield")

    // The boss's death; unset counts as a live boss.
    engine::Ref<NonPlayerDeath> _CharacterNonPlayerDeath;
    // Degrees per second about the shield's own z axis.
    float _DegreesRotationPerSecond = 45.0f;
    // Up time, counted from the moment it starts to grow.
    float _ActivatedDuration = 7.0f;
    // Down time, counted from the moment it starts to shrink.
    float _DeactivatedDuration = 3.5f;
    float _SecondsUntilFirstActivation = 3.0f;
    // 0 or less snaps between the sizes in one frame.
    float _ShieldScalingDuration = 0.5f;
    // Shown while the shield has any size; the shield's own object is never hidden.
    std::vector<engine::Ref<engine::GameObject>> ShieldGameObjects;

    bool IsShieldActive() const { return isShieldActive_; }
    const Utilities::General::Time::DownCounter& ToggleShieldCountDown() const {
        return toggleShieldCountDown_;
    }
    // In [0, 1]; the shield object's local scale on every axis.
    float CurrentShieldScale() const { return currentShieldScale_; }

protected:
    // Starts the first countdown and hides the parts.
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowShieldParts(bool show);

    bool isShieldActive_ = false;
    Utilities::General::Time::DownCounter toggleShieldCountDown_;
    float currentShieldScale_ = 0.0f;
};

}  // namespace Torvane::Scripts::NonPlayer
