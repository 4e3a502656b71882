#pragma once
// EnemySpawner: puts ducks into the hunting field, one spawn loop per hunting mode (practice; time
// attack with its companion special-duck loop), and runs the three effects that a shot special
// duck starts: slow (ducks fly at slowPercentage of their speed), bonus (normal ducks pay
// bonusMultiple times) and replication (normal ducks every replicationValue ms in a time-attack
// round). Each effect shows its HUD banner while it runs.
//
// Ducks are spawned under the spawner's own transform, so the spawner belongs in a hunt scene.
// The loops and effects live with their spawner: when it is destroyed every loop and effect ends
// (the effects are announced off at that moment) and their remaining steps are skipped, so they
// never touch the HUD or the pool's ducks again (those would be the next round's). Starting a
// loop that already runs replaces it, so a round runs one normal and one special-duck loop.
//
// Trace: "duck_spawned" {id, kind} for every duck spawned; "effect" {name: "slow" | "bonus" |
// "replication", on} when an effect starts and when it ends.
//
// Every wait is in scaled time: a pause (time scale 0) freezes spawning and the effects' clocks.
// Main thread only.

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/pool/PrefabType.h"
#include "framework/singletons/MonoSingleton.h"

class Duck;
class SpawnZone;

class EnemySpawner : public MonoSingleton<EnemySpawner> {
public:
    ENGINE_TYPE_NAME("EnemySpawner")

    // Template data.
    // Factor on a duck's path and animation speed while the slow effect runs.
    float slowPercentage = 0.5f;
    // Seconds (scaled) the slow effect lasts.
    float slowDuration = 15.0f;
    // Coin multiplier of normal ducks while the bonus effect runs.
    int bonusMultiple = 2;
    // Seconds (scaled) the bonus effect lasts.
    float bonusDuration = 15.0f;
    // Milliseconds between normal ducks of a time-attack round while replication runs.
    int replicationValue = 750;
    // Seconds (scaled) the replication effect lasts.
    float replicationDuration = 15.0f;

    // Where ducks start from now on; null (or a zone that is later destroyed) means nowhere.
    void SetSpawnZone(SpawnZone* zone);

    // One normal duck (pool kind Duck) at a random point of the zone, slowed and given the bonus
    // multiple while those effects run (else multiple 1), recycled by the pool after 15 s unless
    // it leaves sooner. nullptr when there is no zone. Raises the pool's errors (a kind that may
    // not grow), and NullReferenceError when the kind's copy has no Duck component.
    Duck* SpawnNormalDuck();

    // The practice loop: while the mode is PRACTICE, a normal duck at once and then after each
    // random 1000..2999 ms. Start it without waiting (StartTask); StopSpawnOnPracticeMode ends it.
    engine::Task<> A_SpawnOnPracticeMode();
    // Stops the practice loop: its source is cancelled and released, and the field cleared either
    // way. The loop notices at its next frame and ends without spawning again. Nothing else stops.
    void StopSpawnOnPracticeMode();

    // The time-attack loop: starts the special-duck loop, then while the mode is TIME_ATTACK a
    // normal duck at once and then after each GetRandomIntervalNormalDuck() ms. Start it without
    // waiting; StopSpawnTimeAttackMode ends it.
    engine::Task<> A_SpawnOnTimeAttackMode();
    // The same for the time-attack loop; the special-duck loop is left to end at its own next
    // check of the mode.
    void StopSpawnTimeAttackMode();

    // Milliseconds until the next normal duck of a time-attack round: replicationValue while
    // replication runs, else a random 1000..2999.
    int GetRandomIntervalNormalDuck() const;

    // While the mode is TIME_ATTACK and a zone is set: one special duck (slow, bonus or
    // replication, equally likely) at a random point of the zone, slowed while the slow effect
    // runs but never given a bonus, recycled after 15 s; then a random 10..20 s wait. Takes no
    // cancellation: it ends at its first check after the mode changed or the zone went.
    engine::Task<> A_SpawnSpecialDucks();

    // The three effects, started without waiting by the special ducks when shot. A start while
    // the same effect runs does nothing (it neither extends nor restarts it). Slow: every normal
    // duck of the pool slowed, and restored at the end; bonus: every normal duck of the pool given
    // bonusMultiple, and 1 at the end; replication: only the flag that shortens the gaps.
    engine::Task<> A_Slow();
    engine::Task<> A_Bonus();
    engine::Task<> A_Replication();

protected:
    // Ends every loop and effect of this spawner (see the class comment).
    void OnDestroy() override;

    // The running loops' sources, each present only while its loop runs. The loops set them;
    // protected so that code standing in for a loop can arm them.
    std::optional<engine::CancellationTokenSource> practiceCTS;
    std::optional<engine::CancellationTokenSource> timeAttackCTS;

private:
    using PrefabType = Vorn::Prefab::API::PrefabType;

    static void Stop(std::optional<engine::CancellationTokenSource>& source);
    // Holds this spawner's memory for a running loop or effect, whoever started it.
    std::shared_ptr<engine::Object> KeepAlive();
    // A duck of the kind at a random point of the zone, slowed while the slow effect runs.
    Duck* Spawn(PrefabType kind);
    // The 15 s time-out and the spawn's trace.
    void Handover(Duck& duck, PrefabType kind);

    engine::Ref<SpawnZone> zone;
    bool isSlowingDuck = false;
    bool isBonusing = false;
    bool isReplicating = false;
    // Cancelled when the spawner is destroyed: wakes the special-duck loop and the effects so
    // that they end with it.
    engine::CancellationTokenSource lifetime;
    // Counts the special-duck loops started; only the latest one goes on.
    int specialLoopRun = 0;
};
