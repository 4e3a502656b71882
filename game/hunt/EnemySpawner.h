#pragma once
// EnemySpawner: puts ducks into the hunting field, one spawn loop per hunting mode. So far it holds
// only what leaving a hunt needs: the two loops' cancellation sources and the operations that stop
// the loops.

#include <optional>

#include "engine/tasks/CancellationToken.h"
#include "framework/singletons/MonoSingleton.h"

class EnemySpawner : public MonoSingleton<EnemySpawner> {
public:
    ENGINE_TYPE_NAME("EnemySpawner")

    // Stops the practice loop: its source is cancelled and released, and the field cleared either
    // way. The loop notices at its next frame and ends without spawning again. Nothing else stops.
    void StopSpawnOnPracticeMode();
    // The same for the time-attack loop; the special-duck loop is left to end at its own next
    // check of the mode.
    void StopSpawnTimeAttackMode();

protected:
    // The running loops' sources, each present only while its loop runs. The loops set them;
    // protected so that code standing in for a loop can arm them.
    std::optional<engine::CancellationTokenSource> practiceCTS;
    std::optional<engine::CancellationTokenSource> timeAttackCTS;

private:
    static void Stop(std::optional<engine::CancellationTokenSource>& source);
};
