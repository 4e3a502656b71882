// Where the configuration assets are read from, and a start-up with assets that cannot be used:
// tables without which the game still plays are reported and done without; a catalogue that
// cannot be used stops start-up before any record is made.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Find.h"
#include "framework/data/DataManager.h"
#include "tests/content/game/GameFixture.h"

namespace contenttest {
namespace {

// Sets WINGSHOT_ASSETS (or clears it, for nullopt) while it lives.
class AssetsVariable {
public:
    // The last argument of setenv makes it replace a value that is already set.
    explicit AssetsVariable(const std::optional<std::string>& value) {
        if (value) {
            ::setenv("WINGSHOT_ASSETS", value->c_str(), 1);
        } else {
            ::unsetenv("WINGSHOT_ASSETS");
        }
    }
    // Clears the variable and does not bring back an earlier value, so after this the built-in
    // folder applies.
    ~AssetsVariable() { ::unsetenv("WINGSHOT_ASSETS"); }
    // A copy would clear the variable in its own destructor while the original was still in use.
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
    // AssetFile only joins folder and name here: "/elsewhere/assets" gives
    // "/elsewhere/assets/weapons.json", although the test never creates that folder.
    const Case cases[] = {
        {std::nullopt, built / "weapons.json"},
        {"", built / "weapons.json"},
        {"/elsewhere/assets", "/elsewhere/assets/weapons.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)"));
        // Lives for one pass of the loop, so each case starts with the variable cleared.
        const AssetsVariable variable(c.variable);
        EXPECT_EQ(content::AssetFile("weapons.json"), c.expected);
    }
}

// A folder of assets: the shipped files named in `copied`, and the given texts for others.
std::filesystem::path MakeAssets(const std::filesystem::path& folder,
                                 const std::vector<std::string>& copied,
                                 const std::vector<std::pair<std::string, std::string>>& written) {
    // Starting from an empty folder keeps files of an earlier case out. It also matters for
    // copy_file, which by default fails when the target exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const std::string& file : copied) {
        std::filesystem::copy_file(std::filesystem::path(WINGSHOT_ASSETS_DIR) / file,
                                   folder / file);
    }
    for (const auto& [file, text] : written) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game reads it.
        std::ofstream(folder / file) << text;
    }
    return folder;
}

std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode and the stream buffer iterator keep each byte, whitespace included, so two reads
    // can be compared exactly. A file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(AssetsFolderTest, UnusableTablesAreReportedAndTheGameStillStarts) {
    // The folder lies beside the data folder, not inside it, so the fixture does not remove it and
    // the test has to do so at its end. The three tables are unusable in different ways: one is
    // cut short, one is absent, and one parses but lists nothing.
    const std::filesystem::path assets =
        MakeAssets(dataDir.string() + "-assets", {"weapons.json"},
                   {{"sounds.json", R"({ "sounds": [ )"},  // no pool table at all
                    {"kit_weapons.json", R"({ "ammo": [], "weapons": [] })"}});
    // Must be set before Launch, which reads the assets, and must stay alive while the game runs.
    const AssetsVariable variable(assets.string());
    Launch();
    for (const char* file : {"sounds.json", "pool_table.json", "kit_weapons.json"}) {
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error,
                         (assets / file).string() + " could not be used; the game starts without"))
            << file;
    }
    // Exactly three, so no other asset was reported as unusable.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "could not be used"), 3);
    EXPECT_EQ(DataManager::Instance().GetWeaponConfigs().size(), 20u);
    EXPECT_TRUE(RunUntilHeard("screen_shown", {{"screen", "UIScreenHome"}}, 10.0));
    // The search covers everything heard since the launch, so a fade that came before the home
    // screen counts too.
    EXPECT_TRUE(RunUntilHeard("overlay_fade", {{"object", "TutorialOverlay"}}, 2.0));
    std::filesystem::remove_all(assets);
}

TEST_F(AssetsFolderTest, AnUnusableCatalogueStopsStartUpBeforeAnyRecordIsMade) {
    // A player's record, saved by an earlier launch with the shipped catalogue.
    Launch();
    DataManager::Instance().AddMoney(250);
    DataManager::Instance().Save();
    // Ends the run without quitting, so the record on disk is the one Save wrote above.
    runtime.reset();
    const std::filesystem::path save = dataDir / "DATA_SAVE";
    const std::string savedBytes = ReadBytes(save);
    // ReadBytes also returns an empty string for a missing file, so without this check the later
    // comparisons could pass with no record at all.
    ASSERT_FALSE(savedBytes.empty());

    const std::filesystem::path assets = dataDir.string() + "-assets";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> weapons;  // none: the file is missing
        const char* problem;
    };
    const Case cases[] = {
        {"missing", {}, "weapons.json"},
        {"cut short", {{"weapons.json", R"({ "weapons": [ { "ID": 1 )"}}, "weapons.json: "},
        {"no guns", {{"weapons.json", R"({ "weapons": [] })"}}, "at least two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three faults with two starting states make six launches.
        for (const bool hasSave : {true, false}) {
            SCOPED_TRACE(hasSave ? "with a saved record" : "on a fresh data folder");
            // Wiped on each pass, so the fresh state really has no record and the other has just
            // the bytes written below.
            std::filesystem::remove_all(dataDir);
            if (hasSave) {
                std::filesystem::create_directories(dataDir);
                std::ofstream(save, std::ios::binary) << savedBytes;
            }
            // The sound and pool tables are the shipped ones, and the test above shows that a
            // missing kit_weapons.json does not stop the game. That leaves the catalogue as the
            // reason for the failure.
            MakeAssets(assets, {"sounds.json", "pool_table.json"}, c.weapons);
            const AssetsVariable variable(assets.string());
            try {
                // Launch assigns `runtime` before it boots, so after the exception the pointer is
                // still valid for the checks that follow.
                Launch();
                ADD_FAILURE() << "the game started";
            } catch (const std::runtime_error& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find((assets / "weapons.json").string()), std::string::npos)
                    << message;
                EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            }
            ASSERT_FALSE(runtime->IsBooted());
            // Ten frames, a sixth of a second, give anything left over from the failed start a
            // chance to make a manager or save a record.
            Step(10);
            EXPECT_EQ(engine::FindFirstObjectByType<DataManager>(true), nullptr)
                << "a manager with a record was made";
            EXPECT_TRUE(All("save_written").empty());
            if (hasSave) {
                // Compared byte for byte, so even rewriting the same record in another form would
                // fail.
                EXPECT_EQ(ReadBytes(save), savedBytes) << "the saved record changed";
            } else {
                EXPECT_FALSE(std::filesystem::exists(save)) << "a record was saved";
            }
            // Holds in both states: a failed start must not set the player's record aside as a
            // corrupt one.
            EXPECT_FALSE(std::filesystem::exists(dataDir / "DATA_SAVE.corrupt"));
        }
    }
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace contenttest
