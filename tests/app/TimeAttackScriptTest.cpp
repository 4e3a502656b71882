// Time-attack rounds played back to back by the shipped hunt script (app/examples/hunt-tour.txt)
// in the headless runner, from a first run's home screen: the trace must tell each round as the
// game plays it. The clock counts "01:00" down to "00:01" a second apart (a shot slow duck's clock
// stop shows its kept second again 10 s later), normal ducks come at the loop's gaps (750 ms while
// replication runs) and special ducks every 10 to 20 s, every kill pays its coins into the
// balance that the save file ends with, the best kills are kept across the replays, the end panel
// shows 1.5 s of real time after time over, and the pause panel's home button brings the home
// scene back at time scale 1. The seed is one whose rounds show each of those cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/HeadlessRunner.h"
#include "content/GameContent.h"
#include "framework/data/DataSave.h"
#include "framework/data/DataSerializer.h"

namespace {

using Json = nlohmann::json;

constexpr int kFps = 60;
constexpr double kFrame = 1.0 / kFps;
// A wait resumes in the first frame that reaches its end, so a gap is up to a frame longer (and
// the millisecond rounding of the trace's times adds a little either way).
constexpr double kSlack = kFrame + 0.002;

double GameTime(const Json& line) {
    return line["game_time"].get<double>();
}
double RealTime(const Json& line) {
    return line["time"].get<double>();
}

// One round of the trace: its lines from the end of its get-ready count to its end panel.
struct Round {
    std::vector<Json> lines;
    Json over;   // round_over
    Json panel;  // the end panel's screen_shown

    std::vector<Json> Of(const std::string& event) const {
        std::vector<Json> found;
        for (const Json& line : lines) {
            if (line["event"] == event) {
                found.push_back(line);
            }
        }
        return found;
    }
    // Whether the effect was on at a game time, by its on/off lines in this round.
    bool EffectOn(const std::string& name, double at) const {
        bool on = false;
        for (const Json& line : lines) {
            if (GameTime(line) > at) {
                break;
            }
            if (line["event"] == "effect" && line["name"] == name) {
                on = line["on"].get<bool>();
            }
        }
        return on;
    }
};

// A round starts in the frame that ends its get-ready count: the loops' first ducks of that frame
// come before the round_started line.
std::vector<Round> Rounds(const std::vector<Json>& trace) {
    std::vector<Round> rounds;
    bool inRound = false;
    for (size_t i = 0; i < trace.size(); ++i) {
        const Json& line = trace[i];
        const std::string event = line["event"];
        if (event == "round_started") {
            rounds.emplace_back();
            inRound = true;
            size_t first = i;
            while (first > 0 && trace[first - 1]["frame"] == line["frame"]) {
                --first;
            }
            for (size_t j = first; j < i; ++j) {
                rounds.back().lines.push_back(trace[j]);
            }
        }
        if (!inRound) {
            continue;
        }
        rounds.back().lines.push_back(line);
        if (event == "round_over") {
            rounds.back().over = line;
        } else if (event == "screen_shown" && line["screen"] == "UIScreenEndGame") {
            rounds.back().panel = line;
            inRound = false;
        }
    }
    return rounds;
}

std::string Clock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

class TimeAttackScriptTest : public apptest::FolderTest {};

TEST_F(TimeAttackScriptTest, TheHuntScriptPlaysRoundsBackToBackAndComesHome) {
    app::RunOptions options;
    options.services = apptest::kServicesNone;
    options.dataDir = (dir / "data").string();
    options.trace = (dir / "trace.jsonl").string();
    options.script = std::string(WINGSHOT_SOURCE_DIR) + "/app/examples/hunt-tour.txt";
    options.seconds = 215;
    options.fps = kFps;
    options.seed = 7;
    std::ostringstream err;
    ASSERT_EQ(app::RunHeadless(options, apptest::RegisterGameWithoutNotifications, err),
              app::kExitOk)
        << err.str();
    const std::vector<Json> trace = apptest::ReadTrace(dir / "trace.jsonl");

    // Every click reached the widget it names; a replay click before the end panel is up lands on
    // no widget, and the second one that finds the panel starts the next round.
    int replays = 0;
    for (const Json& line : trace) {
        if (line["event"] != "click") {
            continue;
        }
        if (line["path"] == "HuntCanvas/EndGame/Replay" && line["target"].is_null()) {
            continue;
        }
        EXPECT_EQ(line["target"], line["path"]) << line;
        replays += line["path"] == "HuntCanvas/EndGame/Replay" ? 1 : 0;
    }

    // The rounds that reached their end panel; the last one may have been left for home.
    std::vector<Round> rounds = Rounds(trace);
    if (!rounds.empty() && rounds.back().panel.is_null()) {
        rounds.pop_back();
    }
    ASSERT_GE(rounds.size(), 2u);
    EXPECT_EQ(replays, static_cast<int>(rounds.size()));
    int best = 0;
    bool clockStopped = false;
    bool replicated = false;
    bool bonusPaid = false;
    bool bestKept = false;
    for (size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        const Round& round = rounds[r];

        // The clock: each second's text one second after the one before; a text shown again
        // comes after a clock stop of 10 s, begun within the second it kept.
        const std::vector<Json> clock = round.Of("round_clock");
        ASSERT_FALSE(clock.empty());
        EXPECT_EQ(clock.front()["text"], "01:00");
        int expected = 60;
        for (size_t i = 1; i < clock.size(); ++i) {
            const double gap = GameTime(clock[i]) - GameTime(clock[i - 1]);
            if (clock[i]["text"] == clock[i - 1]["text"]) {
                clockStopped = true;
                EXPECT_GE(gap, 10.0 - kSlack) << clock[i];
                EXPECT_LE(gap, 11.0 + kSlack) << clock[i];
                continue;
            }
            --expected;
            EXPECT_EQ(clock[i]["text"], Clock(expected));
            EXPECT_NEAR(gap, 1.0, kSlack) << clock[i];
        }
        EXPECT_EQ(expected, 1);
        EXPECT_NEAR(GameTime(round.over) - GameTime(clock.back()), 1.0, kSlack);

        // Normal ducks from the round's start on, at the gap drawn when the one before came;
        // special ducks 10 to 20 s apart.
        std::vector<Json> normal;
        std::vector<Json> special;
        for (const Json& duck : round.Of("duck_spawned")) {
            (duck["kind"] == "Duck" ? normal : special).push_back(duck);
        }
        ASSERT_GT(normal.size(), 20u);
        ASSERT_GE(special.size(), 3u);
        const double start = GameTime(round.lines.front());
        EXPECT_EQ(GameTime(normal.front()), start);
        EXPECT_EQ(GameTime(special.front()), start);
        for (size_t i = 1; i < normal.size(); ++i) {
            const double gap = GameTime(normal[i]) - GameTime(normal[i - 1]);
            if (round.EffectOn("replication", GameTime(normal[i - 1]))) {
                replicated = true;
                EXPECT_NEAR(gap, 0.75, kSlack) << normal[i];
            } else {
                EXPECT_GE(gap, 1.0 - 0.002) << normal[i];
                EXPECT_LE(gap, 2.999 + kSlack) << normal[i];
            }
        }
        for (size_t i = 1; i < special.size(); ++i) {
            const double gap = GameTime(special[i]) - GameTime(special[i - 1]);
            EXPECT_GE(gap, 10.0 - 0.002) << special[i];
            EXPECT_LE(gap, 20.0 + kSlack) << special[i];
        }

        // Kills: 5 to 10 coins each, twice that for a normal duck under the bonus. The round
        // counts those before its time is over (the ducks keep coming until the player leaves).
        const std::vector<Json> kills = round.Of("duck_killed");
        const auto counted = std::count_if(kills.begin(), kills.end(), [&round](const Json& kill) {
            return kill["frame"] <= round.over["frame"];
        });
        EXPECT_GE(counted, 5) << "the script should hit some ducks";
        EXPECT_EQ(round.over["kills"], counted);
        for (const Json& kill : kills) {
            const int coins = kill["coins"];
            const int multiple =
                kill["kind"] == "Duck" && round.EffectOn("bonus", GameTime(kill)) ? 2 : 1;
            EXPECT_GE(coins, 5 * multiple) << kill;
            EXPECT_LE(coins, 10 * multiple) << kill;
            bonusPaid = bonusPaid || multiple == 2;
        }
        bestKept = bestKept || counted < best;
        best = std::max(best, static_cast<int>(counted));
        EXPECT_EQ(round.over["best"], best);

        // The end panel 1.5 s of real time after time over.
        EXPECT_NEAR(RealTime(round.panel) - RealTime(round.over), 1.5, kSlack);
    }
    // What the seed must show for the checks above to have bitten.
    EXPECT_TRUE(clockStopped);
    EXPECT_TRUE(replicated);
    EXPECT_TRUE(bonusPaid);
    EXPECT_TRUE(bestKept);

    // Every change of the coins is a kill's payout, in order, from the first run's 0: the balances
    // announced are the running sums of the payouts.
    int money = 0;
    std::vector<int> sums;
    std::vector<int> balances;
    for (const Json& line : trace) {
        if (line["event"] == "duck_killed") {
            money += line["coins"].get<int>();
            sums.push_back(money);
        } else if (line["event"] == "coins") {
            balances.push_back(line["money"]);
        }
    }
    EXPECT_GT(money, 0);
    EXPECT_EQ(balances, sums);

    // Paused (time scale 0), then home from the pause panel: the time scale is 1 before the home
    // scene loads, and stays so.
    std::vector<Json> scales;
    bool home = false;
    for (const Json& line : trace) {
        if (line["event"] == "time_scale") {
            EXPECT_FALSE(home) << "the time scale changed at home: " << line;
            scales.push_back(line["to"]);
        } else if (line["event"] == "scene_loaded" && line["scene"] == "SimulationScene" &&
                   RealTime(line) > RealTime(rounds.back().panel)) {
            home = true;
        }
    }
    EXPECT_TRUE(home);
    EXPECT_EQ(scales, (std::vector<Json>{0.0, 1.0}));

    // The coins reach the save file at the quit.
    std::optional<Json> saved;
    for (const Json& line : trace) {
        if (line["event"] == "save_written") {
            saved = line;
        }
    }
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["coins"], money);
    const std::optional<DataSave> record =
        DataSerializer::Load<DataSave>((dir / "data" / "DATA_SAVE").string());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->money, money);
}

}  // namespace
