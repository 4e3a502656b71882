// The mode-select screen: a show hides the list at once and rebuilds it, the select button opens
// it at the equipped gun's row, equipping from a row rebinds every row, practice and time attack
// change the mode without an ad, and the modes not built yet only say so.

#include "game/screens/UIScreenGameMode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameModeScreenTest : public ScreensTest {
protected:
    // The row in view at a list index, found through the list rather than the screen's cells.
    UIWeaponCell* RowAt(int index) const {
        engine::GameObject* cell = mode->scrollRect->GetCellAt(index);
        return cell == nullptr ? nullptr : cell->GetComponent<UIWeaponCell>();
    }
    std::vector<int> VisibleIds() const {
        std::vector<int> ids;
        const engine::ScrollView& list = *mode->scrollRect;
        for (int i = 0; i < list.GetVisibleCount(); ++i) {
            ids.push_back(RowAt(list.GetFirstVisibleIndex() + i)->ID);
        }
        return ids;
    }
};

TEST_F(GameModeScreenTest, AShowHidesTheListAtOnceAndBindsItsRowsFromTheCatalogue) {
    BuildScreens();
    Own({3});
    data->SetEquippedWeaponID(3);
    ASSERT_EQ(mode->configs.size(), 20u);
    EXPECT_EQ(mode->configs.front()->ID, 1);
    EXPECT_EQ(mode->configs.back()->ID, 20);

    mode->OnClick_SelectWeapon();
    menu->ShowScreen<UIScreenGameMode>();
    EXPECT_EQ(mode->weaponList->GetAlpha(), 0.0f);
    EXPECT_FALSE(mode->weaponList->blocksRaycasts);
    // A 300-unit view of 100-unit rows keeps four rows; the three in view are bound from the top.
    EXPECT_EQ(mode->cells.size(), 4u);
    EXPECT_THAT(VisibleIds(), ElementsAre(1, 2, 3));
    EXPECT_EQ(mode->imgIcon->sprite, "Avatar3");
    EXPECT_EQ(Row(2)->tmpName->GetText(), "Gun2");
}

TEST_F(GameModeScreenTest, SelectWeaponOpensTheListAtTheEquippedGunsRow) {
    struct Case {
        int equipped;
        int firstRow;
    };
    // The last rows cannot reach the top of the view: the list stops at its end.
    const Case cases[] = {{7, 6}, {1, 0}, {20, 17}};
    BuildScreens();
    Own({7, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE("equipped " + std::to_string(c.equipped));
        data->SetEquippedWeaponID(c.equipped);
        if (!mode->IsShow()) {
            menu->ShowScreen<UIScreenGameMode>();
        }
        mode->OnShow();
        mode->OnClick_SelectWeapon();
        EXPECT_EQ(mode->weaponList->GetAlpha(), 1.0f);
        EXPECT_TRUE(mode->weaponList->blocksRaycasts);
        EXPECT_EQ(mode->scrollRect->GetFirstVisibleIndex(), c.firstRow);
        mode->HideWeaponList();
    }
}

TEST_F(GameModeScreenTest, EquippingFromARowRebindsEveryRow) {
    BuildScreens();
    Own({2});
    menu->ShowScreen<UIScreenGameMode>();
    mode->OnClick_SelectWeapon();
    ASSERT_TRUE(Row(1)->btnEquipped->IsActiveSelf());
    ASSERT_TRUE(Row(2)->btnEquip->IsActiveSelf());

    Row(2)->OnClick_Equip();
    EXPECT_EQ(data->GetEquippedWeaponID(), 2);
    EXPECT_EQ(data->currentID, 2);
    EXPECT_TRUE(Row(2)->btnEquipped->IsActiveSelf());
    EXPECT_FALSE(Row(2)->btnEquip->IsActiveSelf());
    // The gun equipped before offers its equip button again.
    EXPECT_TRUE(Row(1)->btnEquip->IsActiveSelf());
    EXPECT_FALSE(Row(1)->btnEquipped->IsActiveSelf());
    EXPECT_TRUE(Row(3)->btnBuy->IsActiveSelf());
    EXPECT_EQ(mode->imgIcon->sprite, "Avatar2");
    EXPECT_THAT(adCalls, IsEmpty());
}

TEST_F(GameModeScreenTest, EquippingRebindsTheRowsThatCameIntoViewAfterTheShow) {
    BuildScreens();
    Own({7, 8, 9});
    data->SetEquippedWeaponID(8);
    menu->ShowScreen<UIScreenGameMode>();
    mode->OnClick_SelectWeapon();
    // Part way down, so that every pooled row is in view, the one kept spare at the show too.
    mode->scrollRect->SetScrollOffset(650.0f);
    ASSERT_THAT(VisibleIds(), ElementsAre(7, 8, 9, 10));

    ASSERT_TRUE(RowAt(7)->btnEquipped->IsActiveSelf());
    RowAt(6)->OnClick_Equip();
    const struct {
        int index;
        bool equip;
        bool equipped;
        bool buy;
    } expected[] = {{6, false, true, false},
                    {7, true, false, false},
                    {8, true, false, false},
                    {9, false, false, true}};
    for (const auto& row : expected) {
        SCOPED_TRACE("row " + std::to_string(row.index));
        UIWeaponCell& cell = *RowAt(row.index);
        EXPECT_EQ(cell.btnEquip->IsActiveSelf(), row.equip);
        EXPECT_EQ(cell.btnEquipped->IsActiveSelf(), row.equipped);
        EXPECT_EQ(cell.btnBuy->IsActiveSelf(), row.buy);
    }
}

TEST_F(GameModeScreenTest, PracticeAndTimeAttackChangeTheModeWithoutAnAd) {
    struct Case {
        const char* name;
        void (*press)(UIScreenGameMode&);
        GameMode expected;
    };
    const Case cases[] = {
        {"practice", [](UIScreenGameMode& screen) { screen.OnClick_BtnPractice(); },
         GameMode::PRACTICE},
        {"time attack", [](UIScreenGameMode& screen) { screen.OnClick_TimeAttackMode(); },
         GameMode::TIME_ATTACK},
    };
    BuildScreens();
    menu->ShowScreen<UIScreenGameMode>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SetCurrentMode(GameMode::SIMULATION);
        adCalls.clear();
        c.press(*mode);
        EXPECT_EQ(game->CurrentMode(), c.expected);
        EXPECT_THAT(adCalls, IsEmpty());
    }
}

TEST_F(GameModeScreenTest, SurviveAndTheGrenadesOnlySayComingSoon) {
    struct Case {
        const char* name;
        void (*press)(UIScreenGameMode&);
    };
    const Case cases[] = {
        {"survive", [](UIScreenGameMode& screen) { screen.OnClick_SurviveMode(); }},
        {"first grenade", [](UIScreenGameMode& screen) { screen.OnClick_Grenade1(); }},
        {"second grenade", [](UIScreenGameMode& screen) { screen.OnClick_Grenade2(); }},
    };
    BuildScreens();
    menu->ShowScreen<UIScreenGameMode>();
    const GameMode before = game->CurrentMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adCalls.clear();
        c.press(*mode);
        EXPECT_THAT(Toasts(), ElementsAre("Coming soon!"));
        EXPECT_EQ(game->CurrentMode(), before);
        EXPECT_THAT(adCalls, IsEmpty());
        EXPECT_EQ(menu->GetCurrentScreen(), mode);
        Run(UIManager::kToastSeconds + 0.1);
    }
}

TEST_F(GameModeScreenTest, BackShowsTheHomeScreen) {
    BuildScreens();
    menu->ShowScreen<UIScreenGameMode>();
    mode->OnClick_BtnBack();
    EXPECT_EQ(menu->GetCurrentScreen(), home);
    EXPECT_TRUE(mode->IsHide());
}

}  // namespace
}  // namespace screenstest
