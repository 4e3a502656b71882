#pragma once
// A non-player character's noises, through the sound facade at the saved sound volume: an idle
// noise every 3 to 6 seconds (scaled), a pain noise at most once per 0.4 to 0.6 seconds that also
// pushes the next idle noise back, and one death noise that silences the rest until the component
// is next enabled. Each noise sets the object's audio source's clip and a pitch drawn between
// MinimumPitch and MaximumPitch. A noise whose clip is unset is silence.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/general/Range.h"
#include "kit/general/time/DownCounter.h"

namespace engine {
class AudioSource;
}

namespace Torvane::Scripts::NonPlayer {

class NonPlayerAudio : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.NonPlayerAudio")

    std::shared_ptr<engine::AudioClip> _PeriodicAudioClip;
    std::shared_ptr<engine::AudioClip> _DamageAudioClip;
    std::shared_ptr<engine::AudioClip> _DeathAudioClip;
    float MaximumPitch = 1.2f;
    float MinimumPitch = 0.9f;

    // Seconds between idle noises, and between pain noises.
    Utilities::General::Range PeriodicAudioIntervalRange{3.0f, 6.0f};
    Utilities::General::Range DamageAudioIntervalRange{0.4f, 0.6f};
    // Set from MinimumPitch and MaximumPitch at creation.
    Utilities::General::Range PitchRange{0.9f, 1.2f};

    const Utilities::General::Time::DownCounter& PeriodicAudioCountDown() const {
        return periodicAudioCountDown_;
    }
    const Utilities::General::Time::DownCounter& DamageAudioCountDown() const {
        return damageAudioCountDown_;
    }
    bool HasDeathAudioPlayed() const { return hasDeathAudioPlayed_; }
    const engine::Ref<engine::AudioSource>& AudioSourceProperty() const {
        return audioSourceProperty_;
    }

    // The pain noise, unless the last one was less than its drawn interval ago (or the first
    // interval since enabling has not passed). Bound to the character health's damage event.
    void PlayDamageAudio();
    // The death noise, once. Bound to the character health's death event.
    void PlayDeathAudio();

protected:
    // Finds the audio source and sets PitchRange.
    void OnCreate() override;
    // Clears the death flag and starts both countdowns at fresh draws.
    void OnEnable() override;
    // The idle noise when due, then both countdowns; nothing after the death noise.
    void OnUpdate() override;

private:
    void PlayPeriodicAudio();
    void PlayAudio(const std::shared_ptr<engine::AudioClip>& clip);

    Utilities::General::Time::DownCounter periodicAudioCountDown_;
    Utilities::General::Time::DownCounter damageAudioCountDown_;
    bool hasDeathAudioPlayed_ = false;
    engine::Ref<engine::AudioSource> audioSourceProperty_;
};

}  // namespace Torvane::Scripts::NonPlayer
