/*
 * Turns a component's settings into voices of the shared SoundPlayer and keeps only their ids.
 * Volume, pitch and loop are copied into a voice as it starts, which is why later changes leave it
 * untouched. One id belongs to the source's own clip, with 0 for none, and a list holds those of
 * the one-shots. The player decides whether an id still sounds, so a stored id may belong to a
 * voice that has finished.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    // clamp would return NaN unchanged, so it is refused first; infinities end up as 0 or 1.
    if (std::isnan(volume)) {
        throw ArgumentError("a volume must be a number");
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        throw ArgumentError("a pitch must be finite and above 0, not " + std::to_string(pitch));
    }
    pitch_ = pitch;
}

bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) {
        return true;
    }
    Log::Warning(std::string("An audio source that is not active and enabled cannot ") + what,
                 this);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) {
        return;
    }
    if (clip_ == nullptr) {
        Log::Warning("Audio source '" + GetGameObject()->GetName() + "' has no clip to play", this);
        return;
    }
    SoundPlayer& player = SoundPlayer::Get();
    // Ends the earlier play of the source's own clip but leaves its one-shots going. An id whose
    // voice is gone matches nothing.
    player.Stop(voice_);
    voice_ = StartVoice(clip_, volume_, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (clip == nullptr) {
        throw ArgumentError("there is no audio clip to play");
    }
    if (std::isnan(volumeScale)) {
        throw ArgumentError("a volume must be a number");
    }
    if (!CanPlay("play a one-shot")) {
        return;
    }
    const SoundPlayer& player = SoundPlayer::Get();
    // Drops the ids of finished one-shots, which would otherwise pile up until Stop.
    std::erase_if(oneShots_, [&](int id) { return !player.IsPlaying(id); });
    // Volume 0.5 at scale 3 gives 1.5, which is played at 1.
    oneShots_.push_back(
        StartVoice(std::move(clip), std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false));
}

int AudioSource::StartVoice(std::shared_ptr<AudioClip> clip, float volume, bool loop) {
    SoundPlayer::Voice voice;
    voice.clip = std::move(clip);
    voice.volume = volume;
    voice.pitch = pitch_;
    voice.loop = loop;
    // Exempts this voice from StopAllSounds, which skips those started by a source.
    voice.fromSource = true;
    voice.source = GetGameObject()->GetName();
    return SoundPlayer::Get().Start(std::move(voice));
}

void AudioSource::Stop() {
    if (voice_ == 0 && oneShots_.empty()) {
        return;
    }
    // Looked up, not created: this runs at shutdown too, when no player may exist.
    Runtime* runtime = Runtime::TryCurrent();
    SoundPlayer* player = runtime != nullptr ? runtime->GetSystem<SoundPlayer>() : nullptr;
    if (player != nullptr) {
        player->Stop(voice_);
        for (int id : oneShots_) {
            player->Stop(id);
        }
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    // Answers without SoundPlayer::Get, which would create a player just to say that nothing
    // plays.
    if (voice_ == 0 && oneShots_.empty()) {
        return false;
    }
    const SoundPlayer& player = SoundPlayer::Get();
    return player.IsPlaying(voice_) || std::any_of(oneShots_.begin(), oneShots_.end(),
                                                   [&](int id) { return player.IsPlaying(id); });
}

}  // namespace engine
