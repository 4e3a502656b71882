// DataManager: the new player's record, loading and saving around the application's pause and
// quit, the catalogue and its questions, unlocks, and coins with the screens that show them.
//
// Index
//  - fresh record and start-up
//  - catalogue assignment and questions
//  - record access and unlocks
//  - money
//  - when the file is written

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "engine/core/Files.h"
#include "engine/core/TraceBus.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/data/DataSerializer.h"
#include "framework/ui/MoneyDisplay.h"
#include "framework/ui/ScreenBase.h"
#include "framework/ui/UIManager.h"

namespace frameworktest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using Error = engine::LogLevel;

// Takes the player-data manager from first start through unlocks, coins and shutdown, checking the
// record in memory, the file on disk, the log and the events on the trace bus. Tests build a
// manager, often around a small catalogue, and many then call InitData, which loads the save file
// if one exists and otherwise creates and saves a fresh record. Setters change memory only until a
// save, so the file tests delete the file between steps to tell one write from the next.
std::vector<int> IdsOf(const std::vector<WeaponSO*>& records) {
    std::vector<int> ids;
    for (const WeaponSO* record : records) {
        ids.push_back(record->ID);
    }
    return ids;
}

class DataManagerTest : public ManagerTest {
protected:
    std::string SavePath() const { return (dataDir / "DATA_SAVE").string(); }
};

// --- fresh record and start-up -------------------------------------------------------------------

TEST_F(DataManagerTest, FreshRecordOwnsTheFreeGunsInCatalogueOrderAndSplitsTheAdLists) {
    // Twenty guns listed 20 down to 1; only 7 and 3 are free, so 7 comes first.
    Catalogue catalogue;
    // MakeCatalogue is called for one record at a time so that the price can depend on the id; the
    // order 20 to 1 tells catalogue order apart from id order.
    for (int id = 20; id >= 1; --id) {
        catalogue.push_back(
            MakeCatalogue({{id, WeaponType::Pistol, id == 7 || id == 3 ? 0 : 50}}).front());
    }
    DataManager& data = AddDataManager(catalogue);

    data.InitData();

    const DataSave& record = data.dataSave;
    EXPECT_THAT(record.weaponUnlocked, ElementsAre(7, 3));
    EXPECT_EQ(record.equippedWeaponID, 7);
    EXPECT_EQ(data.currentID, 1) << "equipping a new player's gun does not change the shown gun";
    EXPECT_EQ(record.money, 0);
    EXPECT_EQ(record.musicVol, 1.0f);
    EXPECT_EQ(record.soundVol, 1.0f);
    EXPECT_TRUE(record.haptic);
    EXPECT_EQ(record.sensitivity, 1.0f);
    EXPECT_FALSE(record.isCompletedTutorial);
    ASSERT_EQ(record.adsList_1.size(), 14u);
    ASSERT_EQ(record.adsList_2.size(), 6u);
    // Only the sizes of the split are fixed: the two lists joined must hold each id from 1 to 20
    // exactly once, in whatever order.
    std::vector<int> both = record.adsList_1;
    both.insert(both.end(), record.adsList_2.begin(), record.adsList_2.end());
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_THAT(both, UnorderedElementsAreArray(all));

    EXPECT_EQ(data.path, SavePath());
    EXPECT_TRUE(engine::Files::Exists(SavePath())) << "a fresh record is saved at once";
    // InitData and Create each leave an entry at error level, so the log shows which path start-up
    // took.
    EXPECT_TRUE(log.Contains(Error::Error, "InitData"));
    EXPECT_EQ(log.Count(Error::Error, "Create"), 1);
}

TEST_F(DataManagerTest, AdListsTakeSeventyPercentAndTheRest) {
    struct Case {
        int guns;
        size_t first;
        size_t second;
    };
    // Seventy percent is cut to a whole number: 2 guns give 1.4 and so 1, 3 give 2.1 and so 2. The
    // second list takes what is left, so no gun is dropped.
    for (const Case& c : {Case{2, 1, 1}, Case{3, 2, 1}, Case{10, 7, 3}, Case{20, 14, 6}}) {
        SCOPED_TRACE(c.guns);
        DataManager& data = AddDataManager(NumberedCatalogue(c.guns));
        data.Create();
        EXPECT_EQ(data.dataSave.adsList_1.size(), c.first);
        EXPECT_EQ(data.dataSave.adsList_2.size(), c.second);
    }
}

TEST_F(DataManagerTest, StartUpLoadsTheSavedRecordInsteadOfCreatingOne) {
    DataManager& first = AddDataManager();
    first.InitData();
    first.AddMoney(250);
    first.UnlockWeapon(3);
    // Needed because AddMoney and UnlockWeapon change memory only; without it the second manager
    // would find the record saved by first.InitData, with no money and one gun.
    first.Save();
    log.Clear();

    DataManager& second = AddDataManager();
    second.InitData();

    EXPECT_EQ(second.GetMoney(), 250);
    EXPECT_THAT(second.GetWeaponUnlocked(), ElementsAre(1, 3));
    EXPECT_FALSE(log.Contains(Error::Error, "Create"));
}

TEST_F(DataManagerTest, ManagerWithoutCatalogueCreatesARecordThatOwnsNothing) {
    // What a temporary manager (no scene data) does when asked for a new player.
    auto* data = engine::GameObject::Create("Temp")->AddComponent<DataManager>();

    data->InitData();

    // A missing catalogue is logged, not thrown: the guns stay empty while the settings still get
    // their defaults.
    EXPECT_THAT(data->dataSave.weaponUnlocked, IsEmpty());
    EXPECT_THAT(data->dataSave.adsList_1, IsEmpty());
    EXPECT_EQ(data->dataSave.musicVol, 1.0f);
    EXPECT_TRUE(log.Contains(Error::Error, "has no weapon catalogue"));
}

// --- catalogue assignment and questions ----------------------------------------------------------

TEST_F(DataManagerTest, CatalogueThatCannotServeANewPlayerIsRefusedAndTheOldOneKept) {
    struct Case {
        const char* what;
        Catalogue catalogue;
        const char* reason;
    };
    // Each catalogue breaks one rule and keeps the others, so the reason found is the one meant:
    // the repeated id comes with a free gun, and the null case has two entries, one of them free.
    const Case cases[] = {
        {"repeated id", MakeCatalogue({{1, WeaponType::Pistol, 0}, {2}, {1}}), "repeats"},
        {"one gun", MakeCatalogue({{1, WeaponType::Pistol, 0}}), "at least two"},
        {"no free gun", MakeCatalogue({{1}, {2}}), "price of 0 or less"},
        {"null record", {MakeCatalogue({{1, WeaponType::Pistol, 0}}).front(), nullptr}, "null"},
    };
    DataManager& data = AddDataManager(NumberedCatalogue(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            data.SetWeaponConfigs(c.catalogue);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ArgumentError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.reason));
        }
        EXPECT_EQ(data.GetWeaponConfigs().size(), 3u);
        EXPECT_THAT(data.weaponConfigDict.Keys(), ElementsAre(1, 2, 3));
    }
}

TEST_F(DataManagerTest, DictionaryKeepsCatalogueOrderAndSortingTouchesOnlyTheCatalogue) {
    DataManager& data = AddDataManager(MakeCatalogue({{5, WeaponType::Pistol, 0}, {1}, {3}}));

    EXPECT_THAT(data.weaponConfigDict.Keys(), ElementsAre(5, 1, 3));
    // The index counts places in the catalogue and is not an id: place 1 holds id 1 in the order
    // 5, 1, 3, and place 3 is past the end.
    EXPECT_EQ(data.GetWeaponConfigByIndex(1)->ID, 1);
    EXPECT_THROW(data.GetWeaponConfigByIndex(3), engine::ArgumentError);

    data.SortByID();
    EXPECT_EQ(data.GetWeaponConfigs().front()->ID, 1);
    EXPECT_THAT(data.weaponConfigDict.Keys(), ElementsAre(5, 1, 3));
    // Rebuilds the dictionary from the list, which is now sorted; until then the two orders
    // differ.
    data.LoadWeaponConfigs();
    EXPECT_THAT(data.weaponConfigDict.Keys(), ElementsAre(1, 3, 5));
}

TEST_F(DataManagerTest, CatalogueQuestionsByIdAndType) {
    DataManager& data = AddDataManager(MakeCatalogue({{4, WeaponType::Sniper, 0},
                                                      {9, WeaponType::Pistol},
                                                      {2, WeaponType::Sniper},
                                                      {6, WeaponType::SMG}}));
    data.InitData();

    EXPECT_THAT(IdsOf(data.GetWeaponConfigByType(WeaponType::Sniper)), ElementsAre(4, 2));
    EXPECT_THAT(data.GetWeaponConfigByType(WeaponType::Shotgun), IsEmpty());
    EXPECT_EQ(data.GetWeaponConfig(9)->ID, 9);
    EXPECT_EQ(data.GetWeaponConfig(99), nullptr);
    EXPECT_EQ(data.GetEquippedWeaponConfig()->ID, 4);

    EXPECT_TRUE(data.IsWeaponType(2, WeaponType::Sniper));
    EXPECT_FALSE(data.IsWeaponType(9, WeaponType::Sniper));
    EXPECT_THROW(data.IsWeaponType(99, WeaponType::Sniper), engine::ArgumentError);
    // Id 2 then has a dead record, which answers false, unlike id 99, which was never in the
    // catalogue and throws.
    engine::Object::DestroyImmediate(data.GetWeaponConfig(2));
    EXPECT_FALSE(data.IsWeaponType(2, WeaponType::Sniper)) << "a destroyed record is no sniper";

    const WeaponSO* drawn = data.GetRandomWeaponConfig();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(data.weaponConfigDict.Contains(drawn->ID));
}

// --- record access and unlocks -------------------------------------------------------------------

TEST_F(DataManagerTest, EquippingThroughTheManagerAlsoChangesTheShownGun) {
    DataManager& data = AddDataManager();
    data.InitData();

    // Writing the field skips the setter, so currentID keeps its old value; the setter below
    // updates both. 12 was never unlocked here, and the setter takes it all the same.
    data.dataSave.equippedWeaponID = 3;
    EXPECT_EQ(data.currentID, 1);

    data.SetEquippedWeaponID(12);
    EXPECT_EQ(data.GetEquippedWeaponID(), 12);
    EXPECT_EQ(data.currentID, 12);
}

TEST_F(DataManagerTest, UnlocksKeepRepeatsAndUnlockAllAddsOnlyWhatIsMissing) {
    DataManager& data = AddDataManager(NumberedCatalogue(6));
    data.InitData();

    data.UnlockWeapon(5);
    data.UnlockWeapon(5);
    EXPECT_THAT(data.GetWeaponUnlocked(), ElementsAre(1, 5, 5));
    // Valid means unlocked, not known to the catalogue: 4 is listed but not owned.
    EXPECT_TRUE(data.IsWeaponIDValid(5));
    EXPECT_FALSE(data.IsWeaponIDValid(4));

    data.UnlockAllWeapon();
    // The missing ids follow in catalogue order after the ones already held, and the repeated 5
    // stays.
    EXPECT_THAT(data.GetWeaponUnlocked(), ElementsAre(1, 5, 5, 2, 3, 4, 6));
    EXPECT_TRUE(log.Contains(Error::Error, "UnlockAllWeapon"));
}

// --- money ---------------------------------------------------------------------------------------

TEST_F(DataManagerTest, BalanceStopsAtTheIntegerLimitsOfZeroAndMaximum) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int balance;
        int added;
        int expected;
    };
    // As plain int sums the kMax rows would overflow, which is undefined in C++, so the limit has
    // to be found without forming them: kMax - 5 plus 10 stops at kMax, and 300 - 500 stops at 0.
    const Case cases[] = {
        {300, -500, 0},
        {100, 50, 150},
        {kMax - 5, 10, kMax},
        {kMax, kMax, kMax},
        {0, std::numeric_limits<int>::min(), 0},
    };
    DataManager& data = AddDataManager();
    std::vector<int> announced;
    const int listener = engine::TraceBus::AddListener(
        [&announced](std::string_view event, const nlohmann::json& fields) {
            if (event == "coins") {
                announced.push_back(fields.at("money"));
            }
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.added));
        data.SetMoney(c.balance);
        announced.clear();
        data.AddMoney(c.added);
        EXPECT_EQ(data.GetMoney(), c.expected);
        // Holds even when the balance does not move: kMax plus kMax stays at kMax and is still
        // announced once.
        EXPECT_EQ(announced, std::vector<int>{c.expected}) << "each change announces the balance";
    }
    // The bus holds a lambda that refers to the local vector, so it has to go before the vector
    // does.
    engine::TraceBus::RemoveListener(listener);
}

// A screen that notes the balance each time it is told to show it.
class MoneyScreen : public ScreenBase, public MoneyDisplay {
public:
    // Reads the balance from the manager at the moment of the call, so a screen told before the
    // sum was stored would note the old figure.
    void UpdateMoney() override { shown.push_back(DataManager::Instance().GetMoney()); }
    std::vector<int> shown;
};
class HomeScreen final : public MoneyScreen {
public:
    ENGINE_TYPE_NAME("UIScreenHome")
};
class ShopScreen final : public MoneyScreen {
public:
    ENGINE_TYPE_NAME("UIScreenShop")
};
// Shows money too, but is not one of the screens the manager tells.
class SettingsScreen final : public MoneyScreen {
public:
    ENGINE_TYPE_NAME("UIScreenSettings")
};

// Builds a screen with its canvas group under the menu object but does not register it: the caller
// lists it in arrScreens and runs OnInit.
template <class S>
S* AddScreen(engine::GameObject& menus, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(menus.GetTransform(), false);
    auto* screen = object->AddComponent<S>();
    screen->canvasGroup = object->AddComponent<engine::CanvasGroup>();
    return screen;
}

TEST_F(DataManagerTest, AddingMoneyRefreshesTheRegisteredHomeAndShopScreensAtOnce) {
    DataManager& data = AddDataManager();
    engine::GameObject* menus = engine::GameObject::Create("Menus");
    auto* ui = menus->AddComponent<UIManager>();
    auto* home = AddScreen<HomeScreen>(*menus, "Home");
    auto* shop = AddScreen<ShopScreen>(*menus, "Shop");
    auto* settings = AddScreen<SettingsScreen>(*menus, "Settings");
    ui->arrScreens = {home, settings};
    ui->OnInit();

    data.AddMoney(5);
    EXPECT_THAT(home->shown, ElementsAre(5));
    EXPECT_THAT(shop->shown, IsEmpty()) << "not registered";
    EXPECT_THAT(settings->shown, IsEmpty());

    // Replacing the list and running OnInit again adds the shop and keeps the home screen, which
    // still hears the drop from 5 to 3.
    ui->arrScreens = {shop};
    ui->OnInit();
    data.AddMoney(-2);
    EXPECT_THAT(home->shown, ElementsAre(5, 3));
    EXPECT_THAT(shop->shown, ElementsAre(3));
}

TEST_F(DataManagerTest, AddingMoneyOutsideTheHomeSceneOnlyMakesTheTemporaryMenuManager) {
    DataManager& data = AddDataManager();

    data.AddMoney(40);

    EXPECT_EQ(data.GetMoney(), 40);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "No instance of UIManager, a temporary one is created."),
              1);
}

// --- when the file is written --------------------------------------------------------------------

TEST_F(DataManagerTest, FileIsWrittenAtPauseResumeAndQuitOnly) {
    DataManager& data = AddDataManager();
    data.InitData();
    // Removes the file the fresh record was saved to, so that a later file can only come from a
    // new write.
    ASSERT_TRUE(engine::Files::Delete(SavePath()));

    data.SetMusic(0.25f);
    data.AddMoney(70);
    Step(5);
    EXPECT_FALSE(engine::Files::Exists(SavePath())) << "setters change memory only";

    runtime.SetApplicationPaused(true);
    // Delete succeeds only if the file is there, so it checks this write and clears the way for
    // the next.
    ASSERT_TRUE(engine::Files::Delete(SavePath())) << "written when pausing";
    runtime.SetApplicationPaused(false);
    ASSERT_TRUE(engine::Files::Delete(SavePath())) << "written when resuming";

    data.AddMoney(5);
    runtime.Quit();
    const std::optional<DataSave> saved = DataSerializer::Load<DataSave>(SavePath());
    ASSERT_TRUE(saved.has_value()) << "written when quitting";
    EXPECT_EQ(saved->money, 75);
    EXPECT_EQ(saved->musicVol, 0.25f);
}

TEST_F(DataManagerTest, EachWriteAnnouncesTheCoinsAndEquippedGunItLeavesAndAFailureOnlyThePath) {
    DataManager& data = AddDataManager();
    data.InitData();
    std::vector<nlohmann::json> heard;
    const int listener = engine::TraceBus::AddListener(
        [&heard](std::string_view event, const nlohmann::json& fields) {
            heard.push_back({{"event", event}, {"fields", fields}});
        });
    data.AddMoney(120);
    data.UnlockWeapon(3);
    data.SetEquippedWeaponID(3);
    data.Save();
    // Makes the next save fail just before the rename. The setting reaches beyond this manager, so
    // it is put back to None after the save.
    engine::Files::SetFailPointForTesting(engine::Files::FailPoint::BeforeRename);
    data.AddMoney(-20);
    data.Save();
    engine::Files::SetFailPointForTesting(engine::Files::FailPoint::None);
    engine::TraceBus::RemoveListener(listener);

    const nlohmann::json path = SavePath();
    // Unlocking and equipping announce nothing on their own; the gun appears only in the event of
    // the write. The 100 coins are announced though the save after them fails.
    EXPECT_THAT(
        heard,
        ElementsAre(nlohmann::json{{"event", "coins"}, {"fields", {{"money", 120}}}},
                    nlohmann::json{{"event", "save_written"},
                                   {"fields", {{"coins", 120}, {"equipped", 3}, {"path", path}}}},
                    nlohmann::json{{"event", "coins"}, {"fields", {{"money", 100}}}},
                    nlohmann::json{{"event", "save_failed"}, {"fields", {{"path", path}}}}));
}

TEST_F(DataManagerTest, NothingIsWrittenBeforeStartUpHasLoadedTheRecord) {
    AddDataManager();

    runtime.SetApplicationPaused(true);

    // The exists check comes first because is_empty throws for a folder that does not exist.
    EXPECT_TRUE(!std::filesystem::exists(dataDir) || std::filesystem::is_empty(dataDir));
    EXPECT_EQ(log.Count(Error::Error), 0);
}

}  // namespace
}  // namespace frameworktest
