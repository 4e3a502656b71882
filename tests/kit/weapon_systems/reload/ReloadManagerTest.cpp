// The reload step: when a reload starts (by itself on an empty magazine, or on the button), how
// long each kind takes in 60 Hz frames, what ends it early (fire, a blocking state), the
// recovery countdown that follows, and what it tells the game (sounds, animator bool, the
// animation hook at each start, the HUD after each transfer, the trace).

#include "tests/kit/weapon_systems/reload/ReloadFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Type = Weapon::ReloadingType;

// What the reload looked like at the end of each frame.
struct FrameState {
    int magazine;
    bool reloading;
    std::size_t sounds;
    bool animatorBool;
    float recovery;
};

class ReloadStepTest : public ReloadTest {
protected:
    // Frames 1..count; entry f - 1 is frame f. The reload button is held in frame 1 only.
    std::vector<FrameState> PressReloadAndRecord(int count) {
        RunEachFrame();
        std::vector<FrameState> states;
        input.IsReloadDetected = true;
        for (int f = 1; f <= count; ++f) {
            Step();
            input.IsReloadDetected = false;
            states.push_back({magazine, manager->IsReloading(), SoundsPlayed().size(), ReloadBool(),
                              manager->IncrementalReloadInterruptionCountDown()});
        }
        return states;
    }
};

// Frame, counted from the start frame as 1, at which the reload was first over.
int EndFrame(const std::vector<FrameState>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (!states[i].reloading) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

struct WholeCase {
    const char* name;
    Type type;
    float reloadingTime;
    int added;
    // The transfer frame; the start is frame 1.
    int endFrame;
    int magazineAfter;
    bool recovers;
};

// 0.175 s is 10.5 frames: the countdown reaches 0 in the 11th frame's step and the transfer
// follows one frame later.
const WholeCase kWholeCases[] = {
    {"full", Type::Full, 0.175f, 1, 12, 10, false},
    {"partial", Type::Partial, 0.175f, 2, 12, 6, true},
    {"full at once", Type::Full, 0.0f, 1, 1, 10, false},
};

TEST_F(ReloadStepTest, FullAndPartialTransferOnceAfterReloadingTimeAndAFrame) {
    for (const WholeCase& c : kWholeCases) {
        SCOPED_TRACE(c.name);
        gun = MakeGun(c.type);
        gun->ReloadingTime = c.reloadingTime;
        gun->AmmoAddedPerReload = c.added;
        gun->IncrementalReloadRecoveryTime = 0.24f;
        manager = std::make_unique<WS::Reload::Manager>(input, animator, audio);
        magazine = 4;
        burst = 0;
        hud->shown.clear();
        animation->reloads = 0;
        trace.clear();
        engine::SoundPlayer::Get().ClearRecord();

        const auto states = PressReloadAndRecord(14);
        ASSERT_EQ(EndFrame(states), c.endFrame);
        for (int f = 1; f < c.endFrame; ++f) {
            EXPECT_EQ(states[f - 1].magazine, 4) << "frame " << f;
            EXPECT_TRUE(states[f - 1].animatorBool) << "frame " << f;
        }
        const FrameState& end = states[c.endFrame - 1];
        EXPECT_EQ(end.magazine, c.magazineAfter);
        EXPECT_FALSE(end.animatorBool);
        EXPECT_EQ(end.recovery, c.recovers ? 0.24f : 0.0f);
        EXPECT_EQ(Reserve(), 30) << "a covered transfer leaves the reserve";
        EXPECT_EQ(burst, 3);
        EXPECT_EQ(states.back().magazine, c.magazineAfter) << "one transfer, no restart";
        EXPECT_THAT(hud->shown, ElementsAre(c.magazineAfter));
        EXPECT_EQ(animation->reloads, 1);
        EXPECT_THAT(SoundsPlayed(), ElementsAre("reload_Gun"));
        EXPECT_EQ(audio->GetClip(), gun->ReloadAudio);
        ASSERT_THAT(TraceNames(), ElementsAre("reload_started", "reload_finished"));
        EXPECT_EQ(trace[0].fields, nlohmann::json({{"id", 4}, {"rounds", 4}}));
        EXPECT_EQ(trace[1].fields, nlohmann::json({{"id", 4}, {"rounds", c.magazineAfter}}));
    }
}

TEST_F(ReloadStepTest, PartialRepeatAddsOneStepPerIncrementUntilFullThenRecovers) {
    gun = MakeGun(Type::PartialRepeat, 5);
    gun->AmmoAddedPerReload = 1;
    gun->ReloadingTime = 0.49f;  // 29.4 frames: each countdown reaches 0 in its 30th step
    gun->IncrementalReloadRecoveryTime = 0.24f;  // 14.4 frames
    manager = std::make_unique<WS::Reload::Manager>(input, animator, audio);
    magazine = 2;
    Reserve() = 10;

    const auto states = PressReloadAndRecord(120);
    // An increment starts in frame 1, 32 and 63, each with its sound; its transfer comes 30
    // frames later, and the next increment one frame after that.
    std::vector<int> transfers;
    std::vector<int> soundFrames;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const int before = i == 0 ? 2 : states[i - 1].magazine;
        if (states[i].magazine != before) {
            transfers.push_back(static_cast<int>(i) + 1);
        }
        if (states[i].sounds != (i == 0 ? 0 : states[i - 1].sounds)) {
            soundFrames.push_back(static_cast<int>(i) + 1);
        }
    }
    EXPECT_THAT(transfers, ElementsAre(31, 62, 93));
    EXPECT_THAT(soundFrames, ElementsAre(1, 32, 63));
    EXPECT_THAT(hud->shown, ElementsAre(3, 4, 5));
    EXPECT_EQ(Reserve(), 10);

    ASSERT_EQ(EndFrame(states), 94) << "the step after the magazine is full ends the reload";
    EXPECT_TRUE(states[92].animatorBool);
    EXPECT_FALSE(states[93].animatorBool);
    EXPECT_EQ(states[93].recovery, 0.24f);
    EXPECT_GT(states[93 + 14].recovery, 0.0f) << "frame 108";
    EXPECT_EQ(states[93 + 15].recovery, 0.0f) << "frame 109";
    EXPECT_EQ(burst, 3);
    EXPECT_EQ(animation->reloads, 1);
    ASSERT_THAT(TraceNames(), ElementsAre("reload_started", "reload_finished"))
        << "one finish for the whole reload, none per increment";
    EXPECT_EQ(trace[0].fields, nlohmann::json({{"id", 4}, {"rounds", 2}}));
    EXPECT_EQ(trace[1].fields, nlohmann::json({{"id", 4}, {"rounds", 5}}));
}

TEST_F(ReloadStepTest, PartialRepeatEndsWhenTheReserveRunsOut) {
    gun = MakeGun(Type::PartialRepeat, 8);
    gun->AmmoAddedPerReload = 2;
    gun->ReloadingTime = 0.0f;
    manager = std::make_unique<WS::Reload::Manager>(input, animator, audio);
    magazine = 2;
    Reserve() = 1;

    const auto states = PressReloadAndRecord(4);
    EXPECT_THAT(hud->shown, ElementsAre(3)) << "the one round left, though the step is 2";
    EXPECT_EQ(Reserve(), 0);
    EXPECT_EQ(EndFrame(states), 2);
    EXPECT_EQ(states.back().magazine, 3);
    EXPECT_THAT(TraceNames(), ElementsAre("reload_started", "reload_finished"));
}

// The shot that empties the magazine runs before the reload step in the same frame, so the
// reload starts in that frame; fire held on an empty magazine does not stop it.
TEST_F(ReloadTest, EmptyingShotStartsTheReloadInItsFrameAndHeldFireDoesNotStopIt) {
    gun->ReloadingTime = 0.1f;
    magazine = 1;
    fireStep = [this] {
        if (input.IsFireDetected && !manager->IsReloading() && magazine >= gun->AmmoLossPerShot) {
            magazine -= gun->AmmoLossPerShot;
        }
    };
    RunEachFrame();
    input.IsFireDetected = input.IsAutoFireDetected = true;
    Step();
    EXPECT_EQ(magazine, 0);
    EXPECT_TRUE(manager->IsReloading());
    ASSERT_THAT(TraceNames(), ElementsAre("reload_started"));
    EXPECT_EQ(trace[0].fields["rounds"], 0);

    StepUntil([this] { return !manager->IsReloading(); });
    EXPECT_EQ(magazine, 10);
    EXPECT_EQ(manager->IncrementalReloadInterruptionCountDown(), 0.0f);
    EXPECT_EQ(animation->reloads, 1);
}

struct IdleCase {
    const char* name;
    int magazine;
    int reserve;
    bool button;
};

TEST_F(ReloadTest, NoReloadStartsWithoutAReserveRoundOrWithoutANeed) {
    const IdleCase cases[] = {
        {"empty magazine, empty reserve", 0, 0, false},
        {"button, empty reserve", 4, 0, true},
        {"button, full magazine", 10, 30, true},
        {"part-filled magazine, no button", 4, 30, false},
    };
    RunEachFrame();
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        magazine = c.magazine;
        Reserve() = c.reserve;
        input.IsReloadDetected = c.button;
        Step(3);
        EXPECT_FALSE(manager->IsReloading());
        EXPECT_EQ(magazine, c.magazine);
    }
    EXPECT_EQ(animation->reloads, 0);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_THAT(SoundsPlayed(), IsEmpty());
}

TEST_F(ReloadTest, BlockingStatesHoldBackTheStart) {
    RunEachFrame();
    for (std::size_t blocking : {0u, 1u}) {
        SCOPED_TRACE(blocking == 0 ? "switching" : "running");
        manager = std::make_unique<WS::Reload::Manager>(input, animator, audio);
        magazine = 0;
        conflicts = {false, false};
        conflicts[blocking] = true;
        Step(5);
        EXPECT_FALSE(manager->IsReloading());
        conflicts[blocking] = false;
        Step();
        EXPECT_TRUE(manager->IsReloading()) << "the first frame after the block";
    }
}

struct InterruptCase {
    const char* name;
    Type type;
    Weapon::FiringType firing;
    bool fire;
    bool autoFire;
    bool interrupts;
};

TEST_F(ReloadTest, FireOfTheGunsFiringTypeInterruptsAReloadOfAnyKindWithoutMovingAmmo) {
    const InterruptCase cases[] = {
        {"full, semi-automatic fire", Type::Full, Weapon::FiringType::SemiAutomatic, true, false,
         true},
        {"partial, automatic fire", Type::Partial, Weapon::FiringType::Automatic, false, true,
         true},
        {"partial repeat, both flags", Type::PartialRepeat, Weapon::FiringType::SemiAutomatic, true,
         true, true},
        {"semi-automatic gun, automatic flag only", Type::Full, Weapon::FiringType::SemiAutomatic,
         false, true, false},
        {"automatic gun, semi-automatic flag only", Type::PartialRepeat,
         Weapon::FiringType::Automatic, true, false, false},
    };
    RunEachFrame();
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        gun = MakeGun(c.type);
        gun->FiringTypeProperty = c.firing;
        gun->IncrementalReloadRecoveryTime = 0.24f;
        manager = std::make_unique<WS::Reload::Manager>(input, animator, audio);
        magazine = 4;
        burst = 0;
        trace.clear();
        input.IsReloadDetected = true;
        Step();
        input.IsReloadDetected = false;
        ASSERT_TRUE(manager->IsReloading());
        audio->PlayOneShot(std::make_shared<engine::AudioClip>("long", 30.0f));

        input.IsFireDetected = c.fire;
        input.IsAutoFireDetected = c.autoFire;
        Step();
        input.IsFireDetected = input.IsAutoFireDetected = false;
        EXPECT_EQ(manager->IsReloading(), !c.interrupts);
        EXPECT_EQ(ReloadBool(), !c.interrupts);
        EXPECT_EQ(audio->IsPlaying(), !c.interrupts) << "the weapon space's sound stops";
        EXPECT_EQ(burst, c.interrupts ? 3 : 0);
        EXPECT_EQ(manager->IncrementalReloadInterruptionCountDown(), c.interrupts ? 0.24f : 0.0f);
        EXPECT_EQ(magazine, 4);
        EXPECT_EQ(Reserve(), 30);
        EXPECT_THAT(TraceNames(), ElementsAre("reload_started")) << "no finish";
        audio->Stop();
    }
}

TEST_F(ReloadTest, InterruptedPartialRepeatKeepsItsIncrementsAndRecoversBeforeFiring) {
    gun = MakeGun(Type::PartialRepeat);
    gun->ReloadingTime = 0.0f;
    gun->IncrementalReloadRecoveryTime = 0.24f;
    manager = std::make_unique<WS::Reload::Manager>(input, animator, audio);
    magazine = 0;
    RunEachFrame();
    Step(3);  // with no reloading time, one increment per frame
    ASSERT_EQ(magazine, 3);
    input.IsFireDetected = true;
    Step();
    EXPECT_FALSE(manager->IsReloading());
    EXPECT_EQ(magazine, 3);
    input.IsFireDetected = false;
    // 0.24 s is 14.4 frames: still above 0 after 14 more, gone after 15.
    Step(14);
    EXPECT_GT(manager->IncrementalReloadInterruptionCountDown(), 0.0f);
    Step();
    EXPECT_EQ(manager->IncrementalReloadInterruptionCountDown(), 0.0f);
    EXPECT_FALSE(manager->IsReloading()) << "a magazine that can fire does not restart alone";
}

TEST_F(ReloadTest, BlockingStateInterruptsARunningReload) {
    magazine = 0;
    RunEachFrame();
    Step();
    ASSERT_TRUE(manager->IsReloading());
    conflicts[0] = true;  // a switch began
    Step();
    EXPECT_FALSE(manager->IsReloading());
    EXPECT_FALSE(ReloadBool());
    Step(80);
    EXPECT_EQ(magazine, 0) << "nothing moves and nothing restarts while switching";
}

// With both buttons held the reload starts, is interrupted by the fire in the next step, and
// cannot restart in that step, so it starts again in the one after.
TEST_F(ReloadTest, BothButtonsHeldStartAndInterruptOnAlternateSteps) {
    magazine = 4;
    RunEachFrame();
    input.IsReloadDetected = true;
    input.IsFireDetected = input.IsAutoFireDetected = true;
    std::vector<bool> reloading;
    for (int f = 0; f < 6; ++f) {
        Step();
        reloading.push_back(manager->IsReloading());
    }
    EXPECT_THAT(reloading, ElementsAre(true, false, true, false, true, false));
    EXPECT_EQ(animation->reloads, 3) << "the hook hears every start";
    EXPECT_THAT(TraceNames(), ElementsAre("reload_started", "reload_started", "reload_started"));
    EXPECT_EQ(magazine, 4);
}

TEST_F(ReloadTest, AStartWithoutTheAnimationHelperGoesOnQuietly) {
    animation->GetGameObject()->SetActive(false);
    magazine = 0;
    gun->ReloadingTime = 0.0f;
    RunEachFrame();
    Step();
    EXPECT_EQ(magazine, 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ReloadTest, AGunWithoutAReloadSoundReloadsSilently) {
    gun->ReloadAudio = nullptr;
    gun->ReloadingTime = 0.1f;
    magazine = 0;
    RunEachFrame();
    StepUntil([this] { return magazine == 10; });
    EXPECT_THAT(SoundsPlayed(), IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ReloadTest, AGunWhoseAmmunitionHasNoReserveIsRefusedAndChangesNothing) {
    RunEachFrame();
    input.IsReloadDetected = true;
    magazine = 4;
    Step();
    ASSERT_TRUE(manager->IsReloading());

    auto stranger = std::make_shared<Torvane::Scripts::Ammo>();
    stranger->SetName("Slugs");
    gun->AmmoProperty = stranger;
    const auto before = reserves;
    try {
        UpdateReload();
        ADD_FAILURE() << "no throw";
    } catch (const engine::Exception& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'Slugs'"));
    }
    EXPECT_TRUE(manager->IsReloading());
    EXPECT_EQ(magazine, 4);
    EXPECT_EQ(reserves, before);
}

// A HUD that throws ends that frame's step, but the reload has already ended: the next steps
// neither move the rounds again nor hang in the reload.
TEST_F(ReloadTest, AThrowingHudCannotMakeATransferRepeat) {
    gun = MakeGun(Type::Partial);
    gun->AmmoAddedPerReload = 3;
    gun->ReloadingTime = 0.0f;
    manager = std::make_unique<WS::Reload::Manager>(input, animator, audio);
    hud->throwOnUpdate = true;
    magazine = 4;
    RunEachFrame();
    input.IsReloadDetected = true;
    Step();
    input.IsReloadDetected = false;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "HUD broke"), 1);
    Step(5);
    EXPECT_EQ(magazine, 7);
    EXPECT_THAT(hud->shown, ElementsAre(7));
    EXPECT_FALSE(manager->IsReloading());
    EXPECT_EQ(burst, 3);
}

}  // namespace
}  // namespace kittest
