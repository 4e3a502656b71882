#pragma once
// Plays what the engine's sound player starts and stops on the SDL audio device, with generated
// sounds (SoundSynth) for the clips. The sound player stays the game's source of truth (its
// records, lengths and end callbacks are untouched); this only makes it heard. With no audio
// device it stays silent after one warning.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/SoundSynth.h"
#include "engine/audio/SoundPlayer.h"

namespace app::window {

class SoundOutput {
public:
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Starts listening to the current runtime's sound player; it must outlive that runtime.
    void Attach();
    bool IsOpen() const { return device_ != 0; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        std::string clip;
        engine::AudioKind kind = engine::AudioKind::Sound;
        float volume = 1.0f;
        bool loop = false;
        size_t at = 0;
    };
    static void Callback(void* self, unsigned char* stream, int bytes);
    void Hear(const engine::AudioEvent& event);
    std::shared_ptr<const std::vector<float>> SamplesFor(SoundKind kind);

    unsigned device_ = 0;
    int sampleRate_ = 44100;
    std::map<SoundKind, std::shared_ptr<const std::vector<float>>> made_;
    std::vector<Voice> voices_;  // guarded by the device lock
};

}  // namespace app::window
