// The buy-or-try popup: its question and price, a gun id without a record, and its three buttons.

#include "game/screens/UIPopupWeaponNotValid.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screenstest {
namespace {

// Binds the popup to a gun with SetId, presses its buttons and follows the effect into the home
// screen, the gun stand and the shop. BuildScreens has to run first, since it creates the guns and
// registers the popup. The shop's front gun serves as the outside view of which id the popup
// holds.
class WeaponNotValidPopupTest : public ScreensTest {};

TEST_F(WeaponNotValidPopupTest, AsksAboutTheGunByNameAndShowsItsPrice) {
    BuildScreens();
    // Set before SetId, which writes the price into the label.
    data->GetWeaponConfig(4)->price = 1250;
    popup->SetId(4);
    EXPECT_EQ(popup->tmpName->GetText(),
              "You haven't have this Gun4 yet.\nDo you want to buy or try it?");
    EXPECT_EQ(popup->tmpPrice->GetText(), "1250");

    // An id without a record is refused and leaves the popup bound to its gun.
    EXPECT_THROW(popup->SetId(99), engine::ArgumentError);
    EXPECT_EQ(popup->tmpPrice->GetText(), "1250");
    // The shop opens on the popup's gun, so finding 4 in front shows that the refused 99 did not
    // replace the id.
    popup->OnClick_Buy();
    Run(0.05);
    EXPECT_EQ(Front().ID, 4);
}

TEST_F(WeaponNotValidPopupTest, BackAndBuyBringTheEquippedGunBackAndTryOnlyCloses) {
    struct Case {
        const char* name;
        void (UIPopupWeaponNotValid::*press)();
        bool equippedBack;
        bool shop;
    };
    const Case cases[] = {
        {"back", &UIPopupWeaponNotValid::OnClick_BtnBack, true, false},
        {"buy", &UIPopupWeaponNotValid::OnClick_Buy, true, true},
        {"try", &UIPopupWeaponNotValid::OnClick_Try, false, false},
    };
    BuildScreens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the first case, and again for the try case, because buy leaves the shop open.
        if (!home->IsShow()) {
            ShowHome();
        }
        // Browsing onto a gun the player does not own.
        home->OnClick_BtnNextWeapon();
        Run(WeaponManager::kSlideSeconds + 0.05);
        const int browsed = home->GetCurrentID();
        ASSERT_FALSE(data->IsWeaponIDValid(browsed));
        // The fixture gives every gun the same model, so the object itself is compared to tell
        // whether the stand swapped it.
        engine::GameObject* browsedGun = stand->GetShownWeapon();
        menu->ShowPopup<UIPopupWeaponNotValid>();
        popup->SetId(browsed);

        (popup->*c.press)();
        EXPECT_TRUE(popup->IsHide());
        if (c.equippedBack) {
            EXPECT_EQ(stand->GetLastID(), 1);
            EXPECT_NE(stand->GetShownWeapon(), browsedGun);
            EXPECT_EQ(home->tmpName->GetText(), "Gun1");
        } else {
            EXPECT_EQ(stand->GetShownWeapon(), browsedGun);
            EXPECT_EQ(home->tmpName->GetText(), "Gun" + std::to_string(browsed));
        }
        // The cast gives both branches of the conditional a common pointer type, which two
        // different screen classes lack.
        EXPECT_EQ(menu->GetCurrentScreen(), c.shop ? static_cast<ScreenBase*>(shop) : home);
        Run(0.05);
        if (c.shop) {
            EXPECT_EQ(Front().ID, browsed) << "the shop turns to the popup's gun";
        }
        // Holds for all three buttons: buy only leads to the shop, and try does not equip the
        // browsed gun.
        EXPECT_EQ(data->GetEquippedWeaponID(), 1);
        Run(0.5);
    }
}

}  // namespace
}  // namespace screenstest
