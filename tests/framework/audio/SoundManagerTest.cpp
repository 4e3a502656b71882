// SoundManager: the saved volumes read at every call, silence at 0, end callbacks on real time,
// the quack throttle, the music channel and types without a clip.
//
// Index
//  - sounds and their end callbacks
//  - quack throttle
//  - music
//  - missing clips

#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Time.h"
#include "tests/framework/data/ManagerFixture.h"

namespace frameworktest {
namespace {

using ::testing::IsEmpty;
using Level = engine::LogLevel;

// Plays sounds and music through the manager and checks what reached the audio player's record of
// events. The fixture supplies clips of known length, such as 0.5 s for Click, so the tests can
// place a check just before and just after an end callback is due. Volumes are set on the data
// manager and never on the sound manager, which shows that play calls fetch them from there. Run
// advances time by seconds, and the tests that freeze the time scale show which timers ignore it.
class SoundManagerTest : public ManagerTest {
protected:
    SoundManagerTest()
        : data(AddInitialisedDataManager()),
          sound(AddSoundManager({{AudioType::Click, 0.5f},
                                 {AudioType::Duck, 1.0f},
                                 {AudioType::BGM_Nature, 30.0f}})) {}

    const engine::AudioRecord& Record() { return engine::SoundPlayer::Get().GetRecord(); }
    // The clips started, in order.
    std::vector<std::string> Started() {
        std::vector<std::string> clips;
        for (const auto& event : Record()) {
            if (event.action == engine::AudioAction::Play) {
                clips.push_back(event.clip);
            }
        }
        return clips;
    }

    // Members are initialised in declaration order, so the data manager exists before the sound
    // manager that reads its volumes; keep this order.
    DataManager& data;
    SoundManager& sound;
};

// --- sounds and their end callbacks --------------------------------------------------------------

TEST_F(SoundManagerTest, SoundPlaysAtTheSavedVolumeAndSilenceMeansNoEndCall) {
    struct Case {
        float volume;
        bool plays;
    };
    for (const Case& c :
         {Case{0.5f, true}, Case{1.0f, true}, Case{0.0f, false}, Case{-0.2f, false}}) {
        SCOPED_TRACE(c.volume);
        // The player keeps its record across the cases, so it is cleared for the size check to
        // count one play.
        engine::SoundPlayer::Get().ClearRecord();
        data.SetSound(c.volume);
        int ends = 0;

        sound.PlaySound(AudioType::Click, false, [&] { ++ends; });
        // 0.4 s is short of Click's 0.5 s, and the further 0.2 s goes past it.
        Run(0.4);
        EXPECT_EQ(ends, 0);
        Run(0.2);

        if (c.plays) {
            ASSERT_EQ(Record().size(), 1u);
            EXPECT_EQ(Record()[0].clip, "Click");
            EXPECT_EQ(Record()[0].volume, c.volume);
            EXPECT_EQ(Record()[0].kind, engine::AudioKind::Sound);
            EXPECT_EQ(ends, 1) << "one clip length after the start";
        } else {
            EXPECT_THAT(Record(), IsEmpty());
            Run(2.0);
            EXPECT_EQ(ends, 0);
        }
    }
}

TEST_F(SoundManagerTest, EndCallbackRunsOnceOnRealTimeEvenForALoopWhilePaused) {
    auto clip = std::make_shared<engine::AudioClip>("Reload", 0.5f);
    int ends = 0;
    engine::Time::SetTimeScale(0.0f);

    sound.PlaySound(clip, true, [&] { ++ends; });
    Run(0.6);
    EXPECT_EQ(ends, 1);
    // The 2.6 s in all would hold five passes of a 0.5 s loop, yet the callback belongs to the
    // first pass only.
    Run(2.0);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(Record().size(), 1u);
    EXPECT_TRUE(Record()[0].loop);

    EXPECT_THROW(sound.PlaySound(std::shared_ptr<engine::AudioClip>()), engine::ArgumentError);
}

TEST_F(SoundManagerTest, VolumeIsReadAtEachCallAndDoesNotChangeWhatPlays) {
    data.SetSound(0.3f);
    sound.PlaySound(AudioType::Click);
    data.SetSound(0.8f);
    sound.PlaySound(AudioType::Click);

    ASSERT_EQ(Record().size(), 2u);
    EXPECT_EQ(Record()[0].volume, 0.3f);
    EXPECT_EQ(Record()[1].volume, 0.8f);
    EXPECT_EQ(sound.GetSoundVolume(), 0.8f);
}

// --- quack throttle ------------------------------------------------------------------------------

TEST_F(SoundManagerTest, OneQuackPerTenSecondsOfRealTimeHoweverManyDucksCall) {
    engine::Time::SetTimeScale(0.0f);
    // The ten calls fall at 0, 0.9 and so on to 8.1 s, all within the window the first one opened.
    // After the 1.2 s below the clock is at 10.2 s; refused calls do not extend the window.
    for (int duck = 0; duck < 10; ++duck) {
        sound.PlaySoundDuck();
        Run(0.9);
    }
    EXPECT_EQ(Started(), std::vector<std::string>{"Duck"});

    Run(1.2);
    sound.PlaySoundDuck();
    EXPECT_EQ(Started(), (std::vector<std::string>{"Duck", "Duck"}));
}

TEST_F(SoundManagerTest, SilencedQuackStillOpensTheWindow) {
    data.SetSound(0.0f);
    sound.PlaySoundDuck();
    data.SetSound(1.0f);
    Run(5.0);
    // At 5 s the sound is audible again but the silent call still holds the window. This refused
    // call does not restart it, or the call at 10.1 s would fail too.
    sound.PlaySoundDuck();
    EXPECT_THAT(Started(), IsEmpty());

    Run(5.1);
    sound.PlaySoundDuck();
    EXPECT_EQ(Started(), std::vector<std::string>{"Duck"});
}

// --- music ---------------------------------------------------------------------------------------

TEST_F(SoundManagerTest, MusicLoopsAtTheMusicVolumeAndSilenceStartsNothingLater) {
    data.SetMusic(0.0f);
    sound.PlayMusic(AudioType::BGM_Nature);
    data.SetMusic(0.7f);
    Step(3);
    EXPECT_EQ(engine::SoundPlayer::Get().GetMusic(), nullptr);

    sound.PlayMusic(AudioType::BGM_Nature);
    ASSERT_EQ(Record().size(), 1u);
    EXPECT_EQ(Record()[0].kind, engine::AudioKind::Music);
    EXPECT_EQ(Record()[0].clip, "BGM_Nature");
    EXPECT_EQ(Record()[0].volume, 0.7f);

    sound.StopAllMusic();
    EXPECT_EQ(engine::SoundPlayer::Get().GetMusic(), nullptr);
}

// --- missing clips -------------------------------------------------------------------------------

TEST_F(SoundManagerTest, TypeWithoutClipLogsItsNameAndPlaysNothingWithNoEndCall) {
    struct Case {
        AudioType type;
        const char* message;
    };
    const Case cases[] = {
        {AudioType::DuckBonus, "Missing audio type :DuckBonus"},
        {static_cast<AudioType>(12), "Missing audio type :12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.Clear();
        int ends = 0;

        sound.PlaySound(c.type, false, [&] { ++ends; });
        sound.PlayMusic(c.type);
        Run(1.0);

        // One error comes from PlaySound and one from PlayMusic. A value with no name is logged as
        // its number.
        EXPECT_EQ(log.Count(Level::Error, c.message), 2);
        EXPECT_THAT(Record(), IsEmpty());
        EXPECT_EQ(ends, 0);
    }
    EXPECT_EQ(sound.GetAudioAsset()->GetClip(AudioType::Dog), nullptr);
    EXPECT_THROW(sound.SetAudioAsset(nullptr), engine::ArgumentError);
}

}  // namespace
}  // namespace frameworktest
