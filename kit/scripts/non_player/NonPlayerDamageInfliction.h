#pragma once
// A non-player character's attack. Its object (apart from the character's) carries a trigger
// collider and an audio source. While the player's body is inside the trigger the character's
// animator plays the attack ("IsHitting"), and the attack clip's event calls
// InflictDamageToTarget, which lands one hit: damage, a pitched hit sound, a blood splatter.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "kit/general/Range.h"
#include "kit/general/time/DownCounter.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine

namespace Torvane::Scripts {
class Health;
}

namespace Torvane::Scripts::NonPlayer {

class NonPlayerDamageInfliction : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.NonPlayerDamageInfliction")

    // The character's animator; its bool "IsHitting" follows IsDamaging every frame.
    engine::Ref<engine::Animator> _NonPlayerAnimator;
    // The character's own health: a dead character lands no hit.
    engine::Ref<Health> _NonPlayerHealth;
    // The player's body collider: the only one that starts an attack.
    engine::Ref<engine::Collider> _TargetPlayerEnvironmentCollider;
    // The player's health: takes the hits; while it is dead the attack stops.
    engine::Ref<Health> _TargetPlayerHealth;
    // Points per hit.
    float _DamageHealthLoss = 10.0f;
    // Instantiated at the attack object's pose at each hit; may be unset.
    engine::Ref<engine::Template> _BloodSplatter;

    // Seconds (scaled) each splatter lives.
    float BloodSplatterLifeTime = 1.0f;
    // The hit sound's pitch is drawn from it.
    Utilities::General::Range PitchRange{0.9f, 1.2f};

    // The player's body is in reach and the player is alive.
    bool IsDamaging() const { return isDamaging_; }
    const engine::Ref<engine::AudioSource>& AudioSourceProperty() const {
        return audioSourceProperty_;
    }
    // Advanced every frame, never started.
    const Utilities::General::Time::DownCounter& DamageInflictionCountDown() const {
        return damageInflictionCountDown_;
    }

    // One hit on the player, only while IsDamaging and the character's own health is not dead:
    // the damage, the source's pitch drawn from PitchRange, its clip (if any) once through the
    // sound facade, then the splatter. Bound to the attack animation's event.
    void InflictDamageToTarget();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // Finds the audio source.
    void OnCreate() override;
    // Countdown, the player's death, then "IsHitting", in that order.
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool isDamaging_ = false;
    engine::Ref<engine::AudioSource> audioSourceProperty_;
    Utilities::General::Time::DownCounter damageInflictionCountDown_;
};

}  // namespace Torvane::Scripts::NonPlayer
