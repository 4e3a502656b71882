#include "game/hunt/TimeAttackMode.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"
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
    co_await A_GetReady();
    if (IsDestroyed()) {
        co_return;
    }
    engine::TraceBus::Emit("round_started");
    co_await A_Timer(gameDuration);
}

engine::Task<> TimeAttackMode::A_GetReady() {
    ctsReady.emplace();
    co_await A_CD(
        kGetReadySeconds, [](int count) { UITimeAttack::Instance().UpdateCountdown(count); },
        [this] {
            UITimeAttack::Instance().SetVisualCD(false);
            EndSource(ctsReady);
        },
        ctsReady->Token());
}

engine::Task<> TimeAttackMode::A_CD(int seconds, std::function<void(int)> OnCD,
                                    std::function<void()> OnFinished,
                                    engine::CancellationToken cts) {
    cd = seconds;
    while (cd >= 1) {
        if (OnCD) {
            OnCD(cd);
        }
        if (co_await engine::Delay(1000, cts)) {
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
    ctsTimer.emplace();
    co_await A_CD(
        duration, [](int secondsLeft) { UITimeAttack::Instance().UpdateTimer(secondsLeft); },
        OnTimeOver(), ctsTimer->Token());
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
    engine::Log::Error("TimeAttackMode: no end panel to show the round's totals");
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

void TimeAttackMode::EndSource(std::optional<engine::CancellationTokenSource>& source) {
    if (source) {
        source->Cancel();
        source->Release();
    }
    source.reset();
}
