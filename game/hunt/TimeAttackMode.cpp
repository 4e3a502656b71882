#include "game/hunt/TimeAttackMode.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"
#include "game/hud/IngameUIManger.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/SpawnZone.h"
#include "game/hunt/UIScreenEndGame.h"
#include "game/hunt/UITimeAttack.h"

namespace {

constexpr int kGetReadySeconds = 3;
// Real seconds between time over and the end panel.
constexpr float kEndPanelDelay = 1.5f;

}  // namespace

void TimeAttackMode::OnStart() {
    StartGame();
}

void TimeAttackMode::OnDestroy() {
    EndSource(ctsReady);
    EndSource(ctsTimer);
}

void TimeAttackMode::StartGame() {
    engine::StartTask(RunRound(), this);
}

engine::Task<> TimeAttackMode::RunRound() {
    kills = 0;
    engine::Task<> ready = A_GetReady();
    co_await ready;
    if (IsDestroyed()) {
        co_return;
    }
    EnemySpawner& spawner = EnemySpawner::Instance();
    spawner.SetSpawnZone(engine::FindFirstObjectByType<SpawnZone>());
    engine::StartTask(spawner.A_SpawnOnTimeAttackMode(), &spawner);
    engine::TraceBus::Emit("round_started");
    engine::Task<> clock = A_Timer(gameDuration);
    co_await clock;
}

engine::Task<> TimeAttackMode::A_GetReady() {
    ctsReady = std::make_shared<engine::CancellationTokenSource>();
    // The countdown is made in a statement of its own: GCC 12 destroys temporaries made inside a
    // co_await expression twice, and the callbacks would not survive that.
    std::function<void(int)> show = [](int count) {
        UITimeAttack::Instance().UpdateCountdown(count);
    };
    std::function<void()> done = [this] {
        UITimeAttack::Instance().SetVisualCD(false);
        EndSource(ctsReady);
    };
    engine::Task<> countdown = A_CD(kGetReadySeconds, std::move(show), std::move(done), ctsReady);
    co_await countdown;
}

engine::Task<> TimeAttackMode::A_CD(int seconds, std::function<void(int)> OnCD,
                                    std::function<void()> OnFinished,
                                    std::shared_ptr<engine::CancellationTokenSource> cts) {
    cd = seconds;
    while (cd >= 1) {
        if (OnCD) {
            OnCD(cd);
        }
        if (cts != nullptr && cts->IsReleased()) {
            co_return;
        }
        // A named token: the engine's token does not survive being a coroutine's parameter or a
        // temporary of a co_await expression under GCC 12.
        const engine::CancellationToken token =
            cts != nullptr ? cts->Token() : engine::CancellationToken();
        const bool cancelled = co_await engine::Delay(1000, token);
        if (cancelled) {
            co_return;
        }
        --cd;
        if (cd <= 0 && OnFinished) {
            OnFinished();
        }
    }
}

engine::Task<> TimeAttackMode::A_Timer(int duration) {
    // One clock at a time: a clock started over a running one replaces it.
    EndSource(ctsTimer);
    ctsTimer = std::make_shared<engine::CancellationTokenSource>();
    std::function<void(int)> show = [](int secondsLeft) {
        UITimeAttack::Instance().UpdateTimer(secondsLeft);
    };
    const std::shared_ptr<engine::CancellationTokenSource> mine = ctsTimer;
    engine::Task<> clock = A_CD(duration, std::move(show), OnTimeOver(), mine);
    co_await clock;
    // A clock that ends without reaching time over (started from 0) leaves no source behind; one
    // stopped meanwhile may have been replaced by a newer clock, which is left alone.
    if (ctsTimer == mine) {
        EndSource(ctsTimer);
    }
}

std::function<void()> TimeAttackMode::OnTimeOver() {
    return [this] { TimeOver(); };
}

void TimeAttackMode::TimeOver() {
    DataManager& data = DataManager::Instance();
    data.SetDuckKills(std::max(data.GetDuckKills(), kills));
    engine::TraceBus::Emit("round_over", {{"kills", kills}, {"best", data.GetDuckKills()}});
    // Targeted at the round: a round left before the panel opens shows nothing.
    engine::Tweens::DelayedCall(
        kEndPanelDelay, [this] { ShowEndPanel(); }, this)
        .SetRealTime();
    EndSource(ctsTimer);
}

void TimeAttackMode::ShowEndPanel() {
    UIScreenEndGame* panel = IngameUIManger::Instance().screenEndGame.Get();
    if (panel == nullptr) {
        engine::Log::Error("TimeAttackMode: the HUD has no end panel to show the round's totals",
                           this);
        return;
    }
    panel->Show(kills, money);
}

engine::Task<> TimeAttackMode::A_PauseTimer(float duration) {
    if (isPausing) {
        co_return;
    }
    isPausing = true;
    UITimeAttack::Instance().OnPauseTimer();
    const int kept = cd;
    EndSource(ctsTimer);
    co_await engine::Delay(static_cast<double>(duration));
    if (IsDestroyed()) {
        co_return;
    }
    isPausing = false;
    UITimeAttack::Instance().OnPauseTimerEnd();
    engine::StartTask(A_Timer(kept), this);
}

void TimeAttackMode::UpdateKill(int added) {
    kills += added;
    // The kill still counts in a scene without the counter.
    if (engine::Label* label = tmpKill.Get()) {
        label->SetText(std::to_string(kills));
    }
}

void TimeAttackMode::UpdateMoney(int added) {
    money += added;
}

void TimeAttackMode::EndSource(std::shared_ptr<engine::CancellationTokenSource>& source) {
    if (source) {
        source->Cancel();
        source->Release();
    }
    source.reset();
}
