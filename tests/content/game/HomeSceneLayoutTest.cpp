// The home scene's make-up: every path that scripts click, what the scene sets on the screens,
// the menu manager and the two stages, the camera views, and where the controls lie.

#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/screens/UIPopupWeaponNotValid.h"
#include "game/screens/UIScreenGameMode.h"
#include "game/screens/UIScreenHome.h"
#include "game/screens/UIScreenSettings.h"
#include "game/screens/UIScreenShop.h"
#include "game/screens/UIWeaponCell.h"
#include "game/showcase/MouseDragRotate.h"
#include "game/showcase/WeaponManager.h"
#include "game/showcase/WeaponSimulation.h"
#include "tests/content/game/HomeSceneFixture.h"

namespace contenttest {
namespace {

using engine::GameObject;

// Made to be stored in the path table as a plain function pointer, one instance for each widget
// type.
template <class T>
bool Has(const GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}
// For paths where only the object matters. It can accept everything because the loop has already
// failed the test when the object is missing. Its signature matches Has, so both fit the same
// table.
bool Anything(const GameObject&) {
    return true;
}

using HomeSceneLayoutTest = HomeSceneTest;

// A path that needs two components stands in the table twice, as Canvas does for its manager and
// its canvas. Adding a widget that scripts click means adding a row here.
TEST_F(HomeSceneLayoutTest, EveryScriptedPathIsThereWithItsWidget) {
    struct Case {
        const char* path;
        bool (*kind)(const GameObject&);
    };
    const Case cases[] = {
        {"Canvas", Has<UIManager>},
        {"Canvas", Has<engine::Canvas>},
        {"Canvas/Home", Has<UIScreenHome>},
        {"Canvas/Home/Money", Has<engine::Label>},
        {"Canvas/Home/Name", Has<engine::Label>},
        {"Canvas/Home/Ammo", Has<engine::Label>},
        {"Canvas/Home/Shop", Has<engine::Button>},
        {"Canvas/Home/Play", Has<engine::Button>},
        {"Canvas/Home/Settings", Has<engine::Button>},
        {"Canvas/Home/Next", Has<engine::Button>},
        {"Canvas/Home/Back", Has<engine::Button>},
        {"Canvas/Home/Equip", Has<engine::Button>},
        {"Canvas/Home/ChangeView", Has<engine::Button>},
        {"Canvas/Home/ResetView", Has<engine::Button>},
        {"Canvas/Home/Info", Has<engine::Button>},
        {"Canvas/Home/Try", Has<engine::Button>},
        {"Canvas/Home/Drawer", Has<engine::RectTransform>},
        {"Canvas/Home/Drawer/Arrow", Anything},
        {"Canvas/Settings", Has<UIScreenSettings>},
        {"Canvas/Settings/Music", Has<engine::Slider>},
        {"Canvas/Settings/Sound", Has<engine::Slider>},
        {"Canvas/Settings/Sensitivity", Has<engine::Slider>},
        {"Canvas/Settings/Haptic", Has<engine::Toggle>},
        {"Canvas/Settings/Back", Has<engine::Button>},
        {"Canvas/GameMode", Has<UIScreenGameMode>},
        {"Canvas/GameMode/Practice", Has<engine::Button>},
        {"Canvas/GameMode/TimeAttack", Has<engine::Button>},
        {"Canvas/GameMode/Survive", Has<engine::Button>},
        {"Canvas/GameMode/Grenade1", Has<engine::Button>},
        {"Canvas/GameMode/Grenade2", Has<engine::Button>},
        {"Canvas/GameMode/SelectWeapon", Has<engine::Button>},
        {"Canvas/GameMode/Back", Has<engine::Button>},
        {"Canvas/GameMode/Icon", Has<engine::Image>},
        {"Canvas/GameMode/WeaponList", Has<engine::CanvasGroup>},
        {"Canvas/GameMode/WeaponList/Close", Has<engine::Button>},
        {"Canvas/GameMode/WeaponList/Scroll", Has<engine::ScrollView>},
        {"Canvas/Shop", Has<UIScreenShop>},
        // The panel's own picture is what takes the swipes.
        {"Canvas/Shop", Has<engine::Image>},
        {"Canvas/Shop/Money", Has<engine::Label>},
        {"Canvas/Shop/Name", Has<engine::Label>},
        {"Canvas/Shop/Price", Has<engine::Label>},
        {"Canvas/Shop/Buy", Has<engine::Button>},
        {"Canvas/Shop/Equip", Has<engine::Button>},
        {"Canvas/Shop/Equipped", Has<engine::Button>},
        {"Canvas/Shop/Back", Has<engine::Button>},
        {"Canvas/Shop/Info", Has<engine::Button>},
        {"Canvas/Shop/BackCategory", Has<engine::Button>},
        {"Canvas/Shop/Categories", Has<engine::ToggleGroup>},
        {"Canvas/Shop/Categories/Pistol", Has<engine::Toggle>},
        {"Canvas/Shop/Categories/SMG", Has<engine::Toggle>},
        {"Canvas/Shop/Categories/Rifle", Has<engine::Toggle>},
        {"Canvas/Shop/Categories/Shotgun", Has<engine::Toggle>},
        {"Canvas/Shop/Categories/Sniper", Has<engine::Toggle>},
        {"Canvas/Shop/InfoPanel", Anything},
        {"Canvas/Shop/InfoPanel/Accuracy", Has<engine::Label>},
        {"Canvas/Shop/InfoPanel/Magazine", Has<engine::Label>},
        {"Canvas/Shop/InfoPanel/Damage", Has<engine::Label>},
        {"Canvas/Shop/InfoPanel/FireRate", Has<engine::Label>},
        {"Canvas/Shop/InfoPanel/Stability", Has<engine::Label>},
        {"Canvas/Shop/InfoPanel/AccuracyBar", Has<engine::Image>},
        {"Canvas/Shop/InfoPanel/MagazineBar", Has<engine::Image>},
        {"Canvas/Shop/InfoPanel/DamageBar", Has<engine::Image>},
        {"Canvas/Shop/InfoPanel/FireRateBar", Has<engine::Image>},
        {"Canvas/Shop/InfoPanel/StabilityBar", Has<engine::Image>},
        {"Canvas/WeaponNotValid", Has<UIPopupWeaponNotValid>},
        {"Canvas/WeaponNotValid/Name", Has<engine::Label>},
        {"Canvas/WeaponNotValid/Price", Has<engine::Label>},
        {"Canvas/WeaponNotValid/Back", Has<engine::Button>},
        {"Canvas/WeaponNotValid/Buy", Has<engine::Button>},
        {"Canvas/WeaponNotValid/Try", Has<engine::Button>},
        {"Showcase", Has<WeaponManager>},
        {"Showcase/Turntable", Has<MouseDragRotate>},
        {"WeaponSimulation", Has<WeaponSimulation>},
        {"WeaponSimulation/CameraRig", Anything},
        {"WeaponSimulation/CameraRig/WeaponCamera", Has<engine::Camera>},
        {"ShopGroup", Anything},
        {"ShopGroup/WeaponPivot", Anything},
        {"ShopGroup/WeaponPivot/Cases", Anything},
        {"ShopGroup/CameraPivot", Anything},
        {"ShopGroup/CameraPivot/ShopCamera", Anything},
        {"ShopGroup/CameraPivot/ShopCamera/Lens", Has<engine::Camera>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // At() finds inactive objects too, so the panels that are hidden on arrival are checked
        // without being opened.
        GameObject* object = At(c.path);
        // The first missing path ends the test, since the kind check takes a reference and cannot
        // run without an object.
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(c.kind(*object));
    }
    EXPECT_EQ(At("Showcase/Turntable")->GetComponent<engine::Collider>(), nullptr)
        << "a drag anywhere turns the table; a collider would add the drag-on-table handler";
    // Being a child of the group object does not prove membership, so the toggle's own group is
    // compared with the component on its parent.
    EXPECT_TRUE(At("Canvas/Shop/Categories/Pistol")->GetComponent<engine::Toggle>()->GetGroup() ==
                At("Canvas/Shop/Categories")->GetComponent<engine::ToggleGroup>());
}

TEST_F(HomeSceneLayoutTest, TheSceneSetsEveryFieldTheScreensAndStagesRead) {
    // The controls are fetched by path first and their fields compared with other paths
    // afterwards, so each field is tested against the scene and not against itself.
    auto* home = ComponentAt<UIScreenHome>("Canvas/Home");
    auto* settings = ComponentAt<UIScreenSettings>("Canvas/Settings");
    auto* mode = ComponentAt<UIScreenGameMode>("Canvas/GameMode");
    auto* shop = ComponentAt<UIScreenShop>("Canvas/Shop");
    auto* popup = ComponentAt<UIPopupWeaponNotValid>("Canvas/WeaponNotValid");
    auto* stand = ComponentAt<WeaponManager>("Showcase");
    auto* table = ComponentAt<MouseDragRotate>("Showcase/Turntable");
    auto* simulation = ComponentAt<WeaponSimulation>("WeaponSimulation");
    // The table below reads fields through all eight pointers while it is being built, so a
    // missing one has to stop the test before that.
    ASSERT_TRUE(home && settings && mode && shop && popup && stand && table && simulation);

    // `field` only labels a failure. `object` is what the field points at, brought down to its
    // game object by ObjectOf, so that labels, buttons, transforms and plain objects can share one
    // table.
    struct Case {
        const char* field;
        GameObject* object;
        const char* path;
    };
    const Case cases[] = {
        {"home.inventoryRtf", ObjectOf(home->inventoryRtf), "Canvas/Home/Drawer"},
        {"home.tmpName", ObjectOf(home->tmpName), "Canvas/Home/Name"},
        {"home.tmpMoney", ObjectOf(home->tmpMoney), "Canvas/Home/Money"},
        {"home.tmpAmmo", ObjectOf(home->tmpAmmo), "Canvas/Home/Ammo"},
        {"home.arrowTF", ObjectOf(home->arrowTF), "Canvas/Home/Drawer/Arrow"},
        {"home.btnTry", ObjectOf(home->btnTry), "Canvas/Home/Try"},
        {"home.btnEquip", ObjectOf(home->btnEquip), "Canvas/Home/Equip"},
        {"home.shopCamera", ObjectOf(home->shopCamera), "ShopGroup/CameraPivot/ShopCamera"},
        {"home.weaponCamera", ObjectOf(home->weaponCamera), "WeaponSimulation/CameraRig"},
        {"home.weaponCameraTf", ObjectOf(home->weaponCameraTf), "WeaponSimulation/CameraRig"},
        {"settings.music", ObjectOf(settings->music), "Canvas/Settings/Music"},
        {"settings.sound", ObjectOf(settings->sound), "Canvas/Settings/Sound"},
        {"settings.sensitivity", ObjectOf(settings->sensitivity), "Canvas/Settings/Sensitivity"},
        {"settings.haptic", ObjectOf(settings->haptic), "Canvas/Settings/Haptic"},
        {"mode.weaponList", ObjectOf(mode->weaponList), "Canvas/GameMode/WeaponList"},
        {"mode.imgIcon", ObjectOf(mode->imgIcon), "Canvas/GameMode/Icon"},
        {"mode.scrollRect", ObjectOf(mode->scrollRect), "Canvas/GameMode/WeaponList/Scroll"},
        {"shop.weaponPivot", ObjectOf(shop->weaponPivot), "ShopGroup/WeaponPivot"},
        {"shop.cameraPivot", ObjectOf(shop->cameraPivot), "ShopGroup/CameraPivot"},
        {"shop.shopGroup", ObjectOf(shop->shopGroup), "ShopGroup"},
        {"shop.containerCases", ObjectOf(shop->containerCases), "ShopGroup/WeaponPivot/Cases"},
        {"shop.weaponCamera", ObjectOf(shop->weaponCamera), "WeaponSimulation/CameraRig"},
        {"shop.shopCamera", ObjectOf(shop->shopCamera), "ShopGroup/CameraPivot/ShopCamera"},
        {"shop.info", ObjectOf(shop->info), "Canvas/Shop/InfoPanel"},
        {"shop.btnBackCategory", ObjectOf(shop->btnBackCategory), "Canvas/Shop/BackCategory"},
        {"shop.tmpMoney", ObjectOf(shop->tmpMoney), "Canvas/Shop/Money"},
        {"shop.tmpPrice", ObjectOf(shop->tmpPrice), "Canvas/Shop/Price"},
        {"shop.tmpName", ObjectOf(shop->tmpName), "Canvas/Shop/Name"},
        {"shop.btnBuy", ObjectOf(shop->btnBuy), "Canvas/Shop/Buy"},
        {"shop.btnEquip", ObjectOf(shop->btnEquip), "Canvas/Shop/Equip"},
        {"shop.btnEquipped", ObjectOf(shop->btnEquipped), "Canvas/Shop/Equipped"},
        {"shop.tglGroup", ObjectOf(shop->tglGroup), "Canvas/Shop/Categories"},
        {"shop.tmpAccuracy", ObjectOf(shop->tmpAccuracy), "Canvas/Shop/InfoPanel/Accuracy"},
        {"shop.tmpMagazine", ObjectOf(shop->tmpMagazine), "Canvas/Shop/InfoPanel/Magazine"},
        {"shop.tmpDamage", ObjectOf(shop->tmpDamage), "Canvas/Shop/InfoPanel/Damage"},
        {"shop.tmpFireRate", ObjectOf(shop->tmpFireRate), "Canvas/Shop/InfoPanel/FireRate"},
        {"shop.tmpStability", ObjectOf(shop->tmpStability), "Canvas/Shop/InfoPanel/Stability"},
        {"shop.sliderAccuracy", ObjectOf(shop->sliderAccuracy),
         "Canvas/Shop/InfoPanel/AccuracyBar"},
        {"shop.sliderMagazine", ObjectOf(shop->sliderMagazine),
         "Canvas/Shop/InfoPanel/MagazineBar"},
        {"shop.sliderDamage", ObjectOf(shop->sliderDamage), "Canvas/Shop/InfoPanel/DamageBar"},
        {"shop.sliderFireRate", ObjectOf(shop->sliderFireRate),
         "Canvas/Shop/InfoPanel/FireRateBar"},
        {"shop.sliderStability", ObjectOf(shop->sliderStability),
         "Canvas/Shop/InfoPanel/StabilityBar"},
        {"popup.tmpName", ObjectOf(popup->tmpName), "Canvas/WeaponNotValid/Name"},
        {"popup.tmpPrice", ObjectOf(popup->tmpPrice), "Canvas/WeaponNotValid/Price"},
        {"stand.container", ObjectOf(stand->container), "Showcase/Turntable"},
        {"table.mainCamera", ObjectOf(table->mainCamera),
         "WeaponSimulation/CameraRig/WeaponCamera"},
        {"table.btnResetView", ObjectOf(table->btnResetView), "Canvas/Home/ResetView"},
        {"simulation.cam", ObjectOf(simulation->cam), "WeaponSimulation/CameraRig/WeaponCamera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Needed before the comparison: an unset field and a mistyped path both give nullptr, and
        // the two would count as equal.
        ASSERT_NE(c.object, nullptr);
        // Compares identity and not names. Several objects share a name, such as the Name label on
        // the home screen, in the shop and in the popup.
        EXPECT_EQ(c.object, At(c.path));
    }
    // The view test below loops over this list and would pass without checking anything if it were
    // empty.
    EXPECT_FALSE(home->views.empty());
    EXPECT_EQ(shop->cameraPivot->GetChild(0), shop->shopCamera->GetTransform())
        << "the shop camera is the rig's first child";
    // Exact on purpose: the camera rig turns about the origin, so a stand moved off it would drift
    // out of the middle as the view changes.
    EXPECT_EQ(stand->container->GetPosition(), glm::vec3(0.0f));

    // Registered in the order the scene gives, each under its class.
    const std::vector<ScreenBase*> screens{home, settings, mode, shop};
    // Equal sizes are required first, so that the loop can index both lists with the same i.
    ASSERT_EQ(Menus().arrScreens.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        EXPECT_EQ(Menus().arrScreens[i].Get(), screens[i]) << i;
    }
    ASSERT_EQ(Menus().arrPopups.size(), 1u);
    EXPECT_EQ(Menus().arrPopups[0].Get(), popup);
    // Looks the panels up by class as well, because being in the list does not show that the
    // manager registered them under the right type.
    EXPECT_EQ(Menus().GetScreen<UIScreenShop>(), shop);
    EXPECT_EQ(Menus().GetPopup<UIPopupWeaponNotValid>(), popup);
    // Registration problems may be reported only in the log, so the log is searched for them too.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Invalid"));
}

// Every camera view looks at the gun from its own side: the rig turns the camera round the
// origin, where the gun stands, and the camera keeps facing it.
TEST_F(HomeSceneLayoutTest, EveryCameraViewKeepsTheGunInSight) {
    // Only the list of views is taken from the home screen. The rig is turned directly, so the
    // test does not depend on the ChangeView button.
    auto* home = ComponentAt<UIScreenHome>("Canvas/Home");
    GameObject* rig = At("WeaponSimulation/CameraRig");
    engine::Transform* camera = At("WeaponSimulation/CameraRig/WeaponCamera")->GetTransform();
    // Camera positions of the views already tried, against which every later view is compared.
    std::vector<glm::vec3> seenFrom;
    for (const glm::vec3& view : home->views) {
        SCOPED_TRACE(view.y);
        // The camera hangs below the rig, so turning the rig moves the camera round the origin and
        // changes its world position as well as its direction.
        rig->GetTransform()->SetLocalEulerAngles(view);
        // The gun stands at the origin, so the way to it is the camera's position negated: from
        // (0, 0, -3) it is (0, 0, 1). A camera placed at the origin itself would have no direction
        // to normalize.
        const glm::vec3 toGun = glm::normalize(-camera->GetPosition());
        // A dot product above 0.999 allows the camera to look about 2.5 degrees past the gun.
        EXPECT_GT(glm::dot(camera->Forward(), toGun), 0.999f);
        // Each view is held against all the earlier ones, so three views make 0 + 1 + 2 = 3
        // comparisons. Positions are compared and not angles, which also catches turns of 0 and
        // 360 degrees as the same view.
        for (const glm::vec3& other : seenFrom) {
            EXPECT_GT(glm::distance(other, camera->GetPosition()), 0.5f) << "two views alike";
        }
        seenFrom.push_back(camera->GetPosition());
    }
}

// Each screen's controls, and the popup's, lie on the canvas where nothing else covers them, so a
// finger reaches each of them.
TEST_F(HomeSceneLayoutTest, EveryControlOfEachPanelIsOnTheCanvasAndUncovered) {
    // Taken once, as the outer bounds for every panel; both this and the widget rectangles are in
    // screen coordinates.
    const engine::UiRect canvas = engine::RectTransform::Of(*At("Canvas")).GetScreenRect();
    // Works only for a panel that is showing and on top, because it asks the real hit test what a
    // press would reach. That is why each panel is opened before its call.
    const auto check = [&](const char* panel) {
        SCOPED_TRACE(panel);
        const auto controls = At(panel)->GetComponentsInChildren<engine::Selectable>();
        // A panel without controls would skip the loop and pass, so that is made a failure.
        EXPECT_FALSE(controls.empty());
        for (engine::Selectable* control : controls) {
            GameObject& widget = *control->GetGameObject();
            // A gun row's equip marks lie over its buy button on purpose; the list's test clicks
            // the rows.
            if (!engine::CanvasGroup::EffectiveBlocksRaycasts(widget) ||
                widget.GetComponentInParent<UIWeaponCell>() != nullptr) {
                // The first condition also passes over controls in a part that takes no presses at
                // the moment, such as the closed gun list inside the mode screen. Those are
                // checked later, once the list is open.
                continue;
            }
            SCOPED_TRACE(widget.GetName());
            const engine::UiRect rect = engine::RectTransform::Of(widget).GetScreenRect();
            // All four edges have to lie inside the canvas, so a control that sticks out by a part
            // fails even when its centre can still be pressed.
            EXPECT_GE(rect.min.x, canvas.min.x);
            EXPECT_GE(rect.min.y, canvas.min.y);
            EXPECT_LE(rect.max.x, canvas.max.x);
            EXPECT_LE(rect.max.y, canvas.max.y);
            // The centre stands for the whole control: a neighbour that overlaps only its rim is
            // not noticed here.
            EXPECT_TRUE(TakesPressAtCentre(widget));
        }
    };
    // The fixture has already brought up the home screen, so this one panel needs no opening.
    check("Canvas/Home");
    // Screens are opened through the manager and not by clicks, so a covered button on one panel
    // does not keep the others from being checked.
    Menus().ShowScreen<UIScreenSettings>();
    // Lets the change of screens finish, or the panel on its way out could still take the presses.
    Run(0.5);
    check("Canvas/Settings");
    Menus().ShowScreen<UIScreenGameMode>();
    Run(0.5);
    // Has to come before the list is opened, as the list takes presses once it is up and may lie
    // over the screen's own buttons.
    check("Canvas/GameMode");
    // Opened by hand through the two values that the SelectWeapon button is seen to change.
    // Without blocksRaycasts the check would skip every control in the list.
    engine::CanvasGroup& list = *ComponentAt<engine::CanvasGroup>("Canvas/GameMode/WeaponList");
    list.SetAlpha(1.0f);
    list.blocksRaycasts = true;
    check("Canvas/GameMode/WeaponList");
    Menus().ShowScreen<UIScreenShop>();
    Run(0.5);
    check("Canvas/Shop");
    // Shown last, over the shop, so its buttons are tested with a full screen of other controls
    // beneath them. No gun is set, since only the places of the buttons matter here.
    Menus().ShowPopup<UIPopupWeaponNotValid>();
    Run(0.5);
    check("Canvas/WeaponNotValid");
}

}  // namespace
}  // namespace contenttest
