// The time-attack round: the get-ready count and the clock through time, the shared countdown's
// calls, the clock stop by slow ducks, time over with the best record and the end panel, the
// HUD's pause, and a round left while its continuations are pending.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/tasks/Task.h"
#include "game/hunt/EnemySpawner.h"
#include "tests/game/hunt/TimeAttackFixture.h"

namespace hunttest {
namespace {

// Drops the times so a sequence of texts can be compared in one go. Follow notes a text only when
// it changes, so neighbouring entries always differ.
std::vector<std::string> Texts(const std::vector<Shown>& shown) {
    std::vector<std::string> texts;
    for (const Shown& s : shown) {
        texts.push_back(s.text);
    }
    return texts;
}

// The clock's texts from `from` seconds down to `to`, as it writes them.
std::vector<std::string> ClockTexts(int from, int to) {
    std::vector<std::string> texts;
    // Both ends are included: 60 down to 1 gives 60 texts. A `from` below `to` gives none.
    for (int s = from; s >= to; --s) {
        texts.push_back(UITimeAttack::FormatClock(s));
    }
    return texts;
}

class TimeAttackModeTest : public TimeAttackTest {
protected:
    // Reads the announced clock texts from the trace record, not from the label. A text written
    // twice running appears twice here, while Follow would note it once.
    std::vector<std::string> ClockHeard() const {
        std::vector<std::string> texts;
        for (const auto& a : Heard("round_clock")) {
            texts.push_back(a.fields.at("text"));
        }
        return texts;
    }
};

TEST_F(TimeAttackModeTest, GetReadyCountsThreeTwoOneThenTheClockRunsDownToOneAndTheRoundEnds) {
    // The component starts on the next step, so the 3.5 s followed below hold the three-second
    // count and the first half second of the round.
    AddRound(60);
    const std::vector<Shown> ready = Follow(*ui->tmpCountdown, 3.5);
    ASSERT_EQ(Texts(ready), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_NEAR(ready[1].time - ready[0].time, 1.0, 0.02);
    EXPECT_NEAR(ready[2].time - ready[1].time, 1.0, 0.02);
    // The round starts a second after the 1, with the count hidden.
    EXPECT_FALSE(Active(ui->tmpCountdown.Get()));
    ASSERT_EQ(Heard("round_started").size(), 1u);
    EXPECT_NEAR(Heard("round_started")[0].time - ready[2].time, 1.0, 0.02);
    EXPECT_TRUE(Active(ui->tmpTimer.Get()));

    // 01:00 down to 00:01, white until 00:04, yellow from 00:03 on, never 00:00.
    std::vector<Shown> clock = {{Now(), ui->tmpTimer->GetText()}};
    // Both start at zero, which matches neither expected colour, so a text that never appears
    // fails the colour checks.
    glm::vec4 colorAtFour{}, colorAtThree{};
    // 3600 frames are 60 s. The loop begins half a second into the round, so it ends about half a
    // second after time over. The opening 01:00 was already on the label, which is why the list is
    // seeded with the current text.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Step();
        const std::string& text = ui->tmpTimer->GetText();
        if (text != clock.back().text) {
            clock.push_back({Now(), text});
            if (text == "00:04")
                colorAtFour = ui->tmpTimer->GetColor();
            if (text == "00:03")
                colorAtThree = ui->tmpTimer->GetColor();
        }
    }
    EXPECT_EQ(Texts(clock), ClockTexts(60, 1));
    // The label and the trace are checked separately: one shows what the player sees, the other
    // each write of the clock.
    EXPECT_EQ(ClockHeard(), ClockTexts(60, 1));
    EXPECT_EQ(colorAtFour, glm::vec4(1.0f));
    EXPECT_EQ(colorAtThree, glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(ui->tmpTimer->GetText(), "00:01");

    ASSERT_EQ(Heard("round_over").size(), 1u);
    const double over = Heard("round_over")[0].time;
    // The last text stands for its full second before the round ends, so 00:01 is what stays on
    // the label.
    EXPECT_NEAR(over - clock.back().time, 1.0, 0.02);
    EXPECT_FALSE(round->HasClock());

    // The end panel fades in 1.5 s after time over, over 0.5 s.
    Run(over + 1.4 - Now());
    // The waits are measured from time over: at 1.4 s the panel is still closed, at 1.6 s it takes
    // clicks but is only 0.1 s into its fade, and at 2.1 s the fade is done.
    EXPECT_FALSE(panel->cvg->blocksRaycasts);
    Run(0.2);
    EXPECT_TRUE(panel->cvg->blocksRaycasts);
    EXPECT_LT(panel->cvg->GetAlpha(), 1.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(panel->cvg->GetAlpha(), 1.0f);
    EXPECT_EQ(ui->tmpTimer->GetText(), "00:01");
}

// Awaits one shared countdown and notes what it called and that it ended.
engine::Task<> AwaitCountdown(TimeAttackMode* mode, int seconds, std::vector<int>* counts,
                              int* finished, bool* ended,
                              std::shared_ptr<engine::CancellationTokenSource> cts) {
    // Callbacks and task made outside the co_await: GCC 12 destroys its temporaries twice.
    std::function<void(int)> onCD = [counts](int n) { counts->push_back(n); };
    // The results are written through pointers into the caller's variables, which must stay alive
    // for as long as the task can run.
    std::function<void()> onFinished = [finished] { ++*finished; };
    engine::Task<> countdown = mode->A_CD(seconds, std::move(onCD), std::move(onFinished), cts);
    // The flag below is set only if this await returns normally. The cancelled case relies on that
    // too: cancelling ends the countdown without calling onFinished, yet control still comes back
    // here.
    co_await countdown;
    *ended = true;
}

TEST_F(TimeAttackModeTest, SharedCountdownCallsEachCountThenFinishesOrEndsSilently) {
    struct Case {
        const char* name;
        int seconds;
        double cancelAt;  // seconds after the start; below 0: never cancelled
        std::vector<int> counts;
        int finished;
        double endsAt;  // seconds after the start
    };
    // A count of zero or less ends at once and does not call onFinished. Cancelling at 1.5 s falls
    // within the second of the 2, so 3 and 2 have been called and 1 never is.
    const Case cases[] = {
        {"three", 3, -1.0, {3, 2, 1}, 1, 3.0},
        {"zero", 0, -1.0, {}, 0, 0.0},
        {"negative", -2, -1.0, {}, 0, 0.0},
        {"cancelled in the second", 3, 1.5, {3, 2}, 0, 1.5},
    };
    AddRound(5)->SetEnabled(false);  // only the countdowns under test run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> counts;
        int finished = 0;
        bool ended = false;
        auto cts = std::make_shared<engine::CancellationTokenSource>();
        const double start = Now();
        engine::StartTask(AwaitCountdown(round, c.seconds, &counts, &finished, &ended, cts), round);
        // The longest case lasts 3 s, so the 5 s limit only keeps a countdown that never ends from
        // hanging the test.
        while (!ended && Now() - start < 5.0) {
            // The small margin absorbs rounding in the summed frame times, so the cancel is not
            // pushed back a frame.
            if (c.cancelAt >= 0.0 && Now() - start >= c.cancelAt - 1e-9) {
                cts->Cancel();
            }
            Step();
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(finished, c.finished);
        // The tolerance is three frames of 1/60 s.
        EXPECT_NEAR(Now() - start, c.endsAt, 0.05);
    }
}

TEST_F(TimeAttackModeTest, SlowDuckStopsTheClockWithFrostForTenSecondsThenItCountsOnFromTheStop) {
    AddRound(30);
    Run(3.0 + 5.0 + 0.5);  // the get-ready count, then half way through 00:25
    ASSERT_EQ(ui->tmpTimer->GetText(), "00:25");
    ShootSlowDuck();
    // No step has run since the shot: the task does its work up to its first wait as it is
    // started, so the stop and its widgets show at once.
    EXPECT_TRUE(round->IsPausing());
    EXPECT_FALSE(Active(ui->imgClock.Get()));
    EXPECT_TRUE(Active(ui->imgPauseClock.Get()));
    EXPECT_TRUE(Active(ui->imgFreezeScreen.Get()));
    EXPECT_FALSE(round->HasClock());

    // The label alone could not reveal a rewrite of 00:25 during the stop, so the announcements
    // are counted as well.
    const std::size_t heardBefore = ClockHeard().size();
    const std::vector<Shown> stopped = Follow(*ui->tmpTimer, 9.9);
    EXPECT_EQ(Texts(stopped), (std::vector<std::string>{"00:25"}));
    EXPECT_EQ(ClockHeard().size(), heardBefore);
    EXPECT_TRUE(Active(ui->imgFreezeScreen.Get()));

    Run(0.2);
    EXPECT_FALSE(round->IsPausing());
    EXPECT_TRUE(Active(ui->imgClock.Get()));
    EXPECT_FALSE(Active(ui->imgPauseClock.Get()));
    EXPECT_FALSE(Active(ui->imgFreezeScreen.Get()));
    // On resuming, the clock announces the interrupted second again, which adds one event with the
    // same text as before.
    EXPECT_EQ(ClockHeard().size(), heardBefore + 1);
    EXPECT_EQ(ClockHeard().back(), "00:25");

    // The second under way at the stop counts again in full: time over comes 10.5 s late.
    Run(30.0);
    ASSERT_EQ(Heard("round_over").size(), 1u);
    // The clock stops at 8.5 s and resumes at 18.5 s with 25 full seconds to go, so time over
    // comes at 43.5 s: the 10 s stop plus the half second that is counted twice.
    EXPECT_NEAR(Heard("round_over")[0].time, 3.0 + 30.0 + 10.5, 0.05);
    // 00:25 belongs to both ranges because it is announced before and after the stop, giving 6 +
    // 25 = 31 texts.
    std::vector<std::string> expected = ClockTexts(30, 25);
    const std::vector<std::string> rest = ClockTexts(25, 1);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(ClockHeard(), expected);
}

TEST_F(TimeAttackModeTest, SlowDuckDuringAStopChangesNothingAndOneAfterItStopsTheClockAgain) {
    AddRound(30);
    Run(3.0 + 5.0);
    ShootSlowDuck();
    Run(4.0);
    ShootSlowDuck();  // 4 s into the stop
    Run(5.9);
    // 9.9 s after the first shot. Had the second shot restarted the stop, it would last until 14 s
    // and the check after the next 0.2 s would fail.
    EXPECT_TRUE(round->IsPausing());
    Run(0.2);  // 10 s after the first: the stop ends on its own schedule
    EXPECT_FALSE(round->IsPausing());
    EXPECT_TRUE(round->HasClock());

    Run(2.0);
    // Taken from the label as it stands, since the check is only that the text does not move
    // during the new stop.
    const std::string shown = ui->tmpTimer->GetText();
    ShootSlowDuck();  // 2 s after the stop ended
    EXPECT_TRUE(round->IsPausing());
    EXPECT_TRUE(Active(ui->imgFreezeScreen.Get()));
    Run(9.9);
    EXPECT_EQ(ui->tmpTimer->GetText(), shown);
    Run(0.2);
    EXPECT_FALSE(Active(ui->imgFreezeScreen.Get()));
    EXPECT_TRUE(round->HasClock());
}

TEST_F(TimeAttackModeTest, TimeOverKeepsTheBetterOfTheBestAndTheRoundsKills) {
    struct Case {
        int best;
        int roundKills;
        int kept;
    };
    for (const Case& c : {Case{12, 9, 12}, Case{12, 15, 15}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.best) + " vs " + std::to_string(c.roundKills));
        // The record is shared by the cases, so it is emptied for the count of round_over below to
        // cover this round alone.
        heard.clear();
        data->SetDuckKills(c.best);
        AddRound(2);
        // Half a second into the two-second round, so the kills land before time over at 5 s. The
        // later 2 s run passes time over but stops before the panel opens at 6.5 s.
        Run(3.5);
        for (int i = 0; i < c.roundKills; ++i) {
            round->UpdateKill(1);
        }
        if (c.roundKills > 0) {
            EXPECT_EQ(round->tmpKill->GetText(), std::to_string(c.roundKills));
        }
        Run(2.0);
        EXPECT_EQ(data->GetDuckKills(), c.kept);
        ASSERT_EQ(Heard("round_over").size(), 1u);
        // `kills` is the round's own total even when it loses to the record: a best of 12 against
        // 9 kills gives kills 9 and best 12.
        EXPECT_EQ(Heard("round_over")[0].fields,
                  (nlohmann::json{{"kills", c.roundKills}, {"best", c.kept}}));
        // The old round is removed before the next case adds its own, so two rounds never run side
        // by side.
        engine::Object::Destroy(round->GetGameObject());
        Step();
    }
}

TEST_F(TimeAttackModeTest, EndPanelShowsTheTotalsAsTheyAreWhenItOpens) {
    AddRound(1);
    Run(3.0 + 1.0 + 0.1);
    ASSERT_EQ(Heard("round_over").size(), 1u);
    // Ducks keep coming after time over and still count, on the panel too.
    round->UpdateKill(1);
    round->UpdateMoney(20);
    round->UpdateKill(1);
    round->UpdateMoney(40);
    EXPECT_EQ(data->GetDuckKills(), 0);  // the best was taken at time over
    // Time over came at 4 s and the clock now reaches 5.6 s, just past the opening at 5.5 s. The
    // panel shows both late kills and 20 + 40 coins.
    Run(1.5);
    EXPECT_EQ(panel->tmpDuckKills->GetText(), "2");
    EXPECT_EQ(panel->tmpCoin->GetText(), "60");
    // The panel's texts are set as it opens, so a later kill reaches the round's own label but not
    // the panel.
    round->UpdateKill(1);
    EXPECT_EQ(round->tmpKill->GetText(), "3");
    EXPECT_EQ(panel->tmpDuckKills->GetText(), "2");
}

TEST_F(TimeAttackModeTest, PauseFreezesTheCountsButNotTheEndPanelsDelay) {
    AddRound(5);
    Run(1.5);
    // Scaled time stands still while steps still advance real time, which Follow and Run measure.
    // The 2 therefore stays up for all 5 s.
    engine::Time::SetTimeScale(0.0f);
    const std::vector<Shown> paused = Follow(*ui->tmpCountdown, 5.0);
    EXPECT_EQ(Texts(paused), (std::vector<std::string>{"2"}));
    engine::Time::SetTimeScale(1.0f);
    Run(2.0);  // the count ends and the clock starts
    ASSERT_EQ(Heard("round_started").size(), 1u);
    const std::string shown = ui->tmpTimer->GetText();
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Texts(Follow(*ui->tmpTimer, 5.0)), (std::vector<std::string>{shown}));
    engine::Time::SetTimeScale(1.0f);

    Run(5.0);
    ASSERT_EQ(Heard("round_over").size(), 1u);
    const double over = Heard("round_over")[0].time;
    engine::Time::SetTimeScale(0.0f);  // paused between time over and the panel
    // The panel's delay and fade run on real time, so with the scale at zero it still opens 1.5 s
    // after time over and is fully shown by 2.15 s.
    Run(over + 1.45 - Now());
    EXPECT_FALSE(panel->cvg->blocksRaycasts);
    Run(0.1);
    EXPECT_TRUE(panel->cvg->blocksRaycasts);
    Run(0.6);
    EXPECT_FLOAT_EQ(panel->cvg->GetAlpha(), 1.0f);
}

TEST_F(TimeAttackModeTest, SlowDuckAfterTimeOverShowsTheStopButEndsNoSecondRound) {
    AddRound(2);
    Run(3.0 + 2.0 + 0.2);
    ASSERT_EQ(Heard("round_over").size(), 1u);
    const std::size_t heardClock = ClockHeard().size();
    ShootSlowDuck();
    EXPECT_TRUE(Active(ui->imgFreezeScreen.Get()));
    Run(10.2);
    EXPECT_FALSE(Active(ui->imgFreezeScreen.Get()));
    EXPECT_TRUE(Active(ui->imgClock.Get()));
    // Longer than the whole two-second round, so a clock wrongly restarted by the end of the stop
    // would have announced texts and ended the round again by now.
    Run(3.0);
    EXPECT_EQ(Heard("round_over").size(), 1u);
    EXPECT_EQ(ClockHeard().size(), heardClock);
    EXPECT_EQ(ui->tmpTimer->GetText(), "00:01");
    EXPECT_EQ(round->CurrentCount(), 0);
    EXPECT_FALSE(round->HasClock());
}

TEST_F(TimeAttackModeTest, LeavingTheRoundEndsItsClockItsStopAndItsPendingPanel) {
    struct Case {
        const char* name;
        int duration;
        double leaveAt;  // seconds after the round starts
        bool stopFirst;  // a slow duck shot just before leaving
    };
    // The times count from the round's first step and include the three-second get-ready count:
    // 5.5 is 2.5 s into the clock, and the last case leaves half a second after time over, a
    // second before the panel would open.
    const Case cases[] = {
        {"during the get-ready count", 5, 1.5, false},
        {"while the clock runs", 5, 5.5, false},
        {"while the clock is stopped", 5, 5.5, true},
        {"before the end panel opens", 2, 3.0 + 2.0 + 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trace, the log and the HUD outlive each round, so they are reset for a case not to
        // see what the one before it left.
        heard.clear();
        log.Clear();
        panel->Hide();
        AddRound(c.duration);
        Run(c.leaveAt);
        if (c.stopFirst) {
            ShootSlowDuck();
        }
        const std::size_t clockBefore = ClockHeard().size();
        const std::size_t overBefore = Heard("round_over").size();
        engine::Object::Destroy(round->GetGameObject());
        // Long enough for the slowest leftover to show itself: in the stopped case a surviving
        // round would resume after 10 s at 00:03, end at 13 s and open the panel at 14.5 s.
        Run(15.0);
        EXPECT_EQ(ClockHeard().size(), clockBefore);
        EXPECT_EQ(Heard("round_over").size(), overBefore);
        EXPECT_FALSE(panel->cvg->blocksRaycasts);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        // The widget group belongs to the HUD, not to the round, so exactly one must remain after
        // the round is gone.
        EXPECT_EQ(engine::FindObjectsByType<UITimeAttack>().size(), 1u);
    }
}

TEST_F(TimeAttackModeTest, RoundRunsToItsEndWithoutTheClockWidgetsOrTheEndPanel) {
    engine::Object::Destroy(ui->GetGameObject());
    hud->screenEndGame = nullptr;
    // Lets the removal of the widgets take effect before the round is added and looks for them.
    Step();
    AddRound(2);
    // Time over comes at 5 s and the panel is due at 6.5 s, so 7 s also covers the attempt to open
    // it.
    Run(3.0 + 2.0 + 2.0);
    EXPECT_EQ(Heard("round_over").size(), 1u);
    // Neither absence stops the round: missing clock widgets are logged as a warning, a missing
    // end panel as an error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No instance of UITimeAttack"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no end panel"));
}

}  // namespace
}  // namespace hunttest
