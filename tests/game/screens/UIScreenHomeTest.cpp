// The home screen: what a show brings back, paging through the guns and the interstitial at every
// third change, the rewarded equip, the drawer, the camera views, the turntable reset, and the
// ways to the other screens.

#include "game/screens/UIScreenHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tweens.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Degrees between two rotations.
float AngleBetween(glm::quat a, glm::quat b) {
    // The product inverse(a) * b is the turn that takes a to b, so its angle is 0 when the two
    // agree, whatever axis they differ about.
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

class HomeScreenTest : public ScreensTest {
protected:
    float DrawerY() const { return home->inventoryRtf->GetAnchoredPosition().y; }
};

TEST_F(HomeScreenTest, TheFirstShowBringsTheEquippedGunWithItsNameCoinsAndCounter) {
    BuildScreens(20, 250);
    Own({5});
    data->SetEquippedWeaponID(5);
    // A decoy value: the check for 5 further down can pass only if showing the screen overwrites
    // it with the equipped gun.
    data->currentID = 9;
    ASSERT_EQ(home->GetCurrentID(), -1);
    menu->ShowScreen<UIScreenHome>();

    EXPECT_EQ(home->GetCurrentID(), 5);
    EXPECT_EQ(stand->GetLastID(), 5);
    ASSERT_NE(stand->GetShownWeapon(), nullptr);
    // No frame has run since the show, so the gun still stands at the start of its slide, the full
    // distance from its resting place at z 0.
    EXPECT_EQ(stand->GetShownWeapon()->GetTransform()->GetLocalPosition().z,
              -WeaponManager::kSlideDistance);
    EXPECT_EQ(home->tmpName->GetText(), "Gun5");
    EXPECT_EQ(home->tmpMoney->GetText(), "250");
    EXPECT_EQ(home->tmpAmmo->GetText(), "30/30");
    EXPECT_EQ(data->currentID, 5) << "the hunt starts with the equipped gun";
    EXPECT_FALSE(home->btnEquip->interactable);
    EXPECT_TRUE(home->weaponCamera->IsActiveSelf());
    EXPECT_FALSE(home->shopCamera->IsActiveSelf());
}

TEST_F(HomeScreenTest, NextAndBackPageTheGunsAndEveryThirdChangeEitherWayAsksForAnAd) {
    struct Press {
        bool next;
        int shown;
        int adsSoFar;
    };
    // From gun 1 of 20: a back in between counts toward the third change, and back from the
    // first gun wraps to the last.
    const Press presses[] = {
        {true, 2, 0},  {true, 3, 0},   {false, 2, 1}, {true, 3, 1},   {false, 2, 1},
        {false, 1, 2}, {false, 20, 2}, {true, 1, 2},  {false, 20, 3},
    };
    BuildScreens();
    ShowHome();
    // Drops whatever the first show asked for, so the counts below belong to the presses alone.
    adCalls.clear();
    int step = 0;
    for (const Press& press : presses) {
        SCOPED_TRACE("press " + std::to_string(++step));
        // No press leads to 99, so finding 1 afterwards proves that the press itself wrote the
        // equipped gun's ID here and did not just leave the field alone.
        data->currentID = 99;
        if (press.next) {
            home->OnClick_BtnNextWeapon();
        } else {
            home->OnClick_BtnBackWeapon();
        }
        EXPECT_EQ(home->GetCurrentID(), press.shown);
        EXPECT_EQ(stand->GetLastID(), press.shown);
        EXPECT_EQ(home->tmpName->GetText(), "Gun" + std::to_string(press.shown));
        EXPECT_EQ(home->tmpAmmo->GetText(), "30/30");
        // One counter serves both directions: the total rises at presses 3, 6 and 9 and stays put
        // in between, even where the direction changes or the list wraps from gun 1 to gun 20.
        EXPECT_EQ(Count("change_three_times"), press.adsSoFar);
        EXPECT_EQ(data->currentID, 1) << "browsing never changes the gun the hunt starts with";
        EXPECT_EQ(home->btnEquip->interactable, press.shown != 1);
        // Lets the slide finish, with a small margin, so that the next press starts from a gun at
        // rest.
        Run(WeaponManager::kSlideSeconds + 0.05);
    }
    EXPECT_EQ(adCalls.size(), 3u) << "the changes ask for nothing else";
}

TEST_F(HomeScreenTest, EquipGrantsTheShownGunForARewardAndThenDisablesItself) {
    BuildScreens();
    ShowHome();
    // Two presses go from gun 1 to gun 3 and stay one short of the third change, which would bring
    // in an interstitial.
    home->OnClick_BtnNextWeapon();
    home->OnClick_BtnNextWeapon();
    ASSERT_TRUE(home->btnEquip->interactable);
    adCalls.clear();

    // Gun 3 is not owned: the reward equips whatever is shown.
    home->OnClick_BtnEquip();
    EXPECT_THAT(adCalls, ElementsAre("equip_gun_home"));
    EXPECT_EQ(data->GetEquippedWeaponID(), 3);
    EXPECT_EQ(data->currentID, 3);
    EXPECT_FALSE(home->btnEquip->interactable);
    EXPECT_EQ(home->GetCurrentID(), 3);
}

TEST_F(HomeScreenTest, BrowsingThenSettingsAndBackBringsTheEquippedGunInFromTheLeft) {
    BuildScreens();
    ShowHome();
    // Kept as a pointer so that the later comparison tells the same object on the stand from a
    // fresh copy of the same gun.
    engine::GameObject* first = stand->GetShownWeapon();

    // Without browsing, a show keeps the gun on the stand.
    home->OnClick_BtnSettings();
    settings->OnClick_BtnBack();
    EXPECT_EQ(stand->GetShownWeapon(), first);

    home->OnClick_BtnNextWeapon();
    Run(WeaponManager::kSlideSeconds + 0.05);
    home->OnClick_BtnSettings();
    EXPECT_EQ(menu->GetCurrentScreen(), settings);
    Run(0.5);
    settings->OnClick_BtnBack();

    EXPECT_EQ(menu->GetCurrentScreen(), home);
    EXPECT_TRUE(settings->IsHide());
    EXPECT_EQ(home->GetCurrentID(), 1);
    EXPECT_EQ(home->tmpName->GetText(), "Gun1");
    engine::GameObject* back = stand->GetShownWeapon();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(stand->GetLastID(), 1);
    // Read straight after the show, before a frame runs: the equipped gun has been put at the
    // negative end of the slide, although the browsing before went forward.
    EXPECT_EQ(back->GetTransform()->GetLocalPosition().z, -WeaponManager::kSlideDistance);
    Run(WeaponManager::kSlideSeconds + 0.05);
    EXPECT_EQ(back->GetTransform()->GetLocalPosition().z, 0.0f);
    EXPECT_FALSE(home->btnEquip->interactable);
}

TEST_F(HomeScreenTest, TheDrawerSlidesOpenAndShutAndASecondPressTurnsItMidSlide) {
    BuildScreens();
    ShowHome();

    home->OnClick_BtnInfo();
    // The arrow flips through its y scale in the press itself, while the drawer still has its
    // whole slide to go.
    EXPECT_EQ(home->arrowTF->GetLocalScale(), glm::vec3(1.0f, -1.0f, 1.0f));
    Run(UIScreenHome::kDrawerSeconds + 0.05);
    EXPECT_FLOAT_EQ(DrawerY(), UIScreenHome::kDrawerOpenY);

    home->OnClick_BtnInfo();
    EXPECT_EQ(home->arrowTF->GetLocalScale(), glm::vec3(1.0f, 1.0f, 1.0f));
    // Three frames of 1/60 s stop the closing slide part way, which the two bounds below confirm
    // before the direction is reversed.
    Step(3);
    const float midway = DrawerY();
    EXPECT_LT(midway, UIScreenHome::kDrawerOpenY);
    EXPECT_GT(midway, UIScreenHome::kDrawerClosedY);

    // The open slide starts from where the closing one stopped, which no longer runs.
    const int running = engine::Tweens::Get().GetActiveCount();
    home->OnClick_BtnInfo();
    EXPECT_EQ(engine::Tweens::Get().GetActiveCount(), running);
    EXPECT_EQ(home->arrowTF->GetLocalScale(), glm::vec3(1.0f, -1.0f, 1.0f));
    Step();
    // A single frame after the press the drawer is already above the point where it was caught, so
    // the slide did not restart from the closed position.
    EXPECT_GT(DrawerY(), midway);
    Run(UIScreenHome::kDrawerSeconds + 0.05);
    EXPECT_FLOAT_EQ(DrawerY(), UIScreenHome::kDrawerOpenY);
}

TEST_F(HomeScreenTest, TheViewButtonCyclesTheCameraThroughItsViewsLinearly) {
    BuildScreens();
    ShowHome();
    engine::Transform* camera = home->weaponCameraTf.Get();
    // The first press goes to view 1, since the screen starts on view 0, and the third wraps from
    // view 2 back to 0.
    const int expected[] = {1, 2, 0, 1};
    for (int view : expected) {
        SCOPED_TRACE("view " + std::to_string(view));
        // Both ends of the turn are noted before the press, because the camera's own rotation
        // changes as soon as the turn runs.
        const glm::quat from = camera->GetLocalRotation();
        const glm::quat to = engine::Transform::FromEuler(kViews[view]);
        home->OnClick_BtnChangeView();
        // Linear: about half way at half the time (an eased turn would be well past it).
        Run(UIScreenHome::kViewSeconds / 2.0);
        const float total = AngleBetween(from, to);
        // The margin is a tenth of the whole turn: for a 90 degree turn, anything from 36 to 54
        // degrees passes at half time.
        EXPECT_NEAR(AngleBetween(from, camera->GetLocalRotation()), total / 2.0f, total * 0.1f);
        Run(UIScreenHome::kViewSeconds / 2.0 + 0.05);
        EXPECT_NEAR(AngleBetween(camera->GetLocalRotation(), to), 0.0f, 1e-2f);
    }

    // A scene without views leaves the camera where it is.
    home->views.clear();
    const glm::quat before = camera->GetLocalRotation();
    home->OnClick_BtnChangeView();
    Run(UIScreenHome::kViewSeconds + 0.05);
    // Exact equality holds here because an empty list of views must start no turn at all, not even
    // one that ends where it began.
    EXPECT_EQ(camera->GetLocalRotation(), before);
}

TEST_F(HomeScreenTest, ResetViewTurnsTheTableBackAfterItsAd) {
    BuildScreens();
    ShowHome();
    engine::Transform* table = turntable->GetTransform();
    table->SetLocalEulerAngles({0.0f, 70.0f, 0.0f});
    adCalls.clear();

    home->OnClick_BtnResetView();
    EXPECT_THAT(adCalls, ElementsAre("reset_view"));
    Run(MouseDragRotate::kResetSeconds + 0.05);
    // The quaternion takes w first, so this one is the identity: the reset brings the 70 degree
    // turn back to no rotation.
    EXPECT_NEAR(AngleBetween(table->GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 0.0f,
                1e-2f);
}

TEST_F(HomeScreenTest, TheButtonsLeadToTheirScreensAndPlayDoesNotWaitForItsAd) {
    struct Way {
        const char* name;
        void (*press)(UIScreenHome&);
        std::vector<std::string> ads;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers that the
    // table stores.
    const Way ways[] = {
        {"play", [](UIScreenHome& screen) { screen.OnClick_BtnPlay(); }, {"Click Play"}},
        {"shop", [](UIScreenHome& screen) { screen.OnClick_BtnShop(); }, {}},
        {"settings", [](UIScreenHome& screen) { screen.OnClick_BtnSettings(); }, {}},
    };
    BuildScreens();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A way out leaves home hidden, so it has to be shown again before the next button can be
        // pressed.
        if (!home->IsShow()) {
            ShowHome();
        }
        // Cleared after the show, not before it, so that requests made by showing home don't count
        // against the button.
        adCalls.clear();
        ScreenBase* before = menu->GetCurrentScreen();
        way.press(*home);
        // At once, in the same call.
        EXPECT_NE(menu->GetCurrentScreen(), before);
        EXPECT_TRUE(home->IsHide());
        EXPECT_EQ(adCalls, way.ads);
        Run(0.5);
    }
    // Settings is the last row of the table, so its screen is the one left showing.
    EXPECT_EQ(menu->GetCurrentScreen(), settings);
}

TEST_F(HomeScreenTest, TheTryButtonPunchesWhenItAppears) {
    BuildScreens();
    engine::Transform* button = home->btnTry->GetTransform();
    home->SetBtnTry(true);
    EXPECT_TRUE(home->btnTry->IsActiveSelf());
    Step(3);
    // Part way through the punch the scale is off 1. The exact check after the full time shows
    // that the button doesn't keep a leftover of it.
    EXPECT_NE(button->GetLocalScale(), glm::vec3(1.0f));
    Run(UIScreenHome::kTryPunchSeconds + 0.05);
    EXPECT_EQ(button->GetLocalScale(), glm::vec3(1.0f));

    home->SetBtnTry(false);
    EXPECT_FALSE(home->btnTry->IsActiveSelf());
}

}  // namespace
}  // namespace screenstest
