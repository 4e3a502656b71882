// The weapon kit's sample level as a user runs it: `wingshot --scene SampleLevelScene` with the
// example script that fights through it (app/examples/sample-level.txt).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppTestSupport.h"

namespace {

using Json = nlohmann::json;

class SampleLevelRunTest : public apptest::FolderTest {
protected:
    // Where the first line of `event` whose fields hold every member of `match` stands; -1.
    int IndexOf(const std::string& event, const Json& match = Json::object(), int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i) {
            bool matches = lines[i]["event"] == event;
            for (const auto& [key, value] : match.items()) {
                matches = matches && lines[i].contains(key) && lines[i][key] == value;
            }
            if (matches) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::vector<Json> lines;
};

TEST_F(SampleLevelRunTest, TheExampleScriptFightsThroughTheLevelToItsSuccessMenu) {
    const apptest::ProcessResult run = apptest::RunWingshot(
        "--scene SampleLevelScene --seed 1 --seconds 30 --script " +
        std::string(WINGSHOT_SOURCE_DIR) + "/app/examples/sample-level.txt --services " +
        apptest::kServicesNone + " --data-dir " + (dir / "data").string() + " --trace " +
        (dir / "t.jsonl").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    lines = apptest::ReadTrace(dir / "t.jsonl");
    ASSERT_FALSE(lines.empty());

    // The level is the first scene and the only one: the game's own scenes never load.
    std::vector<std::string> scenes;
    for (const Json& line : lines) {
        if (line["event"] == "scene_loaded") {
            scenes.push_back(line["scene"]);
        }
    }
    EXPECT_EQ(scenes, std::vector<std::string>{"SampleLevelScene"});

    // Every widget and zombie the script names was there when its line came.
    for (const Json& line : lines) {
        if (line["event"] == "error") {
            EXPECT_NE(line["message"].get<std::string>().rfind("script line", 0), 0u) << line;
        }
    }

    // A zombie comes out, chases the player, reaches and hits them; the first one shot dies.
    const int spawned = IndexOf("npc_state", {{"state", "walking"}});
    ASSERT_GE(spawned, 0);
    EXPECT_GT(IndexOf("npc_state", {{"state", "attacking"}}, spawned), spawned);
    EXPECT_GE(IndexOf("damage", {{"object", "Player"}}), 0);
    const int zombieDeath = IndexOf("npc_state", {{"state", "dead"}});
    ASSERT_GE(zombieDeath, 0);
    const Json zombie = lines[static_cast<size_t>(zombieDeath)]["id"];
    const int despawn = IndexOf("npc_state", {{"id", zombie}, {"state", "despawned"}}, zombieDeath);
    ASSERT_GT(despawn, zombieDeath);
    // ... and its respawner brings it back at a point.
    EXPECT_GT(IndexOf("respawned", {{"id", zombie}}, despawn), despawn);

    // The player dies, the death menu shows, and Respawn brings the player back.
    const int playerDeath = IndexOf("death", {{"object", "Player"}});
    ASSERT_GE(playerDeath, 0);
    const Json player = lines[static_cast<size_t>(playerDeath)]["id"];
    EXPECT_GE(IndexOf("menu_shown", {{"name", "DeathMenu"}}, playerDeath), playerDeath);
    const int click = IndexOf("click", {{"path", "LevelCanvas/DeathMenu/Respawn"}});
    ASSERT_GT(click, playerDeath);
    EXPECT_EQ(lines[static_cast<size_t>(click)]["target"], "LevelCanvas/DeathMenu/Respawn");
    EXPECT_GT(IndexOf("respawned", {{"id", player}}, click), click);

    // The kills count on the objective line, then the targets; the last one down ends the level.
    const int kills = IndexOf("objective", {{"text", "Zombies Killed (2/3)"}});
    ASSERT_GE(kills, 0);
    const int targets = IndexOf("objective", {{"text", "Targets Down (3/3)"}}, kills);
    ASSERT_GT(targets, kills);
    const int success = IndexOf("menu_shown", {{"name", "SuccessMenu"}}, targets);
    ASSERT_GT(success, targets);
    // Two seconds of game time after the last target fell, and the game stands still after it.
    EXPECT_NEAR(lines[static_cast<size_t>(success)]["game_time"].get<double>() -
                    lines[static_cast<size_t>(targets)]["game_time"].get<double>(),
                2.0, 0.05);
    EXPECT_GE(IndexOf("time_scale", {{"to", 0.0}}, success), 0);
    EXPECT_EQ(IndexOf("menu_shown", {{"name", "FailMenu"}}), -1);
}

}  // namespace
