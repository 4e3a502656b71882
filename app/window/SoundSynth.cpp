/*
 * Makes the sound effects and the music from formulas. A clip name is sorted into a kind by the
 * words it contains, the kind fixes a length, and Synthesize fills that many samples one by one
 * from the time t and, for some kinds, a running phase or noise value. Both of those start afresh
 * in each call, so the same kind and rate give the same samples again.
 */
#include "app/window/SoundSynth.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace app::window {

namespace {

bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// A fixed noise source, so every run sounds the same.
class Noise {
public:
    float Next() {
        // The unsigned product is meant to wrap at 32 bits.
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly: 0 .. 16777215 divided by 8388608, less 1, runs
        // from -1 to just under 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t state_ = 22222u;
};

}  // namespace

// The first match wins, so the order matters: "shotgun_reload" also contains "shot" and is a
// reload only because that test comes earlier. Matching is case-sensitive.
SoundKind KindOfClip(std::string_view clipName, bool playedAsMusic) {
    if (playedAsMusic || Has(clipName, "bgm") || Has(clipName, "music")) {
        return SoundKind::Music;
    }
    if (Has(clipName, "reload")) {
        return SoundKind::Reload;
    }
    if (Has(clipName, "fire") || Has(clipName, "shot") || Has(clipName, "shoot")) {
        return SoundKind::Shot;
    }
    if (Has(clipName, "duck") || Has(clipName, "quack")) {
        return SoundKind::Quack;
    }
    if (Has(clipName, "dog") || Has(clipName, "bark")) {
        return SoundKind::Bark;
    }
    return SoundKind::Click;
}

double SoundLength(SoundKind kind) {
    switch (kind) {
        case SoundKind::Shot:
            return 0.35;
        case SoundKind::Reload:
            return 0.5;
        case SoundKind::Quack:
            return 0.3;
        case SoundKind::Bark:
            return 0.45;
        case SoundKind::Click:
            return 0.06;
        case SoundKind::Music:
            return 8.0;
    }
    return 0.1;
}

std::vector<float> Synthesize(SoundKind kind, int sampleRate) {
    // A click at 44100 Hz takes 0.06 * 44100 = 2646 samples.
    const auto count = static_cast<size_t>(std::lround(SoundLength(kind) * sampleRate));
    std::vector<float> out(count);
    Noise noise;
    const float rate = static_cast<float>(sampleRate);
    const float tau = glm::two_pi<float>();
    // Cycles so far, summed sample by sample for the kinds whose pitch moves; multiplying the
    // current pitch by t instead would bend the pitch further than intended.
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        float v = 0.0f;
        switch (kind) {
            case SoundKind::Shot:  // a crack of noise that dies away, over a low thump
                v = noise.Next() * std::exp(-t * 18.0f) * 0.8f +
                    std::sin(tau * 60.0f * t) * std::exp(-t * 10.0f) * 0.5f;
                break;
            case SoundKind::Reload: {  // two clicks of metal
                const float a = t;
                const float b = t - 0.3f;
                // The second click starts 0.3 s in. Before that b is negative and its exponential
                // would be enormous (e^36 at t = 0), hence the test.
                v = noise.Next() *
                    (std::exp(-a * 120.0f) + (b > 0 ? std::exp(-b * 120.0f) : 0.0f)) * 0.7f;
                break;
            }
            case SoundKind::Quack: {  // a nasal buzz falling in pitch
                // The pitch runs from 520 Hz down to 370 Hz at 0.3 s.
                phase += (520.0 - 500.0 * t) / sampleRate;
                const float saw = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
                // Half a sine swells from zero and back to zero, so the quack has no click at its
                // ends; the 0.3 must stay equal to SoundLength for this kind.
                v = saw * std::sin(glm::pi<float>() * t / 0.3f) * 0.4f;
                break;
            }
            case SoundKind::Bark: {  // two short, rough yaps
                const float within = std::fmod(t, 0.22f);
                // Each yap starts at 500 Hz and sinks towards 300 Hz; `within` restarts every 0.22
                // s.
                phase += (300.0 + 200.0 * std::exp(-within * 20.0f)) / sampleRate;
                const float square = std::sin(tau * static_cast<float>(phase)) > 0 ? 1.0f : -1.0f;
                v = (square * 0.6f + noise.Next() * 0.3f) * std::exp(-within * 14.0f) * 0.5f;
                break;
            }
            case SoundKind::Click:
                v = std::sin(tau * 1800.0f * t) * std::exp(-t * 90.0f) * 0.5f;
                break;
            case SoundKind::Music: {  // a soft chord cycle of whole-cycle sine tones: it loops
                static constexpr float kRoots[4] = {220.0f, 174.5f, 196.0f, 164.8f};
                // Four bars of 2 s fill the 8 s of music: t = 5 falls in bar 2, whose root is 196
                // Hz.
                const int bar = static_cast<int>(t / 2.0f) % 4;
                const float within = std::fmod(t, 2.0f);
                // Zero at both ends of a bar, which hides the jump to the next root and the jump
                // from the last sample back to the first.
                const float envelope = std::sin(glm::pi<float>() * within / 2.0f);
                const float root = kRoots[bar];
                v = (std::sin(tau * root * t) + std::sin(tau * root * 1.25f * t) * 0.6f +
                     std::sin(tau * root * 1.5f * t) * 0.5f) *
                    envelope * 0.12f;
                break;
            }
        }
        // The parts of a shot can add up to 1.3 in size, so the sum is cut to the promised range.
        out[i] = std::fmax(-1.0f, std::fmin(1.0f, v));
    }
    return out;
}

}  // namespace app::window
