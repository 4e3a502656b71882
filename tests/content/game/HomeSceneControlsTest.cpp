// The home scene's controls, clicked as a finger clicks them: each button, slider and toggle of
// the home, settings and mode-select screens, the gun list's rows and the buy-or-try popup
// reaches the operation it is bound to, and what the player sees on arrival.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/data/DataManager.h"
#include "game/app/GameManager.h"
#include "game/screens/UIPopupWeaponNotValid.h"
#include "game/screens/UIScreenGameMode.h"
#include "game/screens/UIScreenHome.h"
#include "game/screens/UIScreenSettings.h"
#include "game/screens/UIScreenShop.h"
#include "game/screens/UIWeaponCell.h"
#include "game/showcase/MouseDragRotate.h"
#include "game/showcase/WeaponManager.h"
#include "tests/content/game/HomeSceneFixture.h"

namespace contenttest {
namespace {

using engine::GameObject;

// Short names for the objects the tests read again and again. The helpers that return a reference
// dereference what they look up without a check, so their paths must exist in the scene; they look
// it up on every call, which keeps them right after a relaunch.
class HomeSceneControlsTest : public HomeSceneTest {
protected:
    static DataManager& Data() { return DataManager::Instance(); }
    static int GunCount() { return static_cast<int>(Data().GetWeaponConfigs().size()); }
    static UIScreenHome& Home() { return *ComponentAt<UIScreenHome>("Canvas/Home"); }
    static WeaponManager& Stand() { return *ComponentAt<WeaponManager>("Showcase"); }
    static engine::CanvasGroup& WeaponList() {
        return *ComponentAt<engine::CanvasGroup>("Canvas/GameMode/WeaponList");
    }
    static engine::ScrollView& GunList() {
        return *ComponentAt<engine::ScrollView>("Canvas/GameMode/WeaponList/Scroll");
    }
    // The first id from the start of the catalogue that the player does not own.
    static int FirstGunNotOwned() {
        // Goes in catalogue order and asks the data each time, so unlocking the gun it returned
        // makes the next call return a later one. It gives 0 when every gun is owned, which
        // callers rule out before they use the id.
        for (const auto& record : Data().GetWeaponConfigs()) {
            if (!Data().IsWeaponIDValid(record->ID)) {
                return record->ID;
            }
        }
        return 0;
    }
    // Has to start on the home screen, because the click goes through the hit test. The half
    // second lets the mode screen finish showing before the next click.
    void OpenModeScreen() {
        Click("Canvas/Home/Play");
        Run(0.5);
    }
    void OpenGunList() {
        OpenModeScreen();
        Click("Canvas/GameMode/SelectWeapon");
        Run(0.3);
    }
    // The row of the gun list bound to `id`, when it is in view.
    static GameObject* RowOf(int id) {
        // Searches only the rows in view: with a first visible index of 3 and 5 visible rows it
        // looks at 3 to 7. A gun scrolled out of view gives nullptr even though it is in the list.
        engine::ScrollView& list = GunList();
        for (int i = 0; i < list.GetVisibleCount(); ++i) {
            GameObject* row = list.GetCellAt(list.GetFirstVisibleIndex() + i);
            if (row != nullptr && row->GetComponent<UIWeaponCell>()->ID == id) {
                return row;
            }
        }
        return nullptr;
    }
    // Takes the child for granted. The gun list test looks for each child by name before it calls
    // this.
    static GameObject& ChildOf(GameObject& row, const char* name) {
        return *row.GetTransform()->Find(name)->GetGameObject();
    }
};

TEST_F(HomeSceneControlsTest, TheHomeScreenShowsOnArrivalWithTheEquippedGunInView) {
    EXPECT_EQ(Current(), &Home());
    GameObject* gun = Stand().GetShownWeapon();
    // The checks below read through this pointer, so the test stops here when the stand is empty.
    ASSERT_NE(gun, nullptr);
    const WeaponSO* record = Data().GetEquippedWeaponConfig();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Stand().GetLastID(), record->ID);
    EXPECT_EQ(gun->GetName(), record->prefab + "(Clone)");
    EXPECT_EQ(gun->GetTransform()->GetParent(), At("Showcase/Turntable")->GetTransform());
    EXPECT_EQ(Home().tmpName->GetText(), record->name);
    // The cast drops the decimals that to_string would print for a fraction: a magazine of 30 has
    // to read "30/30".
    const std::string rounds = std::to_string(static_cast<int>(record->stats.magazine));
    EXPECT_EQ(Home().tmpAmmo->GetText(), rounds + "/" + rounds);

    // Seen through the showcase camera, the main camera while the shop's is off, with no widget
    // over the middle of the screen where the gun stands.
    auto* camera = ComponentAt<engine::Camera>("WeaponSimulation/CameraRig/WeaponCamera");
    EXPECT_EQ(engine::Camera::Main(), camera);
    EXPECT_FALSE(At("ShopGroup/CameraPivot/ShopCamera")->IsActiveInHierarchy());
    // Direction from the camera to the gun, at unit length so that its dot product with the
    // forward direction is the cosine of the angle between them. The clamp keeps a rounding error
    // just above 1 from turning acos into NaN. With a field of view of 60 degrees the gun may lie
    // up to 30 degrees off the axis.
    const glm::vec3 toGun =
        glm::normalize(gun->GetTransform()->GetPosition() - camera->GetTransform()->GetPosition());
    EXPECT_LT(glm::degrees(std::acos(
                  glm::clamp(glm::dot(toGun, camera->GetTransform()->Forward()), -1.0f, 1.0f))),
              camera->GetFieldOfView() / 2.0f);
    // nullptr means that no widget takes a press there. The drag in the ResetView case starts at
    // this same point and relies on it.
    EXPECT_EQ(engine::EventSystem::Get().RaycastUi(CentreOf(*At("Canvas/Home"))), nullptr);
}

// Every gun, paged through with the next button, stands whole in the showcase camera's view and
// fills a good part of its width.
TEST_F(HomeSceneControlsTest, EveryGunFitsTheShowcaseView) {
    const auto& camera = *ComponentAt<engine::Camera>("WeaponSimulation/CameraRig/WeaponCamera");
    // One step per gun, starting from whichever is on show. The next button moves one id on and
    // wraps round at the end, so this many steps visit each gun once.
    for (int i = 0; i < GunCount(); ++i) {
        SCOPED_TRACE(Stand().GetLastID());
        GameObject* gun = Stand().GetShownWeapon();
        ASSERT_NE(gun, nullptr);
        // SpanInView also checks that every corner is inside the view. The view is 2 wide in its
        // units, from -1 to 1, so a span of 0.5 is a quarter of it.
        const float span = SpanInView(MeshCornersInView(camera, *gun));
        EXPECT_GT(span, 0.5f) << "the gun shows smaller than a quarter of the view";
        Click("Canvas/Home/Next");
        // Waits out the slide plus a small margin, so that the next gun is measured at rest and
        // not on its way in.
        Run(WeaponManager::kSlideSeconds + 0.05);
    }
}

TEST_F(HomeSceneControlsTest, EachHomeButtonReachesItsOperation) {
    // `before` prepares a case that needs more than a fresh home screen and may be empty; `check`
    // runs once the click has had time to take effect.
    struct Case {
        const char* button;
        std::function<void()> before;
        std::function<void()> check;
    };
    // The id after `id`, for ids that run from 1 to the number of guns: with 12 guns 11 gives 12,
    // and 12 gives 12 % 12 + 1 = 1.
    const auto next = [](int id) { return id % GunCount() + 1; };
    const Case cases[] = {
        {"Shop", nullptr, [] { EXPECT_EQ(Current(), ComponentAt<UIScreenShop>("Canvas/Shop")); }},
        {"Settings", nullptr,
         [] { EXPECT_EQ(Current(), ComponentAt<UIScreenSettings>("Canvas/Settings")); }},
        {"Play", nullptr,
         [this] {
             EXPECT_EQ(Current(), ComponentAt<UIScreenGameMode>("Canvas/GameMode"));
             // Compares the whole list, so a second ad request fails as surely as a missing one.
             EXPECT_EQ(AdPlacements(), std::vector<std::string>{"Click Play"});
         }},
        {"Next", nullptr,
         [next] {
             // Paging does not equip, so the equipped id still tells where the paging started.
             EXPECT_EQ(Stand().GetLastID(), next(Data().GetEquippedWeaponID()));
             EXPECT_EQ(Home().tmpName->GetText(),
                       Data().GetWeaponConfig(Stand().GetLastID())->name);
         }},
        {"Back", nullptr,
         [next] {
             // Checked from the other end, which spares a wrap below 1: with 12 guns and gun 1
             // equipped, Back has to show gun 12, and next(12) is 1.
             EXPECT_EQ(next(Stand().GetLastID()), Data().GetEquippedWeaponID());
             EXPECT_EQ(Home().tmpName->GetText(),
                       Data().GetWeaponConfig(Stand().GetLastID())->name);
         }},
        {"ChangeView", nullptr,
         [] {
             // The launch starts on view 0, so one click leads to view 1. The remainder brings
             // that back to 0 when there is only a single view.
             const glm::quat view =
                 engine::Transform::FromEuler(Home().views.at(1 % Home().views.size()));
             const glm::quat now = Home().weaponCameraTf->GetLocalRotation();
             // A quaternion and its negative are the same rotation, hence the absolute value.
             // Above 0.9999 the two differ by less than about 1.6 degrees.
             EXPECT_GT(std::abs(glm::dot(now, view)), 0.9999f);
         }},
        {"Info", nullptr,
         [] {
             EXPECT_FLOAT_EQ(Home().inventoryRtf->GetAnchoredPosition().y,
                             UIScreenHome::kDrawerOpenY);
             // The arrow is turned over by mirroring its height, not by a rotation.
             EXPECT_FLOAT_EQ(Home().arrowTF->GetLocalScale().y, -1.0f);
         }},
        // The button only wakes once a drag to the left has turned the table: a press on the
        // showcase and a move to the left.
        {"ResetView",
         [this] {
             // The middle of the home panel is free of widgets, so the press reaches the showcase
             // and not a button.
             const glm::vec2 middle = CentreOf(*At("Canvas/Home"));
             Press(middle);
             MoveTo(middle - glm::vec2(200.0f, 0.0f));
             Release();
             EXPECT_TRUE(
                 ComponentAt<MouseDragRotate>("Showcase/Turntable")->btnResetView->interactable);
             // The size of w is the cosine of half the turn, so below 0.9999 the table has turned
             // by more than about 1.6 degrees. The check after the click asks for the reverse:
             // back to no turn at all.
             EXPECT_LT(std::abs(At("Showcase/Turntable")->GetTransform()->GetLocalRotation().w),
                       0.9999f)
                 << "the drag did not turn the table";
             heard.clear();
         },
         [this] {
             EXPECT_EQ(AdPlacements(), std::vector<std::string>{"reset_view"});
             EXPECT_GT(std::abs(At("Showcase/Turntable")->GetTransform()->GetLocalRotation().w),
                       0.9999f);
             EXPECT_FALSE(
                 ComponentAt<MouseDragRotate>("Showcase/Turntable")->btnResetView->interactable);
         }},
        // Equipping wants another gun on show than the equipped one.
        {"Equip",
         [this] {
             // The launch shows the equipped gun, for which the button has to be off. Paging one
             // gun on is what turns it on.
             EXPECT_FALSE(Home().btnEquip->interactable);
             Click("Canvas/Home/Next");
             Run(0.5);
             heard.clear();
         },
         [this] {
             EXPECT_EQ(AdPlacements(), std::vector<std::string>{"equip_gun_home"});
             // The gun on show has become the equipped one, so the button has to switch itself off
             // again, as the next check asks.
             EXPECT_EQ(Data().GetEquippedWeaponID(), Stand().GetLastID());
             EXPECT_FALSE(Home().btnEquip->interactable);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Every case relaunches, so a screen left open or a turned table does not reach the next
        // one.
        ToHome();
        if (c.before) {
            c.before();
        }
        // Forgets the events of the launch and of the preparation, so the ad lists in the checks
        // hold only what this click asked for.
        heard.clear();
        Click(std::string("Canvas/Home/") + c.button);
        // One wait for all cases, so it has to outlast the slowest of the fades and slides that
        // the checks look at.
        Run(0.7);
        c.check();
    }
}

TEST_F(HomeSceneControlsTest, SettingsControlsStoreWhatThePlayerSets) {
    Click("Canvas/Home/Settings");
    Run(0.5);
    // A press puts a slider where the pointer is: the middle of its range.
    struct Case {
        const char* control;
        std::function<float()> stored;
        float expected;
    };
    // Read before any click, because the toggle flips whatever is stored: the value expected
    // afterwards is the opposite of this one.
    const bool haptic = Data().GetHaptic();
    const Case cases[] = {
        {"Music", [] { return Data().GetMusic(); }, 0.5f},
        {"Sound", [] { return Data().GetSound(); }, 0.5f},
        {"Sensitivity", [] { return Data().GetSensitivity(); }, 1.5f},
        {"Haptic", [] { return Data().GetHaptic() ? 1.0f : 0.0f; }, haptic ? 0.0f : 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Click(std::string("Canvas/Settings/") + c.control);
        // The tolerance allows for a pointer that does not hit the exact middle of the range. The
        // toggle is read as 0 or 1 so that it fits the same check.
        EXPECT_NEAR(c.stored(), c.expected, 0.01f);
    }
    Click("Canvas/Settings/Back");
    Run(0.5);
    EXPECT_EQ(Current(), &Home());
}

TEST_F(HomeSceneControlsTest, ModeScreenButtonsAndTheGunListsCloseButton) {
    OpenModeScreen();
    // Each toast drifts over the next button down, which must still take its press.
    for (const char* comingSoon : {"Survive", "Grenade1", "Grenade2"}) {
        SCOPED_TRACE(comingSoon);
        // All three buttons show the same text, so an earlier toast left in the record would pass
        // for this button's own.
        heard.clear();
        Click(std::string("Canvas/GameMode/") + comingSoon);
        EXPECT_TRUE(HeardToast("Coming soon!"));
        EXPECT_TRUE(AdPlacements().empty());
    }

    Click("Canvas/GameMode/SelectWeapon");
    Run(0.3);
    // The list is shown and hidden through its canvas group, and both values matter: at alpha 0 it
    // would still swallow presses meant for the screen below if it went on blocking raycasts.
    EXPECT_FLOAT_EQ(WeaponList().GetAlpha(), 1.0f);
    EXPECT_TRUE(WeaponList().blocksRaycasts);
    Click("Canvas/GameMode/WeaponList/Close");
    // No time is run after the close click, so the list has to vanish at once, without a fade.
    EXPECT_FLOAT_EQ(WeaponList().GetAlpha(), 0.0f);
    EXPECT_FALSE(WeaponList().blocksRaycasts);

    Click("Canvas/GameMode/Back");
    Run(0.5);
    EXPECT_EQ(Current(), &Home());
}

TEST_F(HomeSceneControlsTest, PracticeAndTimeAttackStartTheirHunts) {
    const std::pair<const char*, GameMode> cases[] = {{"Practice", GameMode::PRACTICE},
                                                      {"TimeAttack", GameMode::TIME_ATTACK}};
    for (const auto& [button, mode] : cases) {
        SCOPED_TRACE(button);
        ToHome();
        OpenModeScreen();
        heard.clear();
        Click(std::string("Canvas/GameMode/") + button);
        // Read straight after the click, before the hunt's scene is waited for: the mode changes
        // first and the scene follows.
        EXPECT_EQ(GameManager::Instance().CurrentMode(), mode);
        EXPECT_TRUE(AdPlacements().empty());
        // Runs until the load is heard, for ten seconds at most, because the cover's fade comes
        // before it.
        EXPECT_TRUE(RunUntilHeard("scene_loaded", {{"scene", "EnvironmentScene"}}, 10.0));
    }
}

TEST_F(HomeSceneControlsTest, TheGunListShowsARowPerGunAndItsRowsEquipAndOpenTheShop) {
    // Despite its name this gun is not owned yet; the unlock below makes it so. If only gun 1 of
    // 1, 2, 3 is owned, this is 2, and the second call, after the unlock, gives 3.
    const int owned = FirstGunNotOwned();
    ASSERT_NE(owned, 0);
    Data().UnlockWeapon(owned);
    const int notOwned = FirstGunNotOwned();
    ASSERT_NE(notOwned, 0);
    // Kept from before the clicks, since the row of this gun has to change once another gun is
    // equipped. The unlocking comes before the list is opened, so that the rows are filled with it
    // in place.
    const int equipped = Data().GetEquippedWeaponID();
    OpenGunList();

    engine::ScrollView& list = GunList();
    // Counts all the guns, in view or not, whereas the loop below can look only at the rows in
    // view.
    EXPECT_EQ(list.GetCellCount(), GunCount());
    ASSERT_GT(list.GetVisibleCount(), 0);
    for (int i = 0; i < list.GetVisibleCount(); ++i) {
        const int index = list.GetFirstVisibleIndex() + i;
        SCOPED_TRACE(index);
        GameObject* row = list.GetCellAt(index);
        ASSERT_NE(row, nullptr);
        const auto* cell = row->GetComponent<UIWeaponCell>();
        ASSERT_NE(cell, nullptr);
        // Rows follow the catalogue's order, so a row's index in the list is also its gun's index
        // there.
        EXPECT_EQ(cell->ID, Data().GetWeaponConfigs().at(index)->ID);
        for (const char* child : {"Icon", "Name", "Equip", "Equipped", "Buy", "Try"}) {
            EXPECT_NE(row->GetTransform()->Find(child), nullptr) << child;
        }
        // Compares the objects themselves, so a field that points into another row, or at a
        // template, fails even when the names match.
        EXPECT_EQ(cell->icon->GetGameObject(), &ChildOf(*row, "Icon"));
        EXPECT_EQ(cell->tmpName->GetGameObject(), &ChildOf(*row, "Name"));
        EXPECT_EQ(cell->btnEquip.Get(), &ChildOf(*row, "Equip"));
        EXPECT_EQ(cell->btnEquipped.Get(), &ChildOf(*row, "Equipped"));
        EXPECT_EQ(cell->btnBuy.Get(), &ChildOf(*row, "Buy"));
        EXPECT_EQ(cell->btnTry.Get(), &ChildOf(*row, "Try"));
    }

    // An owned gun's equip button; the equipped gun's row then offers its own equip again.
    GameObject* ownedRow = RowOf(owned);
    GameObject* equippedRow = RowOf(equipped);
    // All the guns used here have to be in view without scrolling, because RowOf gives nullptr for
    // the others.
    ASSERT_TRUE(ownedRow && equippedRow);
    Click(ChildOf(*ownedRow, "Equip"));
    EXPECT_EQ(Data().GetEquippedWeaponID(), owned);
    // The old row is checked through the pointer taken before the click: equipping has to refresh
    // the rows in place, the one that lost the mark included.
    EXPECT_TRUE(ChildOf(*ownedRow, "Equipped").IsActiveSelf());
    EXPECT_TRUE(ChildOf(*equippedRow, "Equip").IsActiveSelf());

    // A gun not owned shows its buy button, which opens the shop turned to it.
    GameObject* notOwnedRow = RowOf(notOwned);
    ASSERT_NE(notOwnedRow, nullptr);
    Click(ChildOf(*notOwnedRow, "Buy"));
    Run(1.0);
    auto* shop = ComponentAt<UIScreenShop>("Canvas/Shop");
    EXPECT_EQ(Current(), shop);
    // at() below needs at least one case, so an empty shop stops the test here.
    ASSERT_FALSE(shop->GetCases().empty());
    // The case index counts within the cases the shop has laid out and is not a gun id, so the gun
    // is compared through the case's own ID.
    EXPECT_EQ(shop->GetCases().at(shop->GetCaseIndex())->ID, notOwned);
}

TEST_F(HomeSceneControlsTest, TheBuyOrTryPopupsButtons) {
    const int notOwned = FirstGunNotOwned();
    ASSERT_NE(notOwned, 0);
    // Fetched once and used for every button, as the same popup object is shown and hidden again.
    auto* popup = ComponentAt<UIPopupWeaponNotValid>("Canvas/WeaponNotValid");
    // Buy comes last because it leaves for the shop, which the checks after the loop look at.
    for (const char* button : {"Back", "Try", "Buy"}) {
        SCOPED_TRACE(button);
        // The gun is set anew at each showing, so no pass depends on what the one before left in
        // the popup.
        Menus().ShowPopup<UIPopupWeaponNotValid>()->SetId(notOwned);
        Run(0.3);
        Click(std::string("Canvas/WeaponNotValid/") + button);
        Run(1.0);
        // All three buttons have to close the popup, whatever else they do; the wait before this
        // covers its fade.
        EXPECT_TRUE(popup->IsHide());
    }
    auto* shop = ComponentAt<UIScreenShop>("Canvas/Shop");
    EXPECT_EQ(Current(), shop) << "buy opens the shop";
    ASSERT_FALSE(shop->GetCases().empty());
    EXPECT_EQ(shop->GetCases().at(shop->GetCaseIndex())->ID, notOwned);
}

}  // namespace
}  // namespace contenttest
