// The weapon catalogue: the shipped assets/weapons.json as DataManager takes it, templates named
// by the records found only when asked for, and bad catalogues refused with the file, the field
// and the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/content/AssetTestSupport.h"

#include "content/assets/WeaponCatalogueLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "framework/data/DataManager.h"

namespace contenttest {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Json = nlohmann::json;

// Reads the shipped weapon catalogue, gives it to a DataManager, and checks how bad catalogues are
// refused. This set is the full list of classes the shipped file must contain, compared as a
// whole, so both a lost gun and an unexpected one fail. GoodCatalogue supplies a small valid
// document for the spoiled cases, and files that cannot be read at all are tested apart from those
// with a bad field.
const std::set<std::string> kGunClasses = {
    "AA12",  "AK47",    "AWM",    "Baretta9", "DesertEagle", "Dragonov",  "Flashbang",
    "Glock", "Grenade", "K98",    "M1911",    "M4A1",        "Magnum357", "MP5",
    "P90",   "ScarL",   "Spas12", "Tec9",     "Uzi",         "Vector"};

// No model templates are registered here. The catalogue must load all the same, and the lookup
// test relies on starting without them.
class WeaponCatalogueTest : public ::testing::Test {
protected:
    WeaponCatalogueTest() { engine::Log::SetStderrEnabled(false); }
    ~WeaponCatalogueTest() override { engine::Log::SetStderrEnabled(true); }

    engine::LogCapture log;
    engine::Runtime runtime;
};

TEST_F(WeaponCatalogueTest, ShippedCatalogueHoldsTheTwentyGunsInIdOrder) {
    const auto catalogue = content::LoadWeaponCatalogue();
    ASSERT_TRUE(catalogue.Ok()) << catalogue.ErrorText();
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), IsEmpty());
    // Guards the loop below, which indexes entries 0 to 19.
    ASSERT_THAT(*catalogue.value, SizeIs(20));

    std::set<std::string> classes;
    std::set<WeaponType> types;
    int starters = 0;
    for (int i = 0; i < 20; ++i) {
        const WeaponSO& gun = *(*catalogue.value)[i];
        SCOPED_TRACE(gun.name);
        // Ids run from 1 without gaps: entry 0 has id 1 and entry 19 has id 20.
        EXPECT_EQ(gun.ID, i + 1);
        EXPECT_EQ(gun.name, gun.TypeName()) << "each gun is named after its class";
        EXPECT_EQ(gun.GetName(), gun.TypeName());
        // A set drops repeats, so if two guns shared a class it would hold at most 19 names and
        // differ from the expected 20.
        classes.insert(std::string(gun.TypeName()));
        types.insert(gun.weaponType);
        // A price of 0 or less marks a gun the player owns from the start. The total is compared
        // with the manager's unlocked list below.
        starters += gun.price <= 0 ? 1 : 0;
    }
    EXPECT_EQ(classes, kGunClasses);
    EXPECT_THAT(types, SizeIs(6)) << "every category has a gun";
    EXPECT_GE(starters, 2);
    EXPECT_LE(starters, 3);

    auto* data = engine::GameObject::Create("Systems")->AddComponent<DataManager>();
    // The configurations go in before Create, because the unlocked list checked next depends on
    // the guns' prices.
    data->SetWeaponConfigs(*catalogue.value);
    data->Create();
    EXPECT_THAT(data->dataSave.weaponUnlocked, SizeIs(starters));
}

TEST_F(WeaponCatalogueTest, ModelTemplatesAreLookedUpOnlyWhenAsked) {
    const auto catalogue = content::LoadWeaponCatalogue();
    ASSERT_TRUE(catalogue.Ok()) << catalogue.ErrorText();
    const WeaponSO& glock = *catalogue.value->front();
    // The same record returns null here and the template further down, so an early miss must not
    // be remembered.
    EXPECT_EQ(glock.GetPrefab(), nullptr) << "no model is registered yet";

    // An empty builder is enough, since only the template's address is compared and nothing is
    // instantiated.
    engine::Template* model = engine::Resources::Register(glock.prefab, [](engine::GameObject&) {});
    engine::Template* showcase =
        engine::Resources::Register(glock.prefabCase, [](engine::GameObject&) {});
    EXPECT_EQ(glock.GetPrefab(), model);
    EXPECT_EQ(glock.GetPrefabCase(), showcase);
}

// Two good guns, the first free.
Json GoodCatalogue() {
    // The asset names are derived from the class: "Glock" gives Weapon_Glock, Case_Glock and
    // Icon_Glock. The stats are all within 0 to 100, so a case can push a single one out of range.
    auto gun = [](int id, const char* cls, int price) {
        return Json{{"class", cls},
                    {"ID", id},
                    {"name", cls},
                    {"prefab", std::string("Weapon_") + cls},
                    {"prefabCase", std::string("Case_") + cls},
                    {"fireStyle", "Non_Auto"},
                    {"weaponType", "Pistol"},
                    {"avatar", std::string("Icon_") + cls},
                    {"stats",
                     {{"accuracy", 50},
                      {"magazine", 12},
                      {"damage", 30},
                      {"fireRate", 40},
                      {"stability", 60}}},
                    {"price", price}};
    };
    // This is the smallest catalogue that is accepted: it takes at least two guns, one of them
    // free. Dropping either gun or pricing the first breaks a rule.
    return Json{{"weapons", Json::array({gun(1, "Glock", 0), gun(2, "M1911", 400)})}};
}

TEST_F(WeaponCatalogueTest, BadCataloguesAreRefusedNamingFileFieldAndReason) {
    // Each edit breaks one rule and leaves the others intact. Erasing gun 1 keeps the free Glock,
    // so only the count is wrong. Raising the Glock's price to 10 leaves prices of 10 and 400, so
    // no gun is free. With a repeated id the later gun is blamed. Rules about the catalogue as a
    // whole are reported on "weapons", without an index.
    const std::vector<SpoiledCase> cases = {
        {"repeated id", [](Json& d) { d["weapons"][1]["ID"] = 1; }, "weapons[1].ID",
         "gun id 1 is already used by weapons[0]"},
        {"one gun", [](Json& d) { d["weapons"].erase(1); }, "weapons", "at least two"},
        {"no free gun", [](Json& d) { d["weapons"][0]["price"] = 10; }, "weapons",
         "no gun has a price of 0 or less"},
        {"unknown class", [](Json& d) { d["weapons"][1]["class"] = "Bazooka"; }, "weapons[1].class",
         "no gun class is named 'Bazooka'"},
        {"stat above 100", [](Json& d) { d["weapons"][0]["stats"]["damage"] = 101; },
         "weapons[0].stats.damage", "must be between 0.0 and 100.0"},
        {"unknown category", [](Json& d) { d["weapons"][0]["weaponType"] = "Cannon"; },
         "weapons[0].weaponType", "unknown name \"Cannon\""},
        {"missing price", [](Json& d) { d["weapons"][1].erase("price"); }, "weapons[1].price",
         "is missing"},
        {"empty model name", [](Json& d) { d["weapons"][0]["prefab"] = ""; }, "weapons[0].prefab",
         "must not be empty"},
        {"no list", [](Json& d) { d["weapons"] = Json::object(); }, "weapons", "expected an array"},
    };
    ExpectEachSpoilRefused(
        GoodCatalogue(), cases, "weapons-test.json",
        [](const std::string& text, const std::string& name) {
            return content::ParseWeaponCatalogue(text, name);
        },
        log);
}

TEST_F(WeaponCatalogueTest, AFileThatCannotBeReadIsOneProblemNamingIt) {
    // Holds a finished result, not an edit: both loads run while the array below is being built.
    struct Case {
        const char* what;
        content::AssetResult<content::WeaponCatalogue> result;
    };
    // One file does not exist, and the other text ends inside an open object, so neither gets as
    // far as checking fields.
    const Case cases[] = {
        {"missing", content::LoadWeaponCatalogue("/nonexistent/weapons.json")},
        {"cut short", content::ParseWeaponCatalogue(R"({ "weapons": [ { "ID": 1 )", "cut.json")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.result.Ok());
        ASSERT_THAT(c.result.errors, SizeIs(1)) << c.result.ErrorText();
        // The fault belongs to the whole file, so no field may be named.
        EXPECT_TRUE(c.result.errors.front().field.empty()) << c.result.ErrorText();
    }
}

}  // namespace
}  // namespace contenttest
