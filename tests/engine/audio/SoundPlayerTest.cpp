// What the sound player records: sounds, music and their stops, scene loads, and the listener
// hook the app's trace uses.

#include "engine/audio/SoundPlayer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::AudioAction;
using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioKind;

class SoundPlayerTest : public RuntimeTest {
protected:
    std::shared_ptr<AudioClip> Clip(const std::string& name, float length = 1.0f) {
        return std::make_shared<AudioClip>(name, length);
    }
    // "play Click" / "stop Music:Nature" lines, for comparing whole records.
    std::vector<std::string> Lines() const {
        // One line per event, oldest first. Only music gets a prefix, so a sound and a piece of
        // music with the same clip name can be told apart.
        std::vector<std::string> out;
        for (const AudioEvent& e : player.GetRecord()) {
            out.push_back(std::string(e.action == AudioAction::Play ? "play " : "stop ") +
                          (e.kind == AudioKind::Music ? "music:" : "") + e.clip);
        }
        return out;
    }

    engine::SoundPlayer& player = engine::SoundPlayer::Get();
};

using ::testing::ElementsAre;

TEST_F(SoundPlayerTest, OneShotSoundIsRecordedWithItsVolumeAndTime) {
    // Thirty frames of 1/60 s put the sound at frame 30 and 0.5 s, so both stamps differ from
    // their starting values.
    Step(30);
    player.PlaySound(Clip("Click"), 0.5f);
    ASSERT_EQ(player.GetRecord().size(), 1u);
    const AudioEvent& e = player.GetRecord()[0];
    EXPECT_EQ(e.action, AudioAction::Play);
    EXPECT_EQ(e.kind, AudioKind::Sound);
    EXPECT_EQ(e.clip, "Click");
    EXPECT_FLOAT_EQ(e.volume, 0.5f);
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.frame, 30);
    EXPECT_NEAR(e.time, 0.5, 1e-9);
    // The source is the name of the game object that played the sound; a sound started directly on
    // the player has none.
    EXPECT_TRUE(e.source.empty());
}

// Volumes outside 0 to 1 are pulled to the nearest end, 3 to 1 and -1 to 0. A null clip or a
// volume that is not a number raises and records nothing, so the count stays at the first two
// calls.
TEST_F(SoundPlayerTest, VolumesAreClampedAndBadArgumentsRaise) {
    player.PlaySound(Clip("Loud"), 3.0f);
    player.PlayMusic(Clip("Quiet"), -1.0f);
    EXPECT_EQ(player.GetRecord()[0].volume, 1.0f);
    EXPECT_EQ(player.GetRecord()[1].volume, 0.0f);
    EXPECT_THROW(player.PlaySound(nullptr, 1.0f), engine::ArgumentError);
    EXPECT_THROW(player.PlayMusic(nullptr, 1.0f), engine::ArgumentError);
    EXPECT_THROW(player.PlaySound(Clip("x"), std::nanf("")), engine::ArgumentError);
    EXPECT_EQ(player.GetRecord().size(), 2u);
    EXPECT_THROW(AudioClip("bad", -1.0f), engine::ArgumentError);
    EXPECT_THROW(AudioClip("bad", INFINITY), engine::ArgumentError);
}

// Only one piece of music plays at a time. Starting another records the stop of the old one before
// the play of the new one, so someone reading the record never sees two playing at once.
TEST_F(SoundPlayerTest, MusicReplacesMusic) {
    player.PlayMusic(Clip("Home"), 0.8f);
    Step();
    auto nature = Clip("Nature");
    player.PlayMusic(nature, 0.6f);
    EXPECT_THAT(Lines(), ElementsAre("play music:Home", "stop music:Home", "play music:Nature"));
    EXPECT_TRUE(player.GetRecord()[2].loop) << "music always loops";
    EXPECT_EQ(player.GetMusic(), nature);
    player.StopAllMusic();
    EXPECT_EQ(player.GetMusic(), nullptr);
    EXPECT_EQ(Lines().back(), "stop music:Nature");
}

// An additive load leaves the current scene in place and its music with it; a plain load replaces
// the scene and stops the music, recording the stop. Music started with keepAcrossLoads set is
// exempt and is still the current music after the next plain load.
TEST_F(SoundPlayerTest, MusicEndsWithItsSceneUnlessKept) {
    auto& scenes = engine::SceneManager::Get();
    scenes.SetBuildList({{"Field", nullptr}, {"Mode", nullptr}, {"Home", nullptr}});
    scenes.LoadScene("Field");
    player.PlayMusic(Clip("Nature"), 1.0f);
    scenes.LoadScene("Mode", engine::LoadSceneMode::Additive);
    EXPECT_NE(player.GetMusic(), nullptr) << "an additive load keeps the field";
    scenes.LoadScene("Home");
    EXPECT_EQ(player.GetMusic(), nullptr);
    EXPECT_EQ(Lines().back(), "stop music:Nature");

    player.PlayMusic(Clip("Theme"), 1.0f, /*keepAcrossLoads=*/true);
    scenes.LoadScene("Field");
    ASSERT_NE(player.GetMusic(), nullptr);
    EXPECT_EQ(player.GetMusic()->GetName(), "Theme");
}

// "Wind" is as short as "Short" but loops, so after 0.2 s it still plays and gets a stop. "Short"
// gets none: a sound that runs out by itself leaves no event in the record.
TEST_F(SoundPlayerTest, StopAllSoundsStopsOnlyWhatStillPlays) {
    player.PlaySound(Clip("Short", 0.1f), 1.0f);
    player.PlaySound(Clip("Wind", 0.1f), 1.0f, /*loop=*/true);
    player.PlaySound(Clip("Long", 5.0f), 1.0f);
    player.PlayMusic(Clip("Nature"), 1.0f);
    Step(12);  // 0.2 s: the short one has ended on its own
    player.StopAllSounds();
    EXPECT_THAT(Lines(), ElementsAre("play Short", "play Wind", "play Long", "play music:Nature",
                                     "stop Wind", "stop Long"));
    EXPECT_NE(player.GetMusic(), nullptr) << "music is stopped separately";
}

TEST_F(SoundPlayerTest, ListenersHearEachEventAndOneFailingDoesNotSilenceOthers) {
    std::vector<std::string> heard;
    // The failing listener is added first, so the second one hears events only if the exception is
    // contained. It is never removed and fails on all three plays, while the second listener
    // leaves after two.
    player.AddListener([](const AudioEvent&) { throw std::runtime_error("trace is full"); });
    const int id = player.AddListener([&](const AudioEvent& e) { heard.push_back(e.clip); });
    player.PlaySound(Clip("Dog"), 1.0f);
    player.PlayMusic(Clip("Nature"), 1.0f);
    player.RemoveListener(id);
    player.PlaySound(Clip("Duck"), 1.0f);
    EXPECT_THAT(heard, ElementsAre("Dog", "Nature"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "trace is full"), 3);
    EXPECT_EQ(player.GetRecord().size(), 3u);
}

TEST_F(SoundPlayerTest, TheRecordKeepsTheLatestEventsInOrderWhileListenersHearThemAll) {
    // A hundred events beyond the limit push exactly the first hundred out of the record.
    constexpr size_t kMax = engine::SoundPlayer::kMaxRecordedEvents;
    constexpr size_t kPlayed = kMax + 100;
    size_t heard = 0;
    size_t heardInOrder = 0;
    player.AddListener([&](const AudioEvent& e) {
        // heard is still the number of events before this one, which is also the name of the clip
        // that should come next.
        heardInOrder += e.clip == std::to_string(heard) ? 1 : 0;
        ++heard;
    });
    for (size_t i = 0; i < kPlayed; ++i) {
        // Each clip is named after its place in the sequence, so a name alone shows whether an
        // event is missing or out of order.
        player.PlaySound(Clip(std::to_string(i), 0.0f), 1.0f);
    }
    EXPECT_EQ(heard, kPlayed);
    EXPECT_EQ(heardInOrder, kPlayed);
    const engine::AudioRecord& record = player.GetRecord();
    ASSERT_EQ(record.size(), kMax);
    for (size_t i = 0; i < kMax; ++i) {
        // The oldest event kept is number kPlayed - kMax = 100, so record[0] is "100" and index i
        // holds 100 + i.
        ASSERT_EQ(record[i].clip, std::to_string(kPlayed - kMax + i)) << "at " << i;
    }
}

}  // namespace
}  // namespace enginetest
