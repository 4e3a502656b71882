/*
 * Two countdowns and a death flag decide which noise may start, and the noises meet in PlayAudio,
 * which prepares the source and passes the clip to the sound manager. OnEnable resets all three,
 * so a re-enabled character can sound its death again.
 */
#include "kit/scripts/non_player/NonPlayerAudio.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/SoundManager.h"

namespace Torvane::Scripts::NonPlayer {

void NonPlayerAudio::OnCreate() {
    audioSourceProperty_ = GetComponent<engine::AudioSource>();
    PitchRange = Utilities::General::Range(MinimumPitch, MaximumPitch);
}

void NonPlayerAudio::OnEnable() {
    hasDeathAudioPlayed_ = false;
    periodicAudioCountDown_.Start(PeriodicAudioIntervalRange.RandomValue());
    damageAudioCountDown_.Start(DamageAudioIntervalRange.RandomValue());
}

void NonPlayerAudio::OnUpdate() {
    if (hasDeathAudioPlayed_) {
        return;
    }
    if (periodicAudioCountDown_.HasEnded()) {
        PlayPeriodicAudio();
    }
    periodicAudioCountDown_.Update();
    damageAudioCountDown_.Update();
}

void NonPlayerAudio::PlayPeriodicAudio() {
    PlayAudio(_PeriodicAudioClip);
    periodicAudioCountDown_.Start(PeriodicAudioIntervalRange.RandomValue());
}

void NonPlayerAudio::PlayDamageAudio() {
    if (!damageAudioCountDown_.HasCountDownEnded()) {
        return;
    }
    PlayAudio(_DamageAudioClip);
    // The remaining time is replaced, not extended: with 1 s left, a draw of 4 puts the next idle
    // noise 4 s away.
    periodicAudioCountDown_.Start(PeriodicAudioIntervalRange.RandomValue());
    damageAudioCountDown_.Start(DamageAudioIntervalRange.RandomValue());
}

void NonPlayerAudio::PlayDeathAudio() {
    if (hasDeathAudioPlayed_) {
        return;
    }
    // Set even when the death clip is unset, so the idle noises stop all the same.
    hasDeathAudioPlayed_ = true;
    PlayAudio(_DeathAudioClip);
}

void NonPlayerAudio::PlayAudio(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) {
        return;
    }
    if (engine::AudioSource* source = audioSourceProperty_.Get()) {
        // Built from the two fields on each play, so pitch limits changed after creation count
        // here, unlike in PitchRange.
        source->SetPitch(Utilities::General::Range(MinimumPitch, MaximumPitch).RandomValue());
        source->SetClip(clip);
    }
    SoundManager::Instance().PlaySound(clip);
}

}  // namespace Torvane::Scripts::NonPlayer
