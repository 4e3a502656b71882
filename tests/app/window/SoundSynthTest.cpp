/*
 * Synthesizes sounds as float samples and checks them as plain numbers, with nothing played. One
 * part checks length, range and loudness per kind and the music's ends; the other checks how a
 * clip's name and music flag choose the kind.
 */
#include "app/window/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using app::window::KindOfClip;
using app::window::SoundKind;
using app::window::SoundLength;
using app::window::Synthesize;

TEST(SoundSynth, EachKindLastsItsLengthAndStaysInRange) {
    for (const SoundKind kind : {SoundKind::Shot, SoundKind::Reload, SoundKind::Quack,
                                 SoundKind::Bark, SoundKind::Click, SoundKind::Music}) {
        for (const int rate : {8000, 44100}) {
            const std::vector<float> samples = Synthesize(kind, rate);
            // The count is rounded to the nearest whole sample: a sound of 0.1 seconds would have
            // 800 samples at 8000 and 4410 at 44100.
            EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(SoundLength(kind) * rate)))
                << static_cast<int>(kind) << " at " << rate;
            float loudest = 0.0f;
            for (const float s : samples) {
                // Written as two comparisons that must hold, this also fails for NaN.
                ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << static_cast<int>(kind);
                loudest = std::max(loudest, std::abs(s));
            }
            EXPECT_GT(loudest, 0.05f) << "kind " << static_cast<int>(kind) << " is silent";
        }
    }
}

TEST(SoundSynth, TheMusicLoopsWithoutAClick) {
    const std::vector<float> music = Synthesize(SoundKind::Music, 44100);
    ASSERT_FALSE(music.empty());
    // In a loop the first sample follows the last, so with both this near 0 the jump is at most
    // 0.02.
    EXPECT_NEAR(music.front(), 0.0f, 0.01f);
    EXPECT_NEAR(music.back(), 0.0f, 0.01f);
}

TEST(SoundSynth, ClipNamesSayTheirKind) {
    const struct {
        const char* clip;
        bool music;
        SoundKind kind;
    } cases[] = {
        {"pistol_fire", false, SoundKind::Shot},
        {"sniper_reload_out", false, SoundKind::Reload},
        {"duck_quack", false, SoundKind::Quack},
        {"duck_bonus", false, SoundKind::Quack},
        {"dog_laugh", false, SoundKind::Bark},
        {"ui_click", false, SoundKind::Click},
        {"bgm_home", false, SoundKind::Music},
        {"duck_quack", true, SoundKind::Music},
        {"something_else", false, SoundKind::Click},
    };
    // The music flag outranks the name: duck_quack is a Quack without it and Music with it.
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfClip(c.clip, c.music), c.kind) << c.clip;
    }
}

}  // namespace
