// The spawner: where ducks start, the practice and time-attack loops with their gaps, stopping,
// the three special-duck effects and their windows, pauses, and what ends with the spawner.

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/game/hunt/SpawnerFixture.h"

namespace spawntest {
namespace {

// Runs the spawner on a stepped clock and judges it by the trace events it causes, which the
// fixture collects in `heard` with their time and frame. Spawned(false) picks out the normal ducks
// and Spawned(true) the special ones, and Gaps turns their times into waits that are compared with
// the expected range. Tests clear `heard` to start a new observation, so what is asserted
// afterwards covers only the time since then. The suites go from single spawns to the loops and
// then to the timed effects, which change ducks already flying as well as those spawned later.
constexpr double kEps = 1e-6;
constexpr double kFrame = 1.0 / 60.0;  // the fixture's step

std::vector<double> Gaps(const std::vector<Heard>& events) {
    std::vector<double> gaps;
    // Starts at the second event, so n events give n - 1 gaps and none or one gives an empty list.
    // Times 0, 1.5 and 4 give 1.5 and 2.5.
    for (std::size_t i = 1; i < events.size(); ++i) {
        gaps.push_back(events[i].time - events[i - 1].time);
    }
    return gaps;
}

// A wait of `seconds` ends in the first frame at or after its due time.
void ExpectGapsWithin(const std::vector<double>& gaps, double shortest, double longest) {
    // Guards the min and max below, which must not be dereferenced on an empty list. A failure
    // here leaves only this helper; the calling test goes on.
    ASSERT_FALSE(gaps.empty());
    for (double gap : gaps) {
        EXPECT_GE(gap, shortest - kEps);
        // A wait of 2.999 s may be seen up to one frame late, at about 3.016 s.
        EXPECT_LE(gap, longest + kFrame + kEps);
    }
    // The draws spread over the whole range, not one end of it.
    const double middle = (shortest + longest) / 2.0;
    // Needs at least two gaps, since one cannot lie on both sides of the middle. Callers therefore
    // step long enough for many draws.
    EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), middle);
    EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), middle);
}

using SpawnNormalDuckTest = SpawnerTest;

TEST_F(SpawnNormalDuckTest, PlacesDucksAtRandomInTheZoneLocalToTheSpawner) {
    float lowestX = 1e9f, highestX = -1e9f, lowestZ = 1e9f, highestZ = -1e9f;
    for (int i = 0; i < 60; ++i) {
        Duck* duck = spawner->SpawnNormalDuck();
        ASSERT_NE(duck, nullptr);
        engine::Transform* tf = duck->GetTransform();
        EXPECT_EQ(tf->GetParent(), spawner->GetTransform());
        EXPECT_TRUE(duck->GetGameObject()->IsActiveInHierarchy());
        const glm::vec3 local = tf->GetLocalPosition();
        // The zone's world x and z plus a draw within half its ranges; its height is not used.
        EXPECT_FLOAT_EQ(local.y, -1.0f);
        // The half ranges are 4 and 2 around a zone at x 10 and z 30, so x runs from 6 to 14 and z
        // from 28 to 32.
        EXPECT_GE(local.x, 10.0f - 4.0f);
        EXPECT_LE(local.x, 10.0f + 4.0f);
        EXPECT_GE(local.z, 30.0f - 2.0f);
        EXPECT_LE(local.z, 30.0f + 2.0f);
        EXPECT_FLOAT_EQ(tf->GetLocalRotation().w, 1.0f);
        lowestX = std::min(lowestX, local.x);
        highestX = std::max(highestX, local.x);
        lowestZ = std::min(lowestZ, local.z);
        highestZ = std::max(highestZ, local.z);
    }
    // The extremes must pass halfway from the centre to each edge, which catches a range that is
    // too narrow or one-sided. With an even draw, 60 ducks would miss one outer quarter with a
    // chance of about 0.75^60, or 3 in 100 million.
    EXPECT_LT(lowestX, 8.0f);
    EXPECT_GT(highestX, 12.0f);
    EXPECT_LT(lowestZ, 29.0f);
    EXPECT_GT(highestZ, 31.0f);
    const std::vector<Heard> spawned = Events("duck_spawned");
    ASSERT_EQ(spawned.size(), 60u);
    EXPECT_EQ(spawned[0].fields["kind"], "Duck");
}

TEST_F(SpawnNormalDuckTest, EachDuckGoesBackToThePoolFifteenSecondsAfterItsOwnSpawn) {
    Duck* first = spawner->SpawnNormalDuck();
    StepSeconds(5);
    Duck* second = spawner->SpawnNormalDuck();
    // 15.1 s in total: the first duck was due at 15 s, the second is due at 20 s. The last step
    // goes to 20.1 s.
    StepSeconds(10.1);
    EXPECT_FALSE(first->GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(second->GetGameObject()->IsActiveInHierarchy()) << "its own time-out stands";
    StepSeconds(5);
    EXPECT_FALSE(second->GetGameObject()->IsActiveInHierarchy());
}

TEST_F(SpawnNormalDuckTest, WithoutAZoneNothingIsSpawned) {
    const std::function<void()> cases[] = {
        [this] { spawner->SetSpawnZone(nullptr); },
        [this] {
            // The case before left the zone null, so it is set again first; this case is about a
            // zone destroyed while the spawner still refers to it. It must come last, as the zone
            // is gone afterwards.
            spawner->SetSpawnZone(zone.Get());
            engine::Object::DestroyImmediate(zone->GetGameObject());
        },
    };
    for (const auto& arrange : cases) {
        arrange();
        EXPECT_EQ(spawner->SpawnNormalDuck(), nullptr);
    }
    EXPECT_TRUE(Events("duck_spawned").empty());
}

TEST_F(SpawnNormalDuckTest, ACopyWithoutADuckIsGivenBackAndReported) {
    // This template builds an object without a Duck component, so the pool can hand out a copy but
    // the spawner finds no duck on it.
    engine::Resources::Register("Decoy", [](engine::GameObject&) {});
    MakePool({{PrefabType::Duck, "Decoy"}});
    spawner->SetSpawnZone(zone.Get());
    EXPECT_THROW(spawner->SpawnNormalDuck(), engine::NullReferenceError);
    // No active copy remains, so the one taken was returned before the error reached the caller.
    EXPECT_EQ(PrefabManager::Instance().CountActivePooled(PrefabType::Duck), 0);
}

using LoopTest = SpawnerTest;

TEST_F(LoopTest, PracticeSpawnsAtOnceThenEveryOneToThreeSecondsAndNoSpecialDuck) {
    SetMode(GameMode::PRACTICE);
    const int startFrame = engine::Time::FrameCount();
    // The loop runs up to its first wait inside Start, so the first duck is there before any step
    // and carries the frame number read above.
    Start(spawner->A_SpawnOnPracticeMode());
    ASSERT_EQ(Spawned(false).size(), 1u);
    EXPECT_EQ(Spawned(false)[0].frame, startFrame);

    StepSeconds(90);
    // Waits are whole milliseconds from 1000 up to but not including 3000, hence 2.999 as the
    // longest.
    ExpectGapsWithin(Gaps(Spawned(false)), 1.0, 2.999);
    EXPECT_TRUE(Spawned(true).empty());
}

TEST_F(LoopTest, TimeAttackOpensWithASpecialThenANormalDuckInOneFrame) {
    SetMode(GameMode::TIME_ATTACK);
    Start(spawner->A_SpawnOnTimeAttackMode());
    // Exactly two events before any step: the order in `heard` is the order of spawning, special
    // duck first.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0].fields["kind"], "Duck");
    EXPECT_EQ(heard[1].fields["kind"], "Duck");
    EXPECT_EQ(heard[0].frame, heard[1].frame);

    // Waits of 10 to 20 s give at least 11 special gaps in this time, enough draws to expect each
    // of the three kinds and both halves of the range.
    StepSeconds(240);
    ExpectGapsWithin(Gaps(Spawned(false)), 1.0, 2.999);
    const std::vector<Heard> specials = Spawned(true);
    ExpectGapsWithin(Gaps(specials), 10.0, 20.0);
    std::set<std::string> kinds;
    for (const Heard& h : specials) {
        kinds.insert(h.fields["kind"].get<std::string>());
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"SlowDuck", "BonusDuck", "ReplicationDuck"}));
}

TEST_F(LoopTest, ANormalLoopRunsOnlyWhileItsModeHolds) {
    struct Case {
        GameMode mode;
        std::function<engine::Task<>(EnemySpawner&)> loop;
    };
    const Case cases[] = {
        {GameMode::PRACTICE, [](EnemySpawner& s) { return s.A_SpawnOnPracticeMode(); }},
        {GameMode::TIME_ATTACK, [](EnemySpawner& s) { return s.A_SpawnOnTimeAttackMode(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetMode(c.mode);
        Start(c.loop(*spawner));
        StepSeconds(10);
        // Neither loop belongs to this mode. The step after it outlasts the longest normal wait of
        // 2.999 s, so the loop must wake and see the change before the mode is put back.
        SetMode(GameMode::SIMULATION);
        StepSeconds(3.1);  // the wait under way ends, the loop finds the mode changed
        heard.clear();
        SetMode(c.mode);  // back again: the ended loop does not come back to life
        StepSeconds(30);
        // Only normal ducks are checked: a special-duck loop waiting 10 to 20 s can sleep through
        // the short mode change and rightly go on.
        EXPECT_TRUE(Spawned(false).empty());
    }
}

TEST_F(LoopTest, StoppingEndsTheNormalLoopAtTheNextFrameButNotTheSpecialDucks) {
    SetMode(GameMode::PRACTICE);
    Start(spawner->A_SpawnOnPracticeMode());
    Step();
    spawner->StopSpawnOnPracticeMode();
    spawner->StopSpawnOnPracticeMode();  // stopping twice is harmless
    heard.clear();
    // Far longer than the longest normal wait, so silence means the loop has ended and is not just
    // between two ducks.
    StepSeconds(20);
    EXPECT_TRUE(heard.empty());

    SetMode(GameMode::TIME_ATTACK);
    Start(spawner->A_SpawnOnTimeAttackMode());
    Step();
    spawner->StopSpawnTimeAttackMode();
    heard.clear();
    // Two special waits of 20 s, each ending up to a frame late, take at most 40.03 s, so even the
    // slowest draws bring two ducks.
    StepSeconds(40.1);
    EXPECT_TRUE(Spawned(false).empty());
    EXPECT_GE(Spawned(true).size(), 2u) << "the special-duck loop goes on while the mode holds";

    // Leaving the round: the special-duck loop ends at its next turn without spawning.
    SetMode(GameMode::SIMULATION);
    heard.clear();
    StepSeconds(40);
    EXPECT_TRUE(heard.empty());
}

TEST_F(LoopTest, StartingALoopAgainReplacesTheOneRunning) {
    SetMode(GameMode::TIME_ATTACK);
    Start(spawner->A_SpawnOnTimeAttackMode());
    StepSeconds(5);
    Start(spawner->A_SpawnOnTimeAttackMode());
    // Drops the first loop's ducks and the restart's opening pair, so the gaps measured come from
    // what runs after the restart. A surviving first loop would interleave its ducks and push some
    // gaps below the lower bound.
    heard.clear();
    StepSeconds(120);
    ExpectGapsWithin(Gaps(Spawned(false)), 1.0, 2.999);
    ExpectGapsWithin(Gaps(Spawned(true)), 10.0, 20.0);
}

TEST_F(LoopTest, WithoutAZoneTheNormalLoopWaitsAndTheSpecialLoopEnds) {
    spawner->SetSpawnZone(nullptr);
    SetMode(GameMode::TIME_ATTACK);
    Start(spawner->A_SpawnOnTimeAttackMode());
    StepSeconds(10);
    EXPECT_TRUE(heard.empty());

    spawner->SetSpawnZone(zone.Get());
    // Twice the longest special wait, so a special loop that was still alive would have spawned by
    // now.
    StepSeconds(40);
    EXPECT_FALSE(Spawned(false).empty()) << "the normal loop kept trying";
    EXPECT_TRUE(Spawned(true).empty()) << "the special-duck loop had ended";
}

TEST_F(LoopTest, APoolThatMayNotGrowEndsTheLoopWithItsError) {
    MakePool({{PrefabType::Duck, "Duck", 1, false}});
    SetMode(GameMode::PRACTICE);
    Start(spawner->A_SpawnOnPracticeMode());
    // Shorter than the 15 s after which a duck returns to the pool, so the single copy stays out
    // and the second spawn, due within about 3 s, has to fail.
    StepSeconds(10);
    EXPECT_EQ(Spawned(false).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PrefabManager-"));
}

// The member-pointer alias lets one table run the three effects through the same steps.
class EffectTest : public SpawnerTest {
protected:
    using Effect = engine::Task<> (EnemySpawner::*)();
};

TEST_F(EffectTest, EachEffectRunsFifteenSecondsWithItsBannerAndIgnoresAStartWhileItRuns) {
    struct Case {
        Effect effect;
        std::string name;
        std::string banner;
    };
    const Case cases[] = {
        {&EnemySpawner::A_Slow, "slow", "freeze"},
        {&EnemySpawner::A_Bonus, "bonus", "bonus"},
        {&EnemySpawner::A_Replication, "replication", "frenzy"},
    };
    spawner->SpawnNormalDuck();  // the pool of normal ducks exists from the round's first duck
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        const double start = engine::Time::CurrentTime();
        Start((*spawner.*c.effect)());
        StepSeconds(5);
        // A start at 5 s that was accepted would add a second "on" or move the end to 20 s. The
        // run stops at 16 s and expects one pair, with the end at 15 s.
        Start((*spawner.*c.effect)());
        StepSeconds(11);
        EXPECT_EQ(Effects(), (std::vector<std::string>{c.name + " on", c.name + " off"}));
        const std::vector<Heard> marks = Events("effect");
        EXPECT_NEAR(marks[1].time - start, 15.0, kFrame + kEps);
        std::vector<std::string> banners;
        for (const Heard& h : Events("banner")) {
            banners.push_back(h.fields["name"].get<std::string>() +
                              (h.fields["shown"] ? " on" : " off"));
        }
        EXPECT_EQ(banners, (std::vector<std::string>{c.banner + " on", c.banner + " off"}));
    }
}

TEST_F(EffectTest, SlowHalvesEveryNormalDuckAndTheSpawnedOnesAndRestoresTheNormalOnes) {
    SetMode(GameMode::TIME_ATTACK);
    Duck* flying = spawner->SpawnNormalDuck();
    Duck* back = spawner->SpawnNormalDuck();
    PrefabManager::Instance().Recycle(back->GetGameObject());

    Start(spawner->A_Slow());
    EXPECT_FLOAT_EQ(SpeedOf(*flying), kFlightSpeed / 2);
    EXPECT_FLOAT_EQ(AnimSpeedOf(*flying), 0.5f);
    // This loop spawns one special duck at once and waits at least 10 s for the next, so exactly
    // one is found at 5 s.
    Start(spawner->A_SpawnSpecialDucks());
    StepSeconds(5);
    // Taking a duck from the pool resets it to template speed, so the spawner has to apply the
    // running slow to each new duck itself.
    Duck* late = spawner->SpawnNormalDuck();
    EXPECT_FLOAT_EQ(SpeedOf(*late), kFlightSpeed / 2);
    const std::vector<Heard> specials = Spawned(true);
    ASSERT_EQ(specials.size(), 1u);
    Duck* special = DuckById(specials[0].fields["id"]);
    ASSERT_NE(special, nullptr);
    EXPECT_FLOAT_EQ(SpeedOf(*special), kFlightSpeed / 2);

    // 15.1 s after the slow began, just past its end.
    StepSeconds(10.1);
    for (Duck* duck : PoolDucks()) {
        EXPECT_FLOAT_EQ(SpeedOf(*duck), kFlightSpeed);
        EXPECT_FLOAT_EQ(AnimSpeedOf(*duck), 1.0f);
    }
    EXPECT_FLOAT_EQ(SpeedOf(*special), kFlightSpeed / 2) << "special ducks stay slow";
}

TEST_F(EffectTest, BonusCoversNormalDucksFlyingAndSpawnedButNeverSpecialOnes) {
    SetMode(GameMode::TIME_ATTACK);
    Duck* flying = spawner->SpawnNormalDuck();
    Start(spawner->A_Bonus());
    EXPECT_EQ(flying->GetBonus(), 2);
    // One second before the end, so a duck spawned this late is still covered and must then lose
    // the bonus with the others.
    StepSeconds(14);
    Duck* late = spawner->SpawnNormalDuck();
    EXPECT_EQ(late->GetBonus(), 2);
    Start(spawner->A_SpawnSpecialDucks());
    const std::vector<Heard> specials = Spawned(true);
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(DuckById(specials[0].fields["id"])->GetBonus(), 1);
    StepSeconds(1.1);
    for (Duck* duck : PoolDucks()) {
        EXPECT_EQ(duck->GetBonus(), 1);
    }
    // A duck keeps its multiple when reused, so the spawner must set it back to 1 on spawning.
    EXPECT_EQ(spawner->SpawnNormalDuck()->GetBonus(), 1);
}

TEST_F(EffectTest, ReplicationShortensTheGapsThatBeginWhileItRuns) {
    SetMode(GameMode::TIME_ATTACK);
    // The interval is in milliseconds. Each call draws anew, so the two bounds are checked on
    // different draws.
    EXPECT_GE(spawner->GetRandomIntervalNormalDuck(), 1000);
    EXPECT_LT(spawner->GetRandomIntervalNormalDuck(), 3000);
    Start(spawner->A_SpawnOnTimeAttackMode());
    // The first wait is already under way when the effect starts; that is the gap checked on its
    // own below.
    Step();
    Start(spawner->A_Replication());
    EXPECT_EQ(spawner->GetRandomIntervalNormalDuck(), 750);
    StepSeconds(15);
    const std::vector<double> gaps = Gaps(Spawned(false));
    ASSERT_GE(gaps.size(), 10u);
    EXPECT_GE(gaps[0], 1.0 - kEps) << "the wait under way is not shortened";
    // Leaves out the first gap, drawn before the effect, and the last, which lies at the edge of
    // the 15 s window.
    for (std::size_t i = 1; i + 1 < gaps.size(); ++i) {
        EXPECT_NEAR(gaps[i], 0.75, kFrame + kEps);
    }
    StepSeconds(30);
    const std::vector<double> after = Gaps(Spawned(false));
    EXPECT_GE(after.back(), 1.0 - kEps);
}

TEST_F(EffectTest, ReplicationLeavesThePracticeGapsAlone) {
    SetMode(GameMode::PRACTICE);
    // The effect starts before the loop, so even the first practice gap is drawn while it runs.
    Start(spawner->A_Replication());
    Start(spawner->A_SpawnOnPracticeMode());
    StepSeconds(15);
    ExpectGapsWithin(Gaps(Spawned(false)), 1.0, 2.999);
}

TEST_F(EffectTest, APauseFreezesSpawningAndLeavesTheRemainingEffectTimeAsItWas) {
    SetMode(GameMode::PRACTICE);
    Start(spawner->A_SpawnOnPracticeMode());
    Start(spawner->A_Slow());
    StepSeconds(5);
    engine::Time::SetTimeScale(0.0f);
    const std::size_t ducksBefore = Spawned(false).size();
    // Four times the effect's whole length: an end counted in real time would fall inside this
    // pause.
    StepSeconds(60);
    EXPECT_EQ(Spawned(false).size(), ducksBefore);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"slow on"}));
    engine::Time::SetTimeScale(1.0f);
    // 5 s before the pause plus 9.9 s makes 14.9 s of game time, still on; the next 0.2 s crosses
    // 15 s.
    StepSeconds(9.9);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"slow on"}));
    StepSeconds(0.2);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"slow on", "slow off"}));
}

TEST_F(EffectTest, ADestroyedSpawnerEndsItsLoopsAndEffectsWithoutTouchingTheNextRound) {
    SetMode(GameMode::TIME_ATTACK);
    Start(spawner->A_SpawnOnTimeAttackMode());
    Start(spawner->A_Bonus());
    Start(spawner->A_Slow());
    StepSeconds(2);
    // Makes sure the copies really carry the bonus when it is cut short; otherwise the check on
    // the next round's duck would prove nothing.
    for (Duck* earlier : PoolDucks()) {
        ASSERT_EQ(earlier->GetBonus(), 2);
    }
    const int copies = PrefabManager::Instance().CountPooled(PrefabType::Duck);
    // Leaving the round: the pool takes its ducks back before the spawner's scene goes.
    PrefabManager::Instance().RecycleAll();
    engine::Object::Destroy(spawner->GetGameObject());
    // Destroy takes effect with the step. The effects then end in the reverse order of their
    // start, slow before bonus.
    Step();
    EXPECT_EQ(Effects(),
              (std::vector<std::string>{"bonus on", "slow on", "slow off", "bonus off"}));

    // The next round: its own spawner, whose first duck is a copy the bonus had covered.
    engine::GameObject* next = engine::GameObject::Create("EnemySpawner");
    auto* nextSpawner = next->AddComponent<EnemySpawner>();
    nextSpawner->SetSpawnZone(zone.Get());
    Duck* duck = nextSpawner->SpawnNormalDuck();
    ASSERT_EQ(PrefabManager::Instance().CountPooled(PrefabType::Duck), copies) << "a reused copy";
    EXPECT_EQ(duck->GetBonus(), 1) << "a bonus cut short does not carry over";
    EXPECT_FLOAT_EQ(SpeedOf(*duck), kFlightSpeed);
    // What this round's own effects would set; the old effects' ends (13 s on) must leave it.
    duck->SetBonus(3);
    // A multiple of 3 and a quarter speed match nothing the old effects write, which is 1 or 2 and
    // full or half speed, so a late write would show.
    duck->Slow(0.25f);
    heard.clear();
    // Past the 13 s the old effects had left, yet short of the 15 s after which this duck would go
    // back to the pool.
    StepSeconds(14);
    EXPECT_EQ(duck->GetBonus(), 3);
    EXPECT_FLOAT_EQ(SpeedOf(*duck), kFlightSpeed / 4);
    EXPECT_TRUE(heard.empty()) << "no loop or effect of the old spawner went on";
}

}  // namespace
}  // namespace spawntest
