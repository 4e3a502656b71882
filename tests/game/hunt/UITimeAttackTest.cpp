// The time-attack widgets: the clock's text form, its colours and pulse in the last seconds, the
// get-ready number, and the icons of a stopped clock.

#include <string>

#include <glm/glm.hpp>

#include "tests/game/hunt/TimeAttackFixture.h"

namespace hunttest {
namespace {

class UITimeAttackTest : public TimeAttackTest {
protected:
    // Whether the label's scale moves in the frame after the call (a pulse is under way).
    bool Pulses(const engine::Label& label) {
        Step();
        return label.GetTransform()->GetLocalScale() != glm::vec3(1.0f);
    }
};

TEST_F(UITimeAttackTest, ClockWritesMinutesAndSecondsOfTheSpan) {
    const std::pair<int, const char*> cases[] = {
        {90, "01:30"},  {60, "01:00"},   {59, "00:59"},   {1, "00:01"}, {0, "00:00"},
        {600, "10:00"}, {3599, "59:59"}, {3661, "01:01"},  // hours are not part of the form
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(UITimeAttack::FormatClock(seconds), text) << seconds;
    }
}

TEST_F(UITimeAttackTest, ClockIsWhiteUntilTheLastThreeSecondsThenYellowWithAPulse) {
    const glm::vec4 white(1.0f);
    const glm::vec4 yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    struct Case {
        int seconds;
        glm::vec4 color;
        bool pulse;
    };
    ui->tmpTimer->GetGameObject()->SetActive(false);
    for (const Case& c : {Case{4, white, false}, Case{3, yellow, true}, Case{1, yellow, true},
                          Case{25, white, false}}) {
        SCOPED_TRACE(c.seconds);
        ui->UpdateTimer(c.seconds);
        EXPECT_TRUE(Active(ui->tmpTimer.Get()));
        EXPECT_EQ(ui->tmpTimer->GetText(), UITimeAttack::FormatClock(c.seconds));
        EXPECT_EQ(ui->tmpTimer->GetColor(), c.color);
        EXPECT_EQ(Pulses(*ui->tmpTimer), c.pulse);
        Run(0.5);  // the pulse ends on the scale it started from
        EXPECT_EQ(ui->tmpTimer->GetTransform()->GetLocalScale(), glm::vec3(1.0f));
    }
}

TEST_F(UITimeAttackTest, CountdownShowsThePulsedNumberAndTheRunningClockIcon) {
    ui->OnPauseTimer();
    ui->UpdateCountdown(3);
    EXPECT_TRUE(Active(ui->tmpCountdown.Get()));
    EXPECT_EQ(ui->tmpCountdown->GetText(), "3");
    EXPECT_TRUE(Active(ui->imgClock.Get()));
    EXPECT_FALSE(Active(ui->imgPauseClock.Get()));
    EXPECT_TRUE(Pulses(*ui->tmpCountdown));
    ui->SetVisualCD(false);
    EXPECT_FALSE(Active(ui->tmpCountdown.Get()));
}

TEST_F(UITimeAttackTest, StoppedClockSwapsTheIconsAndShowsTheFrostUntilItEnds) {
    ui->OnPauseTimer();
    EXPECT_FALSE(Active(ui->imgClock.Get()));
    EXPECT_TRUE(Active(ui->imgPauseClock.Get()));
    EXPECT_TRUE(Active(ui->imgFreezeScreen.Get()));
    ui->OnPauseTimerEnd();
    EXPECT_TRUE(Active(ui->imgClock.Get()));
    EXPECT_FALSE(Active(ui->imgPauseClock.Get()));
    EXPECT_FALSE(Active(ui->imgFreezeScreen.Get()));
}

TEST_F(UITimeAttackTest, MissingWidgetsAreSkipped) {
    auto* bare = GameObject::Create("Bare")->AddComponent<UITimeAttack>();
    bare->UpdateCountdown(2);
    bare->UpdateTimer(2);
    bare->OnPauseTimer();
    bare->OnPauseTimerEnd();
    bare->SetVisualCD(true);
    bare->SetVisualTimer(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_FALSE(Heard("round_clock").empty());
    EXPECT_EQ(Heard("round_clock").back().fields, (nlohmann::json{{"text", "00:02"}}));
}

}  // namespace
}  // namespace hunttest
