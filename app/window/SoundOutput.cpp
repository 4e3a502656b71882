/*
 * Mixes the running sounds into one mono float stream that SDL pulls through a callback on its
 * audio thread. Engine audio events arrive in Hear, which adds or removes entries in voices_ under
 * the device lock; Callback sums those entries and drops the finished ones. SDL holds the same
 * lock while it runs the callback, so Callback takes none itself. A kind's waveform is synthesised
 * on first use and then shared by the voices that play it.
 */
#include "app/window/SoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace app::window {

namespace {

// Voices at once, so a burst of shots cannot grow the mix without end.
constexpr size_t kMaxVoices = 32;

}  // namespace

SoundOutput::SoundOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("no sound: the audio system did not start (") +
                             SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no changes to the format: SDL converts if the hardware differs, so
    // Callback can count on mono floats at sampleRate_.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine::Log::Warning(std::string("no sound: no audio device could be opened (") +
                             SDL_GetError() + ")");
        return;
    }
    // SDL opens a device paused, and Callback does not run until this call.
    SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
    if (device_ != 0) {
        // Closing stops the callback before voices_, which it reaches through the raw `this`, is
        // destroyed.
        SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Attach() {
    if (device_ == 0) {
        return;
    }
    engine::SoundPlayer::Get().AddListener(
        [this](const engine::AudioEvent& event) { Hear(event); });
}

std::shared_ptr<const std::vector<float>> SoundOutput::SamplesFor(SoundKind kind) {
    // A kind not asked for before gets a null entry here. Callback does not touch made_, so this
    // needs no device lock.
    auto& made = made_[kind];
    if (made == nullptr) {
        made = std::make_shared<const std::vector<float>>(Synthesize(kind, sampleRate_));
    }
    return made;
}

void SoundOutput::Hear(const engine::AudioEvent& event) {
    const bool music = event.kind == engine::AudioKind::Music;
    // Made before taking the lock: the mixer must not wait on the synthesis.
    std::shared_ptr<const std::vector<float>> samples;
    if (event.action == engine::AudioAction::Play) {
        samples = SamplesFor(KindOfClip(event.clip, music));
    }
    SDL_LockAudioDevice(device_);
    if (event.action == engine::AudioAction::Stop || music) {
        // A stop names its clip; new music replaces the old.
        std::erase_if(voices_, [&](const Voice& voice) {
            // For music the kind alone decides, whatever the clip; stopping a sound ends all the
            // voices with its clip name.
            return voice.kind == event.kind && (music || voice.clip == event.clip);
        });
    }
    // With all 32 places taken the newcomer is dropped, and the running voices play on.
    if (samples != nullptr && voices_.size() < kMaxVoices) {
        voices_.push_back({samples, event.clip, event.kind, event.volume, event.loop || music, 0});
    }
    SDL_UnlockAudioDevice(device_);
}

void SoundOutput::Callback(void* self, unsigned char* stream, int bytes) {
    auto& output = *static_cast<SoundOutput*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t count = static_cast<size_t>(bytes) / sizeof(float);
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : output.voices_) {
        const std::vector<float>& samples = *voice.samples;
        // The test for empty samples keeps a looping voice from wrapping to 0 and reading an
        // element that is not there.
        for (size_t i = 0; i < count && !samples.empty(); ++i) {
            // A loop wraps in mid-block; a one-shot just stops adding. In blocks of 1024, a shot
            // of 15435 samples fills 15 blocks and 75 samples of the next.
            if (voice.at >= samples.size()) {
                if (!voice.loop) {
                    break;
                }
                voice.at = 0;
            }
            out[i] += samples[voice.at++] * voice.volume;
        }
    }
    std::erase_if(output.voices_, [](const Voice& voice) {
        return !voice.loop && voice.at >= voice.samples->size();
    });
    for (size_t i = 0; i < count; ++i) {
        // Voices add up past full scale: two samples of 0.8 make 1.6, which is cut to 1.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace app::window
