// Audio sources: how long they play (real time, pitch, loop), one-shots, and stopping with the
// component.

#include "engine/audio/AudioSource.h"

#include <memory>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        source = engine::GameObject::Create("Gun")->AddComponent<AudioSource>();
    }
    // Steps until `seconds` of real time have passed since the test began.
    void RunUntil(double seconds) {
        // The clock is a sum of frame times and can land a hair below the target. The margin of
        // 1e-9 keeps that rounding from costing an extra frame.
        while (engine::Time::UnscaledTime() + 1e-9 < seconds) {
            Step();
        }
    }

    std::shared_ptr<AudioClip> half = std::make_shared<AudioClip>("Reload", 0.5f);
    AudioSource* source = nullptr;
};

// Each case checks one moment before the expected end and one after it. At pitch 2 the 0.5 s clip
// lasts 0.25 s, so it must play at 0.2 s and be silent at 0.3 s.
TEST_F(AudioSourceTest, NonLoopingSourceStopsPlayingAfterLengthOverPitchInRealTime) {
    struct Case {
        const char* name;
        float pitch;
        float timeScale;
        bool loop;
        double stillPlayingAt;
        double stoppedAt;  // < 0: never
    };
    const Case cases[] = {
        {"plain", 1.0f, 1.0f, false, 0.45, 0.55},
        {"double pitch halves it", 2.0f, 1.0f, false, 0.2, 0.3},
        {"time scale 0 does not hold it", 1.0f, 0.0f, false, 0.45, 0.55},
        {"looping never stops", 1.0f, 1.0f, true, 0.45, -1.0},
    };
    for (const Case& c : cases) {
        engine::Runtime::Current().GetClock().SetTimeScale(c.timeScale);
        // The clock is not reset between cases, so the moments in the table count from here.
        const double begin = engine::Time::UnscaledTime();
        source->SetClip(half);
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->Play();
        RunUntil(begin + c.stillPlayingAt);
        EXPECT_TRUE(source->IsPlaying()) << c.name;
        // A looping source has no end to wait for, so it is checked after 10 s, twenty lengths of
        // the clip.
        RunUntil(begin + (c.stoppedAt < 0 ? 10.0 : c.stoppedAt));
        EXPECT_EQ(source->IsPlaying(), c.stoppedAt < 0) << c.name;
        // Without this the looping source would play on into whatever case is added after it.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopWithoutTakingTheClip) {
    source->SetClip(half);
    source->SetVolume(0.5f);
    auto shot = std::make_shared<AudioClip>("Fire", 0.2f);
    // The shot's volume is multiplied by the source's own, 0.5 * 0.5 = 0.25, which is what the
    // record must show.
    source->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(source->GetClip(), half);
    EXPECT_TRUE(source->IsPlaying());
    const auto& record = engine::SoundPlayer::Get().GetRecord();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].clip, "Fire");
    EXPECT_FLOAT_EQ(record[0].volume, 0.25f);
    EXPECT_EQ(record[0].source, "Gun");
    // No step has run before this, so 0.3 s since the test began is also 0.3 s since the shot,
    // past its length of 0.2 s.
    RunUntil(0.3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THROW(source->PlayOneShot(nullptr), engine::ArgumentError);
}

// Deactivating the game object is enough to stop the source, loop or not, and the stop is recorded
// after the play, making two events. Play on the inactive source then only warns, so the record
// stays at two.
TEST_F(AudioSourceTest, DisablingStopsWhatPlaysAndAnInactiveSourcePlaysNothing) {
    auto& player = engine::SoundPlayer::Get();
    source->SetClip(half);
    source->SetLoop(true);
    source->Play();
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(player.GetRecord().size(), 2u);
    EXPECT_EQ(player.GetRecord()[1].action, engine::AudioAction::Stop);
    EXPECT_EQ(player.GetRecord()[1].clip, "Reload");

    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(player.GetRecord().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not active and enabled"));
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndBadSettingsRaise) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Gun' has no clip"));
    EXPECT_THROW(source->SetPitch(0.0f), engine::ArgumentError);
    EXPECT_THROW(source->SetVolume(std::nanf("")), engine::ArgumentError);
    // Too loud is clamped to 1, while a volume that is not a number, like a pitch of zero, is
    // refused.
    source->SetVolume(2.0f);
    EXPECT_EQ(source->GetVolume(), 1.0f);
}

}  // namespace
}  // namespace enginetest
