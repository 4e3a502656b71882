// The duck: its payout by mode and multiple and the order in which a kill reports it, the fall's
// timings and the pop-up it raises, the lives that a fall belongs to, escaping at the path's end,
// the flight copies of the paths, the reset on reuse, the quack throttle and the special ducks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/TimeAttackMode.h"
#include "tests/game/hunt/DucksFixture.h"

namespace hunttest {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::Le;

// A time-attack round as a scene holds it, but held still: its start is never reached, so only
// the counters a kill feeds move.
TimeAttackMode* AddIdleRound() {
    GameObject* holder = GameObject::Create("TimeAttack");
    holder->SetActive(false);
    auto* round = holder->AddComponent<TimeAttackMode>();
    round->SetEnabled(false);
    holder->SetActive(true);
    return round;
}

struct PayCase {
    const char* name;
    GameMode mode;
    int multiple;
    int least;
    int most;
};

TEST_F(DucksTest, PaysFiveToTenTimesItsMultipleOutsidePracticeAndNothingInIt) {
    const PayCase cases[] = {
        {"plain duck", GameMode::SURVIVE, 1, 5, 10},
        {"bonus covers the duck", GameMode::TIME_ATTACK, 2, 10, 20},
        {"practice", GameMode::PRACTICE, 2, 0, 0},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::InitState(7);
        game->SetCurrentMode(c.mode);
        trace.clear();
        const int before = data->GetMoney();
        std::set<int> paid;
        int total = 0;
        for (int i = 0; i < 120; ++i) {
            Duck* duck = Spawn();
            duck->SetBonus(c.multiple);
            Shoot(*duck);
            const int coins = Events("duck_killed").back()["coins"].get<int>();
            EXPECT_EQ(coins % c.multiple, 0);
            paid.insert(coins);
            total += coins;
            PrefabManager::Instance().Recycle(duck->GetGameObject());
        }
        EXPECT_EQ(*paid.begin(), c.least);
        EXPECT_EQ(*paid.rbegin(), c.most);
        EXPECT_EQ(data->GetMoney() - before, total);
        // Money effects only where coins were paid.
        EXPECT_EQ(PrefabManager::Instance().CountActivePooled(PrefabType::FX_Money) > 0,
                  c.mode != GameMode::PRACTICE);
        PrefabManager::Instance().RecycleAll();
    }
}

TEST_F(DucksTest, AHugeMultipleHoldsThePayoutAtTheLargestCoinCount) {
    Duck* duck = Spawn();
    duck->SetBonus(std::numeric_limits<std::int32_t>::max());
    Shoot(*duck);
    EXPECT_EQ(Events("duck_killed").back()["coins"].get<std::int64_t>(),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(data->GetMoney(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(DucksTest, AKillPaysTheRecordThenShowsTheCoinsThenCountsInTheRound) {
    game->SetCurrentMode(GameMode::TIME_ATTACK);
    TimeAttackMode* round = AddIdleRound();
    int moneyWhenShown = -1;
    int killsWhenShown = -1;
    WakeHook::onEnable = [&] {
        moneyWhenShown = data->GetMoney();
        killsWhenShown = round->Kills();
    };
    Duck* duck = Spawn();
    Shoot(*duck);

    const auto killed = Events("duck_killed");
    ASSERT_EQ(killed.size(), 1u);
    const int coins = killed[0]["coins"].get<int>();
    EXPECT_EQ(killed[0]["id"].get<int>(), duck->GetGameObject()->GetInstanceID());
    EXPECT_EQ(killed[0]["kind"], "Duck");
    EXPECT_EQ(moneyWhenShown, coins);
    EXPECT_EQ(killsWhenShown, 0);
    EXPECT_EQ(round->Kills(), 1);
    EXPECT_EQ(round->Money(), coins);

    // The effect shows "+coins" and goes back after a second of real time, paused or not.
    const auto& effects = PrefabManager::Instance().GetPooledObjects(PrefabType::FX_Money);
    ASSERT_EQ(effects.size(), 1u);
    GameObject* effect = effects[0].Get();
    EXPECT_EQ(effect->GetComponentInChildren<engine::Label>()->GetText(),
              "+" + std::to_string(coins));
    engine::Time::SetTimeScale(0.0f);
    Run(0.9);
    EXPECT_TRUE(effect->IsActiveInHierarchy());
    Run(0.2);
    EXPECT_FALSE(effect->IsActiveInHierarchy());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DucksTest, ASecondHitPaysNothingMoreAndDoesNotFallAgain) {
    Duck* duck = Spawn();
    Shoot(*duck);
    const int paid = data->GetMoney();
    Run(0.7);
    Shoot(*duck);
    EXPECT_EQ(Events("duck_killed").size(), 1u);
    EXPECT_EQ(data->GetMoney(), paid);
    // Still falling on the first fall's timing: down by 1.2 s, not hanging again.
    Run(0.5);
    EXPECT_FLOAT_EQ(Y(*duck), -4.0f);
}

TEST_F(DucksTest, WithoutARoundAKillCountsNothingButStillPays) {
    Duck* duck = Spawn();
    Shoot(*duck);
    EXPECT_GE(data->GetMoney(), 5);
    EXPECT_EQ(engine::FindFirstObjectByType<TimeAttackMode>(), nullptr);
}

TEST_F(DucksTest, AShotDuckHangsFallsRaisesTheDogAndLeavesFourSecondsLater) {
    Duck* duck = Spawn();
    Shoot(*duck);
    EXPECT_TRUE(duck->IsDead());
    EXPECT_TRUE(duck->path->IsStopped());
    Run(0.45);
    EXPECT_FLOAT_EQ(Y(*duck), kSpawnPoint.y);
    Run(0.5);  // 0.95 s: falling, not yet down
    EXPECT_LT(Y(*duck), kSpawnPoint.y);
    EXPECT_GT(Y(*duck), -4.0f);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_NE(duck->anim->GetTransform()->GetLocalRotation(), glm::quat(1, 0, 0, 0));
    Run(0.1);  // 1.05 s: landed
    EXPECT_FLOAT_EQ(Y(*duck), -4.0f);
    EXPECT_TRUE(popup->IsShown());
    ASSERT_EQ(Events("dog").size(), 1u);
    EXPECT_EQ(Events("dog")[0]["what"], "popup");
    Run(3.3);  // 4.35 s: the recycle counts from the start of the drop, 0.5 s after the shot
    EXPECT_TRUE(InField(*duck));
    Run(0.25);
    EXPECT_FALSE(InField(*duck));
}

TEST_F(DucksTest, APauseFreezesTheFallButNotTheRecycle) {
    Duck* duck = Spawn();
    Shoot(*duck);
    Run(0.7);
    engine::Time::SetTimeScale(0.0f);
    const float hanging = Y(*duck);
    Run(3.6);  // 4.3 s of real time
    EXPECT_TRUE(InField(*duck));
    Run(0.3);
    EXPECT_FALSE(InField(*duck));
    EXPECT_FLOAT_EQ(Y(*duck), hanging);
    EXPECT_FALSE(popup->IsShown());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DucksTest, AFallEndsWithTheLifeItWasShotIn) {
    // Shot, then swept away by a mode change while hanging, then spawned again at once.
    Duck* duck = Spawn();
    Shoot(*duck);
    Run(0.2);
    PrefabManager::Instance().RecycleAll();
    Duck* again = Spawn();
    ASSERT_EQ(again, duck);
    EXPECT_FALSE(again->IsDead());
    Run(4.8);  // past the old fall's landing and recycle, short of the new flight's end
    // The old fall neither dropped nor recycled the new life, nor raised the dog.
    EXPECT_TRUE(InField(*again));
    EXPECT_FALSE(again->path->IsStopped());
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(DucksTest, ADuckTakenAgainStartsAtTemplateSpeedUprightAndAlive) {
    Duck* duck = Spawn();
    duck->Slow(0.5f);
    EXPECT_FLOAT_EQ(duck->path->GetSpeed(), kFlightSpeed * 0.5f);
    EXPECT_FLOAT_EQ(duck->anim->GetSpeed(), 0.5f);
    duck->SetBonus(2);
    Shoot(*duck);
    Run(0.8);  // spinning
    PrefabManager::Instance().Recycle(duck->GetGameObject());
    Duck* again = Spawn();
    ASSERT_EQ(again, duck);
    EXPECT_FLOAT_EQ(again->path->GetSpeed(), kFlightSpeed);
    EXPECT_FLOAT_EQ(again->anim->GetSpeed(), 1.0f);
    EXPECT_EQ(again->anim->GetTransform()->GetLocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(again->IsDead());
    EXPECT_FALSE(again->path->IsStopped());
    // The multiplier is the spawner's to set; the duck keeps it.
    EXPECT_EQ(again->GetBonus(), 2);
    Run(0.5);
    EXPECT_EQ(again->anim->GetTransform()->GetLocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(DucksTest, FliesACopyOfAFieldPathPlacedAtItsSpawnPoint) {
    Duck* duck = Spawn();
    engine::Spline* flight = duck->path->GetSpline();
    ASSERT_NE(flight, nullptr);
    EXPECT_NE(flight->GetGameObject(), field);
    EXPECT_EQ(duck->allPaths.size(), 1u);
    EXPECT_EQ(flight->GetPosition(0.0f), kSpawnPoint);
    EXPECT_EQ(flight->GetPosition(1.0f), kSpawnPoint + glm::vec3(20.0f, 0.0f, 0.0f));
    Run(1.0);
    EXPECT_NEAR(duck->GetTransform()->GetPosition().x, kSpawnPoint.x + kFlightSpeed, 0.1f);
}

TEST_F(DucksTest, WithNoPathInTheFieldADuckStaysWhereItWasSpawned) {
    engine::Object::DestroyImmediate(field);
    Duck* duck = Spawn();
    EXPECT_EQ(duck->path->GetSpline(), nullptr);
    EXPECT_TRUE(duck->allPaths.empty());
    Run(1.0);
    EXPECT_EQ(duck->GetTransform()->GetPosition(), kSpawnPoint);
}

TEST_F(DucksTest, ADuckAtThePathsEndLeavesUnpaidAndTakesItsCopyAlong) {
    Duck* duck = Spawn();
    EXPECT_EQ(Splines(), 2);
    Run(20.0 / kFlightSpeed + 0.1);
    EXPECT_FALSE(InField(*duck));
    EXPECT_EQ(duck->path->GetSpline(), nullptr);
    Step();
    EXPECT_EQ(Splines(), 1);
    EXPECT_TRUE(Events("duck_killed").empty());
    EXPECT_EQ(data->GetMoney(), 0);
}

TEST_F(DucksTest, EveryWayOutOfFlightDestroysTheFlightCopy) {
    Duck* shot = Spawn();
    Duck* swept = Spawn();
    Duck* flying = Spawn();
    EXPECT_EQ(Splines(), 4);
    Shoot(*shot);
    PrefabManager::Instance().Recycle(swept->GetGameObject());
    Step();
    EXPECT_EQ(Splines(), 2);
    EXPECT_NE(flying->path->GetSpline(), nullptr);
}

TEST_F(DucksTest, QuacksGoThroughTheSharedThrottleOnlyWhileAlive) {
    Duck* first = Spawn();
    Duck* second = Spawn();
    Run(1.9);
    EXPECT_EQ(Plays("Duck"), 0);
    Run(0.2);  // both ducks try once after 2 s; the facade lets one through
    EXPECT_EQ(Plays("Duck"), 1);
    Run(9.4);
    EXPECT_EQ(Plays("Duck"), 1);
    // Past the facade's 10 s the next tries would get through, but shot ducks no longer quack.
    Shoot(*first);
    Shoot(*second);
    Run(3.0);
    EXPECT_EQ(Plays("Duck"), 1);
}

struct SpecialCase {
    PrefabType kind;
    const char* sound;
};

TEST_F(DucksTest, SpecialDucksPlayTheirSoundOnEveryHitButPayOnce) {
    const SpecialCase cases[] = {{PrefabType::BonusDuck, "DuckBonus"},
                                 {PrefabType::SlowDuck, "DuckSlow"},
                                 {PrefabType::ReplicationDuck, "DuckReplication"}};
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.sound);
        trace.clear();
        Duck* duck = Spawn(c.kind);
        Shoot(*duck);
        Shoot(*duck);
        EXPECT_EQ(Plays(c.sound), 2);
        const auto killed = Events("duck_killed");
        ASSERT_EQ(killed.size(), 1u);
        EXPECT_EQ(killed[0]["kind"], Vorn::Prefab::API::ToString(c.kind));
        EXPECT_THAT(killed[0]["coins"].get<int>(), ::testing::AllOf(Ge(5), Le(10)));
    }
}

struct EffectCase {
    PrefabType kind;
    const char* effect;
};

TEST_F(DucksTest, EachShotSpecialDuckStartsItsSpawnersEffectOnce) {
    GameObject::Create("Spawner")->AddComponent<EnemySpawner>();
    const EffectCase cases[] = {{PrefabType::SlowDuck, "slow"},
                                {PrefabType::BonusDuck, "bonus"},
                                {PrefabType::ReplicationDuck, "replication"}};
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.effect);
        trace.clear();
        Duck* duck = Spawn(c.kind);
        Shoot(*duck);
        Shoot(*duck);  // the running effect ignores the second start
        const auto effects = Events("effect");
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]["name"], c.effect);
        EXPECT_EQ(effects[0]["on"], true);
    }
}

TEST_F(DucksTest, AShotBonusDuckMakesTheFlyingNormalDucksPayDouble) {
    GameObject::Create("Spawner")->AddComponent<EnemySpawner>();
    engine::Random::InitState(11);
    std::vector<Duck*> flying;
    for (int i = 0; i < 40; ++i) {
        flying.push_back(Spawn());
    }
    Shoot(*Spawn(PrefabType::BonusDuck));
    trace.clear();
    for (Duck* duck : flying) {
        Shoot(*duck);
    }
    std::set<int> paid;
    for (const auto& killed : Events("duck_killed")) {
        paid.insert(killed["coins"].get<int>());
    }
    EXPECT_EQ(*paid.begin(), 10);
    EXPECT_EQ(*paid.rbegin(), 20);
    EXPECT_THAT(paid, Each(::testing::Truly([](int coins) { return coins % 2 == 0; })));
}

TEST_F(DucksTest, AShotSlowDuckStopsTheRoundClock) {
    game->SetCurrentMode(GameMode::TIME_ATTACK);
    TimeAttackMode* round = AddIdleRound();
    Shoot(*Spawn<SlowDuck>(PrefabType::SlowDuck));
    Step();
    EXPECT_TRUE(round->IsPausing());
}

TEST_F(DucksTest, AKillAfterTheHuntsHudAndDogAreGoneIsLoggedNotACrash) {
    engine::Object::DestroyImmediate(popup->GetGameObject());
    Duck* duck = Spawn();
    Shoot(*duck);
    Run(1.2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "No instance of DogGrabDuck, a temporary one is created."));
    EXPECT_FLOAT_EQ(Y(*duck), -4.0f);
}

}  // namespace
}  // namespace hunttest
