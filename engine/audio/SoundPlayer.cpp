/*
 * Keeps the list of voices and works out from the clock which of them still sound. Plays go
 * through Start, which gives a voice its id and start time, and stops go through StopWhere. Both
 * report to Record, which stores an event and passes it to the listeners. A voice that runs out is
 * dropped at the end of the frame without an event.
 */
#include "engine/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

float CheckedVolume(float volume) {
    if (std::isnan(volume)) {
        throw ArgumentError("a volume must be a number");
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

void RequireClip(const std::shared_ptr<AudioClip>& clip) {
    if (clip == nullptr) {
        throw ArgumentError("there is no audio clip to play");
    }
}

}  // namespace

SoundPlayer::SoundPlayer(Runtime& runtime) : runtime_(runtime) {
    // Ends music tied to the scene that was unloaded. The callback holds `this`, so the destructor
    // has to remove it.
    unloadListenerId_ = runtime_.GetSceneManager().AddUnloadedListener([this](Scene& scene) {
        StopWhere([&](const Voice& v) {
            return v.kind == AudioKind::Music && v.sceneHandle == scene.GetHandle();
        });
    });
}

SoundPlayer::~SoundPlayer() {
    runtime_.GetSceneManager().RemoveListener(unloadListenerId_);
}

SoundPlayer& SoundPlayer::Get() {
    return Runtime::Current().GetOrAddSystem<SoundPlayer>();
}

void SoundPlayer::PlaySound(std::shared_ptr<AudioClip> clip, float volume, bool loop) {
    RequireClip(clip);
    Voice voice;
    voice.clip = std::move(clip);
    voice.volume = CheckedVolume(volume);
    voice.loop = loop;
    Start(std::move(voice));
}

void SoundPlayer::PlayMusic(std::shared_ptr<AudioClip> clip, float volume, bool keepAcrossLoads) {
    RequireClip(clip);
    Voice voice;
    voice.clip = std::move(clip);
    voice.volume = CheckedVolume(volume);
    voice.loop = true;
    voice.kind = AudioKind::Music;
    if (!keepAcrossLoads) {
        voice.sceneHandle = runtime_.GetSceneManager().GetActiveScene()->GetHandle();
    }
    // Done only after the clip, volume and scene have been read, so a bad argument leaves the
    // current music playing.
    StopAllMusic();
    musicVoice_ = Start(std::move(voice));
}

void SoundPlayer::StopAllSounds() {
    // Voices of audio sources are left alone; their own Stop ends them.
    StopWhere([](const Voice& v) { return v.kind == AudioKind::Sound && !v.fromSource; });
}

void SoundPlayer::StopAllMusic() {
    StopWhere([](const Voice& v) { return v.kind == AudioKind::Music; });
}

std::shared_ptr<AudioClip> SoundPlayer::GetMusic() const {
    for (const Voice& v : voices_) {
        if (v.id == musicVoice_) {
            return v.clip;
        }
    }
    return nullptr;
}

int SoundPlayer::AddListener(Listener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SoundPlayer::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SoundPlayer::OnEndOfFrame() {
    // Music started by PlayMusic loops, so it does not run out here and musicVoice_ keeps pointing
    // at it.
    std::erase_if(voices_, [this](const Voice& v) { return !IsPlaying(v); });
}

int SoundPlayer::Start(Voice voice) {
    voice.id = nextVoiceId_++;
    voice.start = runtime_.GetClock().GetUnscaledTime();
    voices_.push_back(std::move(voice));
    // Copied: a listener may play another sound, which grows the list.
    const Voice started = voices_.back();
    Record(AudioAction::Play, started);
    return started.id;
}

void SoundPlayer::Stop(int id) {
    StopWhere([id](const Voice& v) { return v.id == id; });
}

// Removes the matching voices first and reports them afterwards from copies, because a listener
// may start or stop sounds and so change the list. A match that had already run out is removed
// without a Stop event.
template <class Pred>
void SoundPlayer::StopWhere(Pred&& pred) {
    std::vector<Voice> stopped;
    std::erase_if(voices_, [&](const Voice& v) {
        if (!pred(v)) {
            return false;
        }
        if (v.id == musicVoice_) {
            musicVoice_ = 0;
        }
        if (IsPlaying(v)) {
            stopped.push_back(v);
        }
        return true;
    });
    for (const Voice& v : stopped) {
        Record(AudioAction::Stop, v);
    }
}

bool SoundPlayer::IsPlaying(int id) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == id && IsPlaying(v); });
}

// A 3 s clip at pitch 2 lasts 1.5 s and counts as finished at exactly 1.5. A clip of 0 s that does
// not loop is finished as soon as it starts.
bool SoundPlayer::IsPlaying(const Voice& voice) const {
    if (voice.loop) {
        return true;
    }
    const double elapsed = runtime_.GetClock().GetUnscaledTime() - voice.start;
    return elapsed < voice.clip->GetLength() / voice.pitch;
}

void SoundPlayer::Record(AudioAction action, const Voice& voice) {
    AudioEvent event;
    event.time = runtime_.GetClock().GetUnscaledTime();
    event.frame = runtime_.GetClock().GetFrameCount();
    event.action = action;
    event.kind = voice.kind;
    event.clip = voice.clip->GetNameUnchecked();
    event.volume = voice.volume;
    event.loop = voice.loop;
    event.source = voice.source;
    record_.push_back(event);
    if (record_.size() > kMaxRecordedEvents) {
        record_.pop_front();
    }
    // Copied so that a listener may add or remove listeners while being called; one removed
    // meanwhile still gets this event.
    const auto listeners = listeners_;
    for (const auto& entry : listeners) {
        InvokeGuarded(nullptr, [&] { entry.second(event); });
    }
}

}  // namespace engine
