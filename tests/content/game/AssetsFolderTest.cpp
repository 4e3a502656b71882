// Where the configuration assets are read from, and a start-up with assets that cannot be used:
// a clear error, and the game still reaches its home screen.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/DataManager.h"
#include "tests/content/game/GameFixture.h"

namespace contenttest {
namespace {

// Sets WINGSHOT_ASSETS (or clears it, for nullopt) while it lives.
class AssetsVariable {
public:
    explicit AssetsVariable(const std::optional<std::string>& value) {
        if (value) {
            ::setenv("WINGSHOT_ASSETS", value->c_str(), 1);
        } else {
            ::unsetenv("WINGSHOT_ASSETS");
        }
    }
    ~AssetsVariable() { ::unsetenv("WINGSHOT_ASSETS"); }
    AssetsVariable(const AssetsVariable&) = delete;
    AssetsVariable& operator=(const AssetsVariable&) = delete;
};

using AssetsFolderTest = GameTest;

TEST_F(AssetsFolderTest, TheVariableChoosesTheFolderWhenItIsSet) {
    const std::filesystem::path built(WINGSHOT_ASSETS_DIR);
    struct Case {
        std::optional<std::string> variable;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {std::nullopt, built / "weapons.json"},
        {"", built / "weapons.json"},
        {"/elsewhere/assets", "/elsewhere/assets/weapons.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)"));
        const AssetsVariable variable(c.variable);
        EXPECT_EQ(content::AssetFile("weapons.json"), c.expected);
    }
}

TEST_F(AssetsFolderTest, UnusableAssetsAreReportedAndTheGameStillStarts) {
    const std::filesystem::path broken = dataDir.string() + "-assets";
    std::filesystem::remove_all(broken);
    std::filesystem::create_directories(broken);
    for (const char* file : {"sounds.json", "pool_table.json"}) {
        std::filesystem::copy_file(std::filesystem::path(WINGSHOT_ASSETS_DIR) / file,
                                   broken / file);
    }
    std::ofstream(broken / "weapons.json") << R"({ "weapons": [ { "ID": 1 )";

    struct Case {
        std::filesystem::path folder;
        std::vector<std::string> unusable;
    };
    const Case cases[] = {
        {dataDir / "no-such-folder", {"weapons.json", "sounds.json", "pool_table.json"}},
        {broken, {"weapons.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const AssetsVariable variable(c.folder.string());
        log.Clear();
        Launch();
        for (const std::string& file : c.unusable) {
            EXPECT_TRUE(log.Contains(
                engine::LogLevel::Error,
                (c.folder / file).string() + " could not be used; the game starts without"))
                << file;
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "could not be used"),
                  static_cast<int>(c.unusable.size()));
        EXPECT_TRUE(DataManager::Instance().GetWeaponConfigs().empty());
        EXPECT_TRUE(RunUntilHeard("screen_shown", {{"screen", "UIScreenHome"}}, 10.0));
        EXPECT_TRUE(RunUntilHeard("overlay_fade", {{"object", "TutorialOverlay"}}, 2.0));
    }
    std::filesystem::remove_all(broken);
}

}  // namespace
}  // namespace contenttest
