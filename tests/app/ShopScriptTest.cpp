// The home scene's menus as scripts reach them: every widget path the README lists for scripts is
// a widget of the home scene, and the wingshot binary taken through the menus by the shipped shop
// script (app/examples/shop-tour.txt), on a save that holds 799 coins (one coin short of the
// Baretta9, enough for the M1911), tells the whole visit in order in its trace (screens, ads with
// their placements, both toasts, the hunting field loaded behind the loading cover and the practice
// scene added to it) and ends with a save that holds the coins left and the bought gun, equipped.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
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
#include "engine/ui/RectTransform.h"
#include "framework/data/DataSave.h"
#include "framework/data/DataSerializer.h"

namespace {

using Json = nlohmann::json;

constexpr int kGlock = 1;    // free, owned and equipped: the shop opens on its case, the first
constexpr int kM1911 = 2;    // 400 coins: the next case
constexpr int kCoins = 799;  // the Baretta9, the case after it, costs 800

// A player past the tutorial with the free guns and the coins.
DataSave SeededRecord() {
    DataSave record = apptest::PastTutorialRecord();
    record.money = kCoins;
    record.haptic = true;
    record.equippedWeaponID = kGlock;
    record.weaponUnlocked = {kGlock, 7};
    return record;
}

// The lines that tell the visit, with only the fields that matter: from the first home screen on,
// screens shown, toasts, ad requests, balance changes, scene loads, the loading cover's fades,
// saves, and every warning and error line (the showcase logs the guns it brings in at error level).
std::vector<Json> Story(const std::vector<Json>& trace) {
    std::vector<Json> story;
    bool home = false;
    for (const Json& line : trace) {
        const std::string event = line["event"];
        home = home || (event == "screen_shown" && line["screen"] == "UIScreenHome");
        if (!home) {
            continue;
        }
        if (event == "screen_shown") {
            story.push_back({{"screen_shown", line["screen"]}});
        } else if (event == "toast") {
            story.push_back({{"toast", line["text"]}});
        } else if (event == "ad_call") {
            story.push_back(
                {{"ad_call", line.value("placement", line["kind"].get<std::string>())}});
        } else if (event == "scene_loaded") {
            story.push_back({{"scene_loaded", line["scene"]}});
        } else if (event == "overlay_fade" && line["object"] == "LoadingCover") {
            story.push_back({{"cover", line["active"]}});
        } else if (event == "error" || event == "warning") {
            story.push_back({{event, line["message"]}});
        } else if (event == "coins") {
            story.push_back({{"coins", line["money"]}});
        } else if (event == "save_written") {
            story.push_back({{"save_written", {line["coins"], line["equipped"]}}});
        }
    }
    return story;
}

class ShopScriptTest : public apptest::FolderTest {
protected:
    // Writes the seeded save into a fresh data folder and returns the folder.
    std::filesystem::path SeededData() const {
        const std::filesystem::path data = dir / "data";
        apptest::WriteSave(data, SeededRecord());
        return data;
    }
};

// The slash paths in the README's table of the home scene's widgets.
std::vector<std::string> ReadmeWidgetPaths() {
    std::ifstream in(std::string(WINGSHOT_SOURCE_DIR) + "/README.md");
    std::vector<std::string> paths;
    bool inTable = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| screen | widgets |", 0) == 0) {
            inTable = true;
        } else if (inTable && line.rfind("|", 0) != 0) {
            break;
        } else if (inTable) {
            for (size_t open = line.find('`'); open != std::string::npos;) {
                const size_t close = line.find('`', open + 1);
                const std::string word = line.substr(open + 1, close - open - 1);
                if (word.find('/') != std::string::npos) {
                    paths.push_back(word);
                }
                open = line.find('`', close + 1);
            }
        }
    }
    return paths;
}

// Once the home screen has long shown, says which of the paths name no widget of the loaded
// scenes; a path is matched whole, from a root, and inactive widgets count (some show only
// after a press, as the shop's back-to-all button does).
class WidgetProbe final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.WidgetProbe")

    static constexpr double kAt = 8.0;  // real seconds
    static inline std::vector<std::string> paths;

protected:
    void OnUpdate() override {
        if (done_ || engine::Time::UnscaledTime() < kAt) {
            return;
        }
        done_ = true;
        std::vector<std::string> widgets;
        engine::VisitAllObjects(true, [&widgets](const engine::GameObject& object) {
            if (object.GetComponent<engine::RectTransform>() != nullptr) {
                std::string path = object.GetName();
                for (const engine::GameObject* up = object.GetParent(); up != nullptr;
                     up = up->GetParent()) {
                    path = up->GetName() + "/" + path;
                }
                widgets.push_back(path);
            }
            return true;
        });
        Json missing = Json::array();
        for (const std::string& path : paths) {
            if (std::find(widgets.begin(), widgets.end(), path) == widgets.end()) {
                missing.push_back(path);
            }
        }
        engine::TraceBus::Emit("widget_probe", {{"missing", missing}});
    }

private:
    bool done_ = false;
};

TEST_F(ShopScriptTest, EveryWidgetPathTheReadmeListsIsAWidgetOfTheHomeScene) {
    WidgetProbe::paths = ReadmeWidgetPaths();
    ASSERT_GT(WidgetProbe::paths.size(), 30u) << "the README's table of widgets was not found";
    app::RunOptions options;
    options.services = apptest::kServicesNone;
    options.dataDir = SeededData().string();
    options.trace = (dir / "trace.jsonl").string();
    options.seconds = 8.5;
    options.seed = 2;
    std::ostringstream err;
    const auto game = [](engine::Runtime& runtime) {
        content::RegisterGame(runtime);
        runtime.AddStartFunction("Test.WidgetProbe", [] {
            engine::GameObject* probe = engine::GameObject::Create("WidgetProbe");
            probe->AddComponent<WidgetProbe>();
            engine::SceneManager::Get().KeepAcrossLoads(probe);
        });
    };
    ASSERT_EQ(app::RunHeadless(options, game, err), app::kExitOk) << err.str();
    std::vector<Json> probes;
    for (const Json& line : apptest::ReadTrace(dir / "trace.jsonl")) {
        if (line["event"] == "widget_probe") {
            probes.push_back(line["missing"]);
        }
    }
    EXPECT_EQ(probes, std::vector<Json>{Json::array()});
}

TEST_F(ShopScriptTest, TheShopTourBuysOneGunEquipsItAndStartsAPracticeHunt) {
    const std::filesystem::path data = SeededData();
    const std::string script = std::string(WINGSHOT_SOURCE_DIR) + "/app/examples/shop-tour.txt";
    const apptest::ProcessResult r = apptest::RunWingshot(
        "--seed 4 --seconds 22 --data-dir " + data.string() + " --script " + script + " --trace " +
        (dir / "trace.jsonl").string() + " --services " + apptest::kServicesNone);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Json> trace = apptest::ReadTrace(dir / "trace.jsonl");

    // Every click reached the widget it names.
    int clicks = 0;
    for (const Json& line : trace) {
        if (line["event"] == "click") {
            ++clicks;
            EXPECT_EQ(line["target"], line["path"]) << line;
        }
    }
    EXPECT_EQ(clicks, 8);

    const std::vector<Json> expected = {
        {{"screen_shown", "UIScreenHome"}},
        {{"error", "SpawnWeapon: 1"}},  // the showcase brings in the equipped gun
        {{"error", "SetWeapon: 1"}},
        {{"screen_shown", "UIScreenShop"}},  // its toggles switched off ask for no ad
        {{"ad_call", "Shop NextWeapon"}},    // to the M1911
        {{"ad_call", "Shop NextWeapon"}},    // to the Baretta9
        {{"toast", "NOT ENOUGH MONEY"}},
        // Back to the M1911 and buying it ask for no ad.
        {{"coins", kCoins - 400}},
        {{"ad_call", "equip_gun"}},
        {{"ad_call", "shop_back"}},
        {{"screen_shown", "UIScreenHome"}},
        {{"error", "SpawnWeapon: 2"}},  // home shows the gun just equipped
        {{"error", "SetWeapon: 2"}},
        {{"ad_call", "Click Play"}},
        {{"screen_shown", "UIScreenGameMode"}},
        {{"toast", "Coming soon!"}},
        // The cover stands over the load of the hunting field; the practice scene is added on
        // top once the field is up and the cover down.
        {{"cover", true}},
        {{"scene_loaded", "EnvironmentScene"}},
        {{"error", "A_Intro"}},  // the dog's run-in logs its start at error level
        {{"cover", false}},
        {{"scene_loaded", "PracticeScene"}},
        {{"save_written", {kCoins - 400, kM1911}}},  // at the quit
    };
    EXPECT_EQ(Story(trace), expected);
    // The hunt starts with the gun bought and equipped.
    std::vector<Json> loaded;
    for (const Json& line : trace) {
        if (line["event"] == "weapon_loaded") {
            loaded.push_back(line["id"]);
        }
    }
    EXPECT_EQ(loaded, std::vector<Json>{kM1911});

    // The progress on disk is what the run ended with.
    const std::optional<DataSave> saved =
        DataSerializer::Load<DataSave>((data / "DATA_SAVE").string());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->money, kCoins - 400);
    EXPECT_EQ(saved->equippedWeaponID, kM1911);
    EXPECT_EQ(saved->weaponUnlocked, (std::vector<int32_t>{kGlock, 7, kM1911}));
}

}  // namespace
