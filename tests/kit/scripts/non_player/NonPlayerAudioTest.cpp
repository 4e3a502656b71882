// The character's noises: idle noises every 3 to 6 seconds, pain noises throttled to one per 0.4
// to 0.6 seconds (none in the first interval after enabling), one death noise that silences the
// rest until the component is enabled again, and the pitch drawn within its bounds.

#include "kit/scripts/non_player/NonPlayerAudio.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "tests/kit/scripts/non_player/NonPlayerFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Calls the noises directly on a bare object with no health, animator or player, so the only
// sounds logged come from the component under test.
class NonPlayerAudioTest : public NonPlayerTest {
protected:
    // The object stays inactive until the clips are set, so the component is first enabled, and
    // its intervals start, with its clips in place.
    NP::NonPlayerAudio* MakeAudio() {
        engine::GameObject* go = engine::GameObject::Create("Zombie");
        go->SetActive(false);
        source = go->AddComponent<engine::AudioSource>();
        auto* audio = go->AddComponent<NP::NonPlayerAudio>();
        audio->_PeriodicAudioClip = std::make_shared<engine::AudioClip>("groan", 1.0f);
        audio->_DamageAudioClip = std::make_shared<engine::AudioClip>("pain", 0.5f);
        audio->_DeathAudioClip = std::make_shared<engine::AudioClip>("death", 1.0f);
        go->SetActive(true);
        return audio;
    }
    // Counts over the whole log since the test began, so a caller that wants new noises compares
    // the count before and after a step.
    static long Count(const std::string& clip) {
        const std::vector<std::string> sounds = SoundsPlayed();
        return std::count(sounds.begin(), sounds.end(), clip);
    }

    engine::AudioSource* source = nullptr;
};

TEST_F(NonPlayerAudioTest, IdleNoisesComeEveryThreeToSixSeconds) {
    // A fixed seed makes the random intervals and pitches repeat from run to run.
    engine::Random::InitState(7);
    NP::NonPlayerAudio* audio = MakeAudio();
    std::vector<int> frames;
    // Forty seconds of frames hold at least six noises even if each interval takes the full 6 s,
    // since 6 * 6 = 36.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const long before = Count("groan");
        Step();
        if (Count("groan") != before) {
            frames.push_back(frame);
        }
    }
    ASSERT_GE(frames.size(), 6u);
    // Frames count from 0, so a noise on the 180th step is frame 179, which is 3 * 60 - 1.
    EXPECT_GE(frames[0], 3 * 60 - 1);
    EXPECT_LE(frames[0], 6 * 60 + 1);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i] - frames[i - 1], 3 * 60 - 1);
        EXPECT_LE(frames[i] - frames[i - 1], 6 * 60 + 1);
    }
    EXPECT_EQ(source->GetClip(), audio->_PeriodicAudioClip);
    EXPECT_GE(source->GetPitch(), 0.9f);
    EXPECT_LE(source->GetPitch(), 1.2f);
}

TEST_F(NonPlayerAudioTest, PainNoisesAreThrottledAndPushTheNextIdleNoiseBack) {
    NP::NonPlayerAudio* audio = MakeAudio();
    Step();
    // Only one frame, about 0.017 s, has passed since enabling, well under the shortest interval
    // of 0.4 s.
    audio->PlayDamageAudio();
    EXPECT_EQ(Count("pain"), 0) << "not within the first interval after enabling";
    Step(40);  // past 0.6 s
    audio->PlayDamageAudio();
    Step(6);  // 0.1 s later
    audio->PlayDamageAudio();
    EXPECT_EQ(Count("pain"), 1);
    // With the 6 frames before, this makes 42 frames since the first pain noise, past the longest
    // interval.
    Step(36);  // 0.7 s after the first
    audio->PlayDamageAudio();
    EXPECT_EQ(Count("pain"), 2);
    EXPECT_GT(audio->PeriodicAudioCountDown().CurrentCount(), 2.9f) << "the idle noise waits";
}

TEST_F(NonPlayerAudioTest, TheDeathNoisePlaysOnceAndSilencesTheRestUntilReEnabled) {
    NP::NonPlayerAudio* audio = MakeAudio();
    Step();
    audio->PlayDeathAudio();
    audio->PlayDeathAudio();
    // Longer than the longest idle interval, so a groan would have fallen due here had the death
    // noise not silenced it.
    Step(60 * 10);
    EXPECT_THAT(SoundsPlayed(), ElementsAre("death"));
    audio->SetEnabled(false);
    audio->SetEnabled(true);
    EXPECT_FALSE(audio->HasDeathAudioPlayed());
    Step(60 * 7);
    EXPECT_GE(Count("groan"), 1);
}

TEST_F(NonPlayerAudioTest, UnsetClipsAreSilenceAndASilentVolumePlaysNothing) {
    NP::NonPlayerAudio* audio = MakeAudio();
    audio->_PeriodicAudioClip = nullptr;
    // An idle noise falls due in these 7 s with no clip to play; the death clip below is set, so
    // there only the zero volume keeps it quiet.
    Step(60 * 7);
    data->SetSound(0.0f);
    audio->PlayDeathAudio();
    EXPECT_THAT(SoundsPlayed(), IsEmpty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace kittest
