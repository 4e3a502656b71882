// The health component: what a hit does at once (scaled loss, the damage event and its trace), what
// waits for the component's own step (delayed resets, clamp, the once-per-life death and its
// lives), and listeners that fail, hit again or destroy the object.

#include "kit/scripts/Health.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "kit/scripts/ColliderDamageMultiplier.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Torvane::Scripts::ColliderDamageMultiplier;
using Torvane::Scripts::Health;

// Drives a Health component on a live runtime and checks what happens inside a hit and what waits
// for the next Step(). MakeHealth wires the component's events to the journal, so the journal
// shows which events were raised and in what order. The fixture also listens on the trace bus and
// keeps damage and death traces as text. Most tests follow one path: hit or set the points, look
// at the raw value, step, then look at the clamped value, the death flag and the journal.
class HealthTest : public enginetest::RuntimeTest {
protected:
    HealthTest() {
        // Other trace events are dropped, so a test can compare the whole list exactly. Each entry
        // is the event name, a space and the fields as compact JSON.
        traceId = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "damage" || event == "death") {
                    traces.push_back(std::string(event) + " " + fields.dump());
                }
            });
    }
    // The listener captures this, so it has to leave the bus before the fixture goes; a later
    // event would otherwise write into a destroyed vector.
    ~HealthTest() override { engine::TraceBus::RemoveListener(traceId); }

    // A health on its own object, each event writing its name into the journal.
    Health* MakeHealth(const std::string& name = "Duck", bool hasLives = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The object stays inactive until the lives setting and listeners are in place, so the
        // component becomes active fully configured.
        go->SetActive(false);
        auto* health = go->AddComponent<Health>();
        health->_HasLives = hasLives;
        health->_OnDamage.AddListener([this] { journal.push_back("damage"); });
        health->_OnDeath.AddListener([this] { journal.push_back("death"); });
        // A health with lives raises one of these two events in place of the plain death, so the
        // journal also shows which branch a death took.
        health->_OnDeathWithLives.AddListener([this] { journal.push_back("death-with-lives"); });
        health->_OnDeathWithoutLives.AddListener(
            [this] { journal.push_back("death-without-lives"); });
        go->SetActive(true);
        return health;
    }
    // A collider on a child of the health's object, optionally with a damage factor.
    static engine::Collider* Part(Health* health, const std::string& name, float* factor) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(health->GetTransform());
        auto* collider = go->AddComponent<engine::BoxCollider>();
        // A null factor means no multiplier component at all, which is a different case from a
        // component holding 1 or 0.
        if (factor != nullptr) {
            go->AddComponent<ColliderDamageMultiplier>()->DamageMultiplication = *factor;
        }
        return collider;
    }

    int traceId = 0;
    std::vector<std::string> traces;
};

// Each case starts from 100 points and takes no step, so the expected value is the raw result of
// the hit: 100 - 20 * 2 = 60 for the doubled head, and 100 - 20 * -1 = 120 for the negative
// factor, above the cap of 100.
TEST_F(HealthTest, AHitLowersThePointsByTheLossTimesTheHitCollidersOwnFactor) {
    struct Case {
        const char* what;
        float loss;
        bool withFactor;
        float factor;
        bool factorOnParent;  // on the health's object rather than the hit collider's
        float expected;
    };
    const Case cases[] = {
        {"no collider factor", 20.0f, false, 1.0f, false, 80.0f},
        {"a head doubles", 20.0f, true, 2.0f, false, 60.0f},
        {"a factor of 0 still counts as a hit", 20.0f, true, 0.0f, false, 100.0f},
        {"a negative factor heals, unclamped", 20.0f, true, -1.0f, false, 120.0f},
        {"a parent's factor is not searched", 20.0f, true, 2.0f, true, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one runtime and one journal, so the previous case's entry has to go
        // first.
        journal.clear();
        Health* health = MakeHealth();
        float factor = c.factor;
        engine::Collider* part =
            Part(health, "Head", c.withFactor && !c.factorOnParent ? &factor : nullptr);
        // The hit collider has no multiplier here while its parent has one of 2; the loss stays
        // 20, which shows that the lookup stops at the collider's own object.
        if (c.factorOnParent) {
            health->GetGameObject()
                ->AddComponent<ColliderDamageMultiplier>()
                ->DamageMultiplication = factor;
        }
        health->InflictDamage(c.loss, part);
        EXPECT_FLOAT_EQ(health->HealthCount(), c.expected);
        EXPECT_THAT(journal, ElementsAre("damage")) << "raised once, before the call returns";
    }
}

TEST_F(HealthTest, LossesOfZeroOrLessChangeNothingAndRaiseNothing) {
    Health* health = MakeHealth();
    // NaN compares false with everything, so it must fall on the ignored side too; once
    // subtracted, it would leave the points NaN for good. A negative loss does not heal, unlike a
    // negative collider factor.
    for (float loss : {0.0f, -5.0f, -0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        health->InflictDamage(loss, nullptr);
    }
    EXPECT_FLOAT_EQ(health->HealthCount(), 100.0f);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(traces, IsEmpty());
}

// The hit leaves 100 - 250 = -150, and the step raises that to the floor of -100 before it
// declares the death. The damage trace therefore carries the unclamped -150.
TEST_F(HealthTest, AnOverkillIsClampedAtTheNextStepWhichRaisesOneDeath) {
    Health* health = MakeHealth("Mallard");
    const int id = health->GetGameObject()->GetInstanceID();
    health->InflictDamage(250.0f, nullptr);
    EXPECT_FLOAT_EQ(health->HealthCount(), -150.0f) << "no clamp at the hit";
    EXPECT_FALSE(health->IsDead());
    Step();
    EXPECT_FLOAT_EQ(health->HealthCount(), -100.0f);
    EXPECT_TRUE(health->IsDead());
    // A hit on the dead still raises the damage event; no second death follows.
    health->InflictDamage(10.0f, nullptr);
    // Three steps with the points still below zero give a repeated death the chance to show up.
    Step(3);
    EXPECT_THAT(journal, ElementsAre("damage", "death", "damage"));
    // The id is assigned at run time, so it is read from the object. nlohmann::json sorts its
    // keys, which puts amount and health before id and object.
    const std::string object = "\"id\":" + std::to_string(id) + ",\"object\":\"Mallard\"";
    EXPECT_THAT(traces, ElementsAre("damage {\"amount\":250.0,\"health\":-150.0," + object + "}",
                                    "death {" + object + "}",
                                    "damage {\"amount\":10.0,\"health\":-110.0," + object + "}"));
}

// The step clears the death flag only when it finds points above zero. Going from 0 to 50 and back
// to 0 between two steps is invisible to it, so the flag holds and no second death is raised.
TEST_F(HealthTest, ANewDeathNeedsThePointsAboveZeroAtAStepFirst) {
    Health* health = MakeHealth();
    health->InflictDamage(100.0f, nullptr);
    Step();
    health->SetHealth(50.0f);
    health->InflictDamage(50.0f, nullptr);  // back at 0 before any step saw it alive
    Step();
    EXPECT_THAT(journal, ElementsAre("damage", "death", "damage"));
    health->ResetHealth();
    // This step sees 100 points and drops the flag; without it the next lethal hit would count as
    // part of the same death.
    Step();
    EXPECT_FALSE(health->IsDead());
    health->InflictDamage(100.0f, nullptr);
    Step();
    EXPECT_THAT(journal, ElementsAre("damage", "death", "damage", "damage", "death"));
}

TEST_F(HealthTest, LivesAreConsumedAfterTheDeathWithLivesListenersRan) {
    Health* health = MakeHealth("Player", /*hasLives=*/true);
    // Both start at values the expectations reject, so the test fails if the listener never runs.
    std::int16_t livesSeen = -1;
    bool deadSeen = true;
    health->_OnDeathWithLives.AddListener([&] {
        livesSeen = health->LivesCount();
        deadSeen = health->IsDead();
    });
    // The first death spends the single starting life, from 1 to 0. The reset and its step end
    // that death, so the second lethal hit finds no life left and takes the other branch.
    health->InflictDamage(120.0f, nullptr);
    Step();
    EXPECT_EQ(livesSeen, 1);
    EXPECT_FALSE(deadSeen) << "the death flag follows the event";
    EXPECT_EQ(health->LivesCount(), 0);
    health->ResetHealth();
    Step();
    health->InflictDamage(120.0f, nullptr);
    Step();
    EXPECT_THAT(journal,
                ElementsAre("damage", "death-with-lives", "damage", "death-without-lives"));
}

TEST_F(HealthTest, AdditionsAreCappedAndSettersWaitForTheStepsClamp) {
    Health* health = MakeHealth();
    health->InflictDamage(50.0f, nullptr);
    health->AddHealth(30.0f);
    EXPECT_FLOAT_EQ(health->HealthCount(), 80.0f);
    // 80 + 30 stops at the cap of 100, and the negative addition after it is ignored.
    health->AddHealth(30.0f);
    health->AddHealth(-500.0f);
    EXPECT_FLOAT_EQ(health->HealthCount(), 100.0f);

    health->AddLives(5);
    EXPECT_EQ(health->LivesCount(), 3);
    // 3 + 32767 does not fit in 16 bits, so the sum has to be capped before it is narrowed;
    // wrapped, it would come out negative.
    health->AddLives(std::numeric_limits<std::int16_t>::max());
    EXPECT_EQ(health->LivesCount(), 3) << "capped, not wrapped";
    // 65538 keeps only its low 16 bits, which gives 2. The setters store out-of-range values such
    // as -7 and 1000 as they are, until the step limits lives to 0..3 and points to -100..100.
    health->SetLives(65536 + 2);
    EXPECT_EQ(health->LivesCount(), 2) << "the low 16 bits";
    health->SetLives(-7);
    health->SetHealth(1000.0f);
    EXPECT_EQ(health->LivesCount(), -7);
    EXPECT_FLOAT_EQ(health->HealthCount(), 1000.0f);
    Step();
    EXPECT_EQ(health->LivesCount(), 0);
    EXPECT_FLOAT_EQ(health->HealthCount(), 100.0f);
    health->SetLives(40);
    health->SetHealth(-1000.0f);
    Step();
    EXPECT_EQ(health->LivesCount(), 3);
    EXPECT_FLOAT_EQ(health->HealthCount(), -100.0f);
}

TEST_F(HealthTest, ADelayedResetHappensOnceAndASecondRequestWhilePendingIsIgnored) {
    Health* health = MakeHealth();
    health->InflictDamage(40.0f, nullptr);
    health->ResetHealthWithDelay(2.0f);
    // Sixty steps make one second, so the reset is due around step 120. The checks at steps 114
    // and 126 leave a margin on both sides; had the second request restarted the countdown, the
    // points would still be 60 at step 126.
    Step(60);
    health->ResetHealthWithDelay(2.0f);
    Step(54);
    EXPECT_FLOAT_EQ(health->HealthCount(), 60.0f) << "1.9 s after the first request";
    Step(12);
    EXPECT_FLOAT_EQ(health->HealthCount(), 100.0f) << "2.1 s after the first request";
    health->InflictDamage(40.0f, nullptr);
    // Long enough for a queued second request to fire, had one been kept.
    Step(200);
    EXPECT_FLOAT_EQ(health->HealthCount(), 60.0f) << "the ignored request left nothing behind";

    // A delay of 0 resets at the next step; lives work the same way.
    health->SetLives(3);
    health->ResetHealthWithDelay(0.0f);
    health->ResetLivesWithDelay(0.0f);
    Step();
    EXPECT_FLOAT_EQ(health->HealthCount(), 100.0f);
    EXPECT_EQ(health->LivesCount(), 1);
    EXPECT_FALSE(health->DelayedResetHealthCountDown().HasStarted());
}

TEST_F(HealthTest, TheStepResetsThenAdvancesThenClampsThenTestsForDeath) {
    Health* health = MakeHealth();
    // A reset to 500 exceeds the cap, so reading 100 after one step proves that the clamp ran
    // after the reset.
    health->_StartHealth = 500.0f;
    // A reset pending at 0 runs before the death test: no death for points it restores, and the
    // restored points are clamped in the same step.
    health->SetHealth(-50.0f);
    health->ResetHealthWithDelay(0.0f);
    Step();
    EXPECT_FLOAT_EQ(health->HealthCount(), 100.0f);
    EXPECT_THAT(journal, IsEmpty());

    // A countdown that reaches 0 in a step resets only in the next one, after that step's death.
    health->SetHealth(-50.0f);
    // 0.01 s is shorter than one step of 1/60 s, so the countdown runs out within the first step,
    // after that step's reset check has already passed.
    health->ResetHealthWithDelay(0.01f);
    Step();
    EXPECT_FLOAT_EQ(health->HealthCount(), -50.0f);
    EXPECT_THAT(journal, ElementsAre("death"));
    Step();
    EXPECT_FLOAT_EQ(health->HealthCount(), 100.0f);
    EXPECT_FALSE(health->IsDead());
}

TEST_F(HealthTest, WhileDisabledHitsLandButNothingIsClampedOrDies) {
    Health* health = MakeHealth();
    health->SetEnabled(false);
    // The hit is a direct call and works without the component's step: 100 - 300 = -200 stays
    // below the floor, and the death waits until the component is enabled again.
    health->InflictDamage(300.0f, nullptr);
    Step(5);
    EXPECT_FLOAT_EQ(health->HealthCount(), -200.0f);
    EXPECT_THAT(journal, ElementsAre("damage"));
    health->SetEnabled(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("damage", "death"));
}

TEST_F(HealthTest, ADamageListenersExceptionReachesTheHitterAfterThePointsFell) {
    Health* health = MakeHealth();
    health->_OnDamage.AddListener([] { throw std::runtime_error("duck reaction failed"); });
    // The loss is applied before the event is raised, so the exception leaves 70 points behind and
    // does not undo the hit.
    EXPECT_THROW(health->InflictDamage(30.0f, nullptr), std::runtime_error);
    EXPECT_FLOAT_EQ(health->HealthCount(), 70.0f);
}

TEST_F(HealthTest, AFailingDeathListenerIsLoggedAndTheDeathStillCountsOnce) {
    Health* health = MakeHealth("Player", /*hasLives=*/true);
    health->_OnDeathWithLives.AddListener([] { throw std::runtime_error("death menu failed"); });
    health->InflictDamage(100.0f, nullptr);
    // The flag and the life are settled after the event, so the exception must not skip them;
    // otherwise the second and third steps would raise the death again and log more errors.
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "death menu failed"), 1);
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(health->LivesCount(), 0);
    EXPECT_THAT(journal, ElementsAre("damage", "death-with-lives"));
}

TEST_F(HealthTest, ADamageListenerMayHitAgain) {
    Health* health = MakeHealth();
    int depth = 0;
    health->_OnDamage.AddListener([&] {
        // The inner hit raises the same event, so without the depth check the listener would call
        // itself endlessly. Both losses count: 100 - 20 - 10 = 70.
        if (++depth == 1) {
            health->InflictDamage(10.0f, nullptr);
        }
    });
    health->InflictDamage(20.0f, nullptr);
    EXPECT_FLOAT_EQ(health->HealthCount(), 70.0f);
    EXPECT_THAT(journal, ElementsAre("damage", "damage"));
}

TEST_F(HealthTest, ListenersMayDestroyTheObjectAtOnceOrLater) {
    Health* hit = MakeHealth("Hit");
    engine::Ref<engine::GameObject> hitObject = hit->GetGameObject();
    hit->_OnDamage.AddListener([&] { engine::Object::DestroyImmediate(hitObject.Get()); });
    // Holds the component's memory after its object is destroyed, so the second call through the
    // raw pointer reaches a live C++ object and can throw the missing-reference error.
    const std::shared_ptr<Health> keep = engine::Ref<Health>(hit).Lock();
    hit->InflictDamage(20.0f, nullptr);
    EXPECT_TRUE(hitObject.IsMissing());
    EXPECT_THROW(hit->InflictDamage(20.0f, nullptr), engine::MissingReferenceError)
        << "a destroyed health takes no more hits";
    EXPECT_THAT(journal, ElementsAre("damage"));

    Health* killed = MakeHealth("Killed");
    engine::Ref<engine::GameObject> killedObject = killed->GetGameObject();
    // Here the object disappears in the middle of the component's own step, which must still
    // finish without logging an error.
    killed->_OnDeath.AddListener([&] { engine::Object::DestroyImmediate(killedObject.Get()); });
    killed->InflictDamage(200.0f, nullptr);
    Step();
    EXPECT_TRUE(killedObject.IsMissing());

    // The scene-bound way: a death bound to a delayed destruction.
    Health* timed = MakeHealth("Timed");
    engine::Ref<engine::GameObject> timedObject = timed->GetGameObject();
    timed->_OnDeath.AddListener([timed] { timed->DestroyGameObject(1.0f); });
    timed->InflictDamage(200.0f, nullptr);
    // The delay is one second, or 60 steps after the death: the object is still there at step 55
    // and gone by step 65.
    Step(55);
    EXPECT_FALSE(timedObject.IsMissing());
    Step(10);
    EXPECT_TRUE(timedObject.IsMissing());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace kittest
