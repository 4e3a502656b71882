/*
 * Spawns ducks from coroutine loops and runs three timed effects that change how ducks fly, pay or
 * arrive. Normal and special ducks both pass through Spawn and then Handover, which arranges their
 * return to the pool. Effects and spawning meet in three flags: slow and bonus change the pool's
 * existing normal ducks once and again at the end, while the spawn path reads the flags for ducks
 * that come out in between. Each coroutine keeps the spawner's memory alive, so that after
 * OnDestroy has cancelled its wait it can still resume, see the cancellation and leave.
 */
#include "game/hunt/EnemySpawner.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/TraceBus.h"
#include "engine/tasks/Awaiters.h"
#include "framework/pool/PrefabManager.h"
#include "framework/util/FrameworkUtility.h"
#include "game/app/GameManager.h"
#include "game/hud/IngameUIManger.h"
#include "game/hunt/Duck.h"
#include "game/hunt/SpawnZone.h"

namespace {

using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

// Seconds a spawned duck may stay out before the pool takes it back.
constexpr float kDuckTimeOut = 15.0f;
constexpr std::array<PrefabType, 3> kSpecialKinds{PrefabType::SlowDuck, PrefabType::BonusDuck,
                                                  PrefabType::ReplicationDuck};

// A normal gap between ducks: 1000 to 2999 ms.
int RandomNormalGap() {
    return engine::Random::Range(1000, 3000);
}

bool ModeIs(GameMode mode) {
    return GameManager::Instance().CurrentMode() == mode;
}

void EmitEffect(const char* name, bool on) {
    engine::TraceBus::Emit("effect", {{"name", name}, {"on", on}});
}

// Every live object of the pool's normal ducks that carries a Duck, active or not. No pool yet
// (no normal duck ever made) means no ducks.
std::vector<engine::Ref<Duck>> NormalDucksOfPool() {
    PrefabManager& pool = PrefabManager::Instance();
    std::vector<engine::Ref<Duck>> ducks;
    if (pool.CountPooled(PrefabType::Duck) == 0) {
        return ducks;
    }
    for (const engine::Ref<engine::GameObject>& copy : pool.GetPooledObjects(PrefabType::Duck)) {
        // Copies destroyed outside the pool leave an empty reference, which is skipped.
        if (engine::GameObject* object = copy.Get()) {
            if (Duck* duck = object->GetComponent<Duck>()) {
                ducks.emplace_back(duck);
            }
        }
    }
    return ducks;
}

}  // namespace

void EnemySpawner::SetSpawnZone(SpawnZone* newZone) {
    zone = newZone;
}

Duck* EnemySpawner::Spawn(PrefabType kind) {
    // Callers must have checked that `zone` is set; it is dereferenced here without a test.
    const SpawnZone& where = *zone;
    const glm::vec3 centre = where.tf()->GetPosition();
    // Offsets are centred on the zone: a rangeX of 10 gives x from -5 to 5 around its centre.
    const float r1 = engine::Random::Range(-where.rangeX / 2.0f, where.rangeX / 2.0f);
    const float r2 = engine::Random::Range(-where.rangeZ / 2.0f, where.rangeZ / 2.0f);
    PrefabManager& pool = PrefabManager::Instance();
    engine::GameObject* object =
        pool.Spawn(kind, GetTransform(), glm::vec3(centre.x + r1, -1.0f, centre.z + r2),
                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Duck* duck = object->GetComponent<Duck>();
    if (duck == nullptr) {
        // The copy goes back before the throw, or it would stay in the field with nobody to
        // recycle it.
        pool.Recycle(object);
        throw engine::NullReferenceError("EnemySpawner-the " + ToString(kind) +
                                         " copy has no Duck component");
    }
    // Must follow the pool's spawn: enabling the duck resets it to full speed, which would undo an
    // earlier slowdown and also keeps this one from compounding.
    if (isSlowingDuck) {
        duck->Slow(slowPercentage);
    }
    return duck;
}

Duck* EnemySpawner::SpawnNormalDuck() {
    if (!zone) {
        return nullptr;
    }
    Duck* duck = Spawn(PrefabType::Duck);
    // A copy keeps its multiple across reuses; a bonus of an earlier round must not carry over.
    duck->SetBonus(isBonusing ? bonusMultiple : 1);
    Handover(*duck, PrefabType::Duck);
    return duck;
}

void EnemySpawner::Handover(Duck& duck, PrefabType kind) {
    engine::GameObject* object = duck.GetGameObject();
    PrefabManager::Instance().Recycle(object, kDuckTimeOut);
    engine::TraceBus::Emit("duck_spawned",
                           {{"id", object->GetInstanceID()}, {"kind", ToString(kind)}});
}

// Tokens are named locals: GCC 12 may destroy a temporary made inside a co_await expression twice,
// and a token's shared state does not survive that.

engine::Task<> EnemySpawner::A_SpawnOnPracticeMode() {
    // Lives in the coroutine's frame until the loop ends, because members are read again after
    // waits in which the spawner may be destroyed.
    const auto keep = KeepAlive();
    // A second start replaces the running loop rather than doubling the ducks.
    Stop(practiceCTS);
    practiceCTS.emplace();
    // The loop keeps its own token, since a restart replaces `practiceCTS` during the wait. Asking
    // the member again would reach the new loop's source, and the old loop would carry on.
    const engine::CancellationToken token = practiceCTS->Token();
    while (ModeIs(GameMode::PRACTICE)) {
        SpawnNormalDuck();
        // True means the wait was cancelled. A mode change alone does not wake the loop; it is
        // noticed when the current gap runs out.
        if (co_await engine::Delay(RandomNormalGap(), token)) {
            co_return;
        }
    }
}

void EnemySpawner::StopSpawnOnPracticeMode() {
    Stop(practiceCTS);
}

engine::Task<> EnemySpawner::A_SpawnOnTimeAttackMode() {
    const auto keep = KeepAlive();
    // This loop is not tied to `timeAttackCTS`; it ends through the mode, the zone, a newer run or
    // the spawner's lifetime.
    engine::StartTask(A_SpawnSpecialDucks(), this);
    Stop(timeAttackCTS);
    timeAttackCTS.emplace();
    const engine::CancellationToken token = timeAttackCTS->Token();
    while (ModeIs(GameMode::TIME_ATTACK)) {
        SpawnNormalDuck();
        if (co_await engine::Delay(GetRandomIntervalNormalDuck(), token)) {
            co_return;
        }
    }
}

void EnemySpawner::StopSpawnTimeAttackMode() {
    Stop(timeAttackCTS);
}

int EnemySpawner::GetRandomIntervalNormalDuck() const {
    // Read when a gap begins, so an effect that starts midway leaves that gap as it is: a drawn
    // 2500 ms runs out first, and the 750 ms gaps follow.
    return isReplicating ? replicationValue : RandomNormalGap();
}

engine::Task<> EnemySpawner::A_SpawnSpecialDucks() {
    const auto keep = KeepAlive();
    const engine::CancellationToken ended = lifetime.Token();
    // A newer start raises the counter, so an older loop that wakes with run 1 while the counter
    // is 2 ends before it spawns.
    const int run = ++specialLoopRun;
    while (run == specialLoopRun && ModeIs(GameMode::TIME_ATTACK) && zone) {
        const PrefabType kind = FrameworkUtility::PickRandom(kSpecialKinds);
        // No bonus multiple is ever given to a special duck.
        Handover(*Spawn(kind), kind);
        // A double is taken as seconds, while the integer gaps of the normal loops are
        // milliseconds.
        if (co_await engine::Delay(static_cast<double>(engine::Random::Range(10.0f, 20.0f)),
                                   ended)) {
            co_return;
        }
    }
}

engine::Task<> EnemySpawner::A_Slow() {
    if (isSlowingDuck) {
        co_return;
    }
    const auto keep = KeepAlive();
    // Set before the wait, so a second slow duck shot meanwhile returns at the check above and
    // ducks spawned meanwhile come out slowed.
    isSlowingDuck = true;
    EmitEffect("slow", true);
    IngameUIManger::Instance().SetFreeze(true);
    // Ducks resting in the pool are slowed too, without lasting effect: a speed of 4 drops to 2,
    // returns to 4 when the duck is enabled, and Spawn then halves it once.
    for (const engine::Ref<Duck>& duck : NormalDucksOfPool()) {
        duck->Slow(slowPercentage);
    }
    const engine::CancellationToken ended = lifetime.Token();
    if (co_await engine::Delay(static_cast<double>(slowDuration), ended)) {
        // Nothing is left to undo here: OnDestroy has already cleared the flag and traced the end,
        // and the banner may belong to the next round.
        co_return;
    }
    isSlowingDuck = false;
    EmitEffect("slow", false);
    IngameUIManger::Instance().SetFreeze(false);
    // Taken again: the pool may have added ducks meanwhile.
    for (const engine::Ref<Duck>& duck : NormalDucksOfPool()) {
        duck->ResumeSpeed();
    }
}

engine::Task<> EnemySpawner::A_Bonus() {
    if (isBonusing) {
        co_return;
    }
    const auto keep = KeepAlive();
    isBonusing = true;
    EmitEffect("bonus", true);
    IngameUIManger::Instance().SetBonus(true);
    // Covers ducks already flying; those spawned later get their multiple in SpawnNormalDuck. A
    // draw of 7 coins then pays 14 at a multiple of 2.
    for (const engine::Ref<Duck>& duck : NormalDucksOfPool()) {
        duck->SetBonus(bonusMultiple);
    }
    const engine::CancellationToken ended = lifetime.Token();
    if (co_await engine::Delay(static_cast<double>(bonusDuration), ended)) {
        co_return;
    }
    isBonusing = false;
    EmitEffect("bonus", false);
    IngameUIManger::Instance().SetBonus(false);
    // Ducks still in flight go back to 1, so the multiple that counts is the one at the moment of
    // the hit, not at the spawn.
    for (const engine::Ref<Duck>& duck : NormalDucksOfPool()) {
        duck->SetBonus(1);
    }
}

engine::Task<> EnemySpawner::A_Replication() {
    if (isReplicating) {
        co_return;
    }
    const auto keep = KeepAlive();
    // The flag is the whole effect: GetRandomIntervalNormalDuck reads it, and the practice loop,
    // which draws its own gaps, is unaffected.
    isReplicating = true;
    EmitEffect("replication", true);
    IngameUIManger::Instance().SetFrenzy(true);
    const engine::CancellationToken ended = lifetime.Token();
    if (co_await engine::Delay(static_cast<double>(replicationDuration), ended)) {
        co_return;
    }
    isReplicating = false;
    EmitEffect("replication", false);
    IngameUIManger::Instance().SetFrenzy(false);
}

void EnemySpawner::OnDestroy() {
    StopSpawnOnPracticeMode();
    StopSpawnTimeAttackMode();
    lifetime.Cancel();
    // The effects end here, with their spawner, whatever time they had left.
    const std::pair<bool*, const char*> effects[] = {
        {&isSlowingDuck, "slow"}, {&isBonusing, "bonus"}, {&isReplicating, "replication"}};
    // The cancelled effects return without reporting, so the flags are cleared and the ends traced
    // here; an effect that is not running is skipped and gets no stray "off".
    for (const auto& [on, name] : effects) {
        if (*on) {
            *on = false;
            EmitEffect(name, false);
        }
    }
}

std::shared_ptr<engine::Object> EnemySpawner::KeepAlive() {
    // Needs a shared_ptr that already owns the spawner, so it cannot be used during construction.
    return shared_from_this();
}

void EnemySpawner::Stop(std::optional<engine::CancellationTokenSource>& source) {
    if (source) {
        // Cancelled before it is released, so that a loop waiting on the token wakes and ends. An
        // empty source is left as it is, which allows repeated stops.
        source->Cancel();
        source->Release();
    }
    source.reset();
}
