#pragma once
// TimeAttackMode: runs one timed hunt. A 3-2-1 get-ready count, then the spawner's time-attack
// loop and a round clock of gameDuration seconds; every duck shot meanwhile counts as a kill and
// adds its coins to the round's takings. A shot slow duck stops the clock for a while. At time over
// the best kill count is raised and, 1.5 s of real time later, the HUD's end panel shows the
// round's totals. It lives in "TimeAttackScene"; its totals go with it.
//
// The countdowns and the clock stop run in scaled time (the HUD's pause freezes them); the end
// panel's delay runs in real time. The round's continuations end with this component: once it is
// destroyed (the player left the hunt) a clock stop that is still under way and a pending end
// panel do nothing more. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Label.h"

class TimeAttackMode : public engine::Component {
public:
    ENGINE_TYPE_NAME("TimeAttackMode")

    // Length of the round clock, in seconds.
    int gameDuration = 60;
    // The round's kill counter.
    engine::Ref<engine::Label> tmpKill;

    // Runs the round: kills to 0, the get-ready count, the spawner's zone (the first active
    // SpawnZone) and its time-attack loop started without waiting, then the round clock. Started
    // without waiting by the component's start.
    void StartGame();
    // The get-ready count: 3, 2, 1 on the HUD, one second of scaled time each; ends (the count's
    // label hidden) one second after the 1.
    engine::Task<> A_GetReady();
    // The shared countdown: OnCD(seconds), OnCD(seconds - 1), ..., OnCD(1), each followed by a
    // 1000 ms wait in scaled time, then OnFinished. A cancellation of `cts` (its token is taken
    // at each wait; a released source counts as cancelled) ends it at once and silently: no
    // further call, no OnFinished. 0 or fewer seconds end it at once calling neither. Either
    // callback and the source may be empty. The current count is kept in the round's `cd`.
    engine::Task<> A_CD(int seconds, std::function<void(int)> OnCD,
                        std::function<void()> OnFinished,
                        std::shared_ptr<engine::CancellationTokenSource> cts);
    // The round clock: a new clock source, then A_CD of `duration` seconds showing each second on
    // the HUD and ending in the time-over action.
    engine::Task<> A_Timer(int duration);
    // The time-over action: the record's best kill count raised to this round's kills (in
    // memory), the end panel shown with the totals of that moment 1.5 s of real time later, and
    // the clock's source cancelled and cleared.
    std::function<void()> OnTimeOver();
    // Stops the clock for `duration` seconds of scaled time, with the stopped-clock icon and frost
    // overlay on the HUD, then restarts it from the count it showed (that second counts again in
    // full). A stop while the clock is stopped changes nothing. Called with 10 by a shot slow duck,
    // without waiting.
    engine::Task<> A_PauseTimer(float duration);
    // kills += added; the kill counter, if the scene has one, shows the new count. Called with 1
    // per duck shot.
    void UpdateKill(int added);
    // money += added (coins of this round). Called with each shot duck's payout.
    void UpdateMoney(int added);

    // The round's totals so far.
    int Kills() const { return kills; }
    int Money() const { return money; }
    // The current count of the running countdown (the get-ready count, then the clock).
    int CurrentCount() const { return cd; }
    // Whether a slow duck has the clock stopped.
    bool IsPausing() const { return isPausing; }
    // Whether a round clock is running (its source present).
    bool HasClock() const { return ctsTimer != nullptr; }

protected:
    void OnStart() override;
    // Ends the round's countdowns with it: they stop silently at the next frame.
    void OnDestroy() override;

private:
    int kills = 0;
    int money = 0;
    int cd = 0;
    // Shared with the countdown that waits on it, which may outlive the field.
    std::shared_ptr<engine::CancellationTokenSource> ctsReady;
    std::shared_ptr<engine::CancellationTokenSource> ctsTimer;
    bool isPausing = false;

    // Cancels, releases and clears a countdown's source; nothing when it is absent.
    static void EndSource(std::shared_ptr<engine::CancellationTokenSource>& source);
    // The round's steps, as StartGame describes them.
    engine::Task<> RunRound();
    // The time-over action's steps.
    void TimeOver();
    // Shows the HUD's end panel with the round's totals; logs when the HUD has none.
    void ShowEndPanel();
};
