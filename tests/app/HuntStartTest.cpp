// The whole game in the headless runner, taken into a practice hunt with a chosen gun: the player
// rig of the hunting field loads that gun into its weapon space, and the trace says so.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/HeadlessRunner.h"
#include "content/GameContent.h"
#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "framework/data/DataManager.h"
#include "game/app/GameManager.h"
#include "kit/scripts/WeaponSystems.h"

namespace {

using Json = nlohmann::json;

// Past the loading scene and into the home scene: picks gun 7 and goes hunting; later reports
// what the hunt's weapon space holds and which gun the weapon hub selects.
class HuntProbe final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.HuntProbe")

    static constexpr double kHuntAt = 7.0;  // real seconds
    static constexpr double kReportAt = 11.0;

protected:
    void OnUpdate() override {
        const double now = engine::Time::UnscaledTime();
        if (!hunting_ && now >= kHuntAt) {
            hunting_ = true;
            DataManager::Instance().SetEquippedWeaponID(7);
            GameManager::Instance().ChangeGameMode(GameMode::PRACTICE);
            engine::TraceBus::Emit("hunt_asked");
        }
        if (hunting_ && !reported_ && now >= kReportAt) {
            reported_ = true;
            Report();
        }
    }

private:
    static void Report() {
        Json fields{{"children", Json::array()}};
        if (engine::GameObject* space = engine::GameObject::Find("WeaponSpaceOffset/WeaponSpace")) {
            for (const auto& child : space->GetChildren()) {
                fields["children"].push_back(child->GetName());
            }
        }
        if (auto* weapons = engine::FindFirstObjectByType<Torvane::Scripts::WeaponSystems>()) {
            const auto& hub = *weapons->WeaponSpaceManager;
            fields["selected_id"] = hub.Weapons().at(hub.SelectedWeaponIndex())->ID;
        }
        engine::TraceBus::Emit("hunt_probe", fields);
    }

    bool hunting_ = false;
    bool reported_ = false;
};

void GameWithProbe(engine::Runtime& runtime) {
    content::RegisterGame(runtime);
    runtime.AddStartFunction("Test.HuntProbe", [] {
        engine::GameObject* probe = engine::GameObject::Create("HuntProbe");
        probe->AddComponent<HuntProbe>();
        engine::SceneManager::Get().KeepAcrossLoads(probe);
    });
}

class HuntStartTest : public apptest::FolderTest {};

TEST_F(HuntStartTest, APracticeHuntLoadsTheEquippedGunIntoTheWeaponSpace) {
    app::RunOptions options;
    options.services = apptest::kServicesNone;
    options.dataDir = (dir / "data").string();
    options.trace = (dir / "trace.jsonl").string();
    options.seconds = 12.0;
    options.seed = 3;
    std::ostringstream err;
    ASSERT_EQ(app::RunHeadless(options, GameWithProbe, err), app::kExitOk) << err.str();

    std::vector<Json> loaded;
    std::vector<Json> probes;
    std::vector<std::string> errors;  // from the hunt on (the first run's start-up logs some)
    bool hunting = false;
    for (const Json& line : apptest::ReadTrace(dir / "trace.jsonl")) {
        if (line["event"] == "weapon_loaded") {
            loaded.push_back(line);
        } else if (line["event"] == "hunt_probe") {
            probes.push_back(line);
        } else if (line["event"] == "hunt_asked") {
            hunting = true;
        } else if (line["event"] == "error" && hunting) {
            errors.push_back(line["message"]);
        }
    }
    EXPECT_TRUE(hunting);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]["id"], 7);
    EXPECT_EQ(loaded[0]["name"], "MP5");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]["children"], Json::array({"FP_MP5"}));
    EXPECT_EQ(probes[0]["selected_id"], 7);
}

}  // namespace
