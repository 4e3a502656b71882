// One row of the gun list: its marks follow the player's ownership however often the row is
// recycled, and its buy button opens the shop turned to the row's gun a moment later, in real
// time.

#include "game/screens/UIWeaponCell.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screenstest {
namespace {

class WeaponCellTest : public ScreensTest {
protected:
    UIWeaponCell& MakeRow() {
        GameObject* copy = engine::Instantiate(*engine::Resources::Load(kCellTemplate));
        return *copy->GetComponent<UIWeaponCell>();
    }
};

TEST_F(WeaponCellTest, TheMarksFollowOwnershipAndTheTryObjectIsLeftAlone) {
    struct Case {
        const char* name;
        int id;
        bool buy;
        bool equip;
        bool equipped;
        const char* shownName;
    };
    // Gun 1 is owned and equipped, gun 2 owned, gun 3 not, 99 is in no record.
    const Case cases[] = {
        {"not owned", 3, true, false, false, "Gun3"},
        {"owned", 2, false, true, false, "Gun2"},
        {"owned and equipped", 1, false, false, true, "Gun1"},
        {"not owned after owned", 3, true, false, false, "Gun3"},
        {"no record", 99, true, false, false, ""},
    };
    BuildScreens();
    Own({2});
    UIWeaponCell& row = MakeRow();
    row.btnTry->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row.BindData(c.id);
        EXPECT_EQ(row.ID, c.id);
        EXPECT_EQ(row.btnBuy->IsActiveSelf(), c.buy);
        EXPECT_EQ(row.btnEquip->IsActiveSelf(), c.equip);
        EXPECT_EQ(row.btnEquipped->IsActiveSelf(), c.equipped);
        EXPECT_EQ(row.tmpName->GetText(), c.shownName);
        EXPECT_EQ(row.icon->sprite, c.id == 99 ? "" : "Avatar" + std::to_string(c.id));
        EXPECT_FALSE(row.btnTry->IsActiveSelf());
    }

    // Reload binds the row again to its own gun, after the equipped gun changed.
    row.BindData(2);
    data->SetEquippedWeaponID(2);
    row.Reload();
    EXPECT_TRUE(row.btnEquipped->IsActiveSelf());
    EXPECT_FALSE(row.btnEquip->IsActiveSelf());
}

TEST_F(WeaponCellTest, BuyOpensTheShopAndTurnsItToTheRowsGunAfterAFiftiethOfASecondOfRealTime) {
    BuildScreens();
    UIWeaponCell& row = MakeRow();
    row.BindData(5);
    // Real time: it turns while the game's time stands still.
    engine::Time::SetTimeScale(0.0f);

    row.OnClick_Buy();
    EXPECT_EQ(menu->GetCurrentScreen(), shop);
    EXPECT_EQ(shop->GetCaseIndex(), 0) << "the shop opens on the equipped gun";
    Step();  // 1/60 s
    EXPECT_EQ(shop->GetCaseIndex(), 0);
    Step();
    EXPECT_EQ(shop->GetCaseIndex(), 4);
    EXPECT_EQ(Front().ID, 5);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace screenstest
