/*
 * Builds the home screen's panel and ties it to the gun showcase and shop stages. Labels come
 * first, then a table of buttons bound in one loop, then the hidden try button, the drawer and the
 * info button. The last lines connect what already exists: they look up two buttons by name, give
 * one to the turntable, and hand the cameras and views to the screen.
 */
#include "content/scenes/HomePanel.h"

#include <string_view>

#include "content/scenes/MenuWidgets.h"

namespace content {

using engine::GameObject;

namespace {

// The drawer is as wide as the canvas; closed, only its top strip with the arrow shows above the
// bottom edge (UIScreenHome::kDrawerClosedY).
constexpr float kDrawerHeight = 330.0f;

// Arrow and hint are children of the drawer, so moving the one stored RectTransform carries them
// along.
void AddDrawer(GameObject& panel, UIScreenHome& home) {
    engine::Image& drawer =
        AddImage(panel, "Drawer",
                 {{0.5f, 0.0f}, {0.0f, UIScreenHome::kDrawerClosedY}, {1080.0f, kDrawerHeight}},
                 kBoardColour);
    GameObject& object = *drawer.GetGameObject();
    home.inventoryRtf = &engine::RectTransform::Of(object);
    // Hung from the drawer's top edge, the arrow covers the strip from 5 to 45 units below it.
    engine::Image& arrow =
        AddImage(object, "Arrow", {{0.5f, 1.0f}, {0.0f, -5.0f}, {120.0f, 40.0f}}, kAccentColour);
    home.arrowTF = arrow.GetTransform();
    AddLabel(object, "Hint",
             "Drag to turn the gun. Hold on it to fire, tap a part to reload. "
             "Page with the arrows and equip the gun you like.",
             {{0.5f, 0.0f}, {0.0f, 90.0f}, {960.0f, 160.0f}}, 40.0f);
}

// The button must already be on the panel under exactly this name and carry a MyButton, since the
// chain assumes that each step succeeds.
MyButton& ButtonNamed(GameObject& panel, std::string_view name) {
    return *panel.GetTransform()->Find(name)->GetGameObject()->GetComponent<MyButton>();
}

}  // namespace

UIScreenHome& BuildHomePanel(GameObject& canvas, const ShowcaseStage& showcase,
                             const ShopStage& shop) {
    UIScreenHome& home = AddPanel<UIScreenHome>(canvas, "Home");
    GameObject& panel = *home.GetGameObject();

    home.tmpMoney =
        &AddLabel(panel, "Money", "0", {{1.0f, 1.0f}, {-40.0f, -40.0f}, {400.0f, 100.0f}}, 64.0f,
                  engine::TextAlignment::MiddleRight);
    // Bound to nothing, but it takes presses: scripts press the balance to see that the home
    // screen is up and nothing lies over it (app/examples/home-tour.txt).
    home.tmpMoney->raycastTarget = true;
    home.tmpName =
        &AddLabel(panel, "Name", "", {{0.5f, 1.0f}, {0.0f, -300.0f}, {900.0f, 120.0f}}, 80.0f);
    home.tmpAmmo =
        &AddLabel(panel, "Ammo", "0/0", {{0.5f, 1.0f}, {0.0f, -420.0f}, {600.0f, 90.0f}}, 60.0f);

    struct Binding {
        const char* name;
        const char* caption;
        Spot spot;
        void (UIScreenHome::*operation)();
    };
    // Offsets count from the corner or edge given first, so negative values lead inwards from the
    // right or top: SHOP starts 160 below the top, 20 under the coins, which end at 40 + 100 =
    // 140.
    const Binding bindings[] = {
        {"Settings",
         "SETTINGS",
         {{0.0f, 1.0f}, {40.0f, -40.0f}, {260.0f, 110.0f}},
         &UIScreenHome::OnClick_BtnSettings},
        {"Shop",
         "SHOP",
         {{1.0f, 1.0f}, {-40.0f, -160.0f}, {260.0f, 110.0f}},
         &UIScreenHome::OnClick_BtnShop},
        {"Back",
         "<",
         {{0.0f, 0.5f}, {40.0f, 0.0f}, {140.0f, 200.0f}},
         &UIScreenHome::OnClick_BtnBackWeapon},
        {"Next",
         ">",
         {{1.0f, 0.5f}, {-40.0f, 0.0f}, {140.0f, 200.0f}},
         &UIScreenHome::OnClick_BtnNextWeapon},
        {"ChangeView",
         "VIEW",
         {{0.0f, 0.0f}, {40.0f, 560.0f}, {300.0f, 110.0f}},
         &UIScreenHome::OnClick_BtnChangeView},
        {"ResetView",
         "RESET",
         {{1.0f, 0.0f}, {-40.0f, 560.0f}, {300.0f, 110.0f}},
         &UIScreenHome::OnClick_BtnResetView},
        {"Equip",
         "EQUIP",
         {{0.5f, 0.0f}, {-170.0f, 720.0f}, {300.0f, 120.0f}},
         &UIScreenHome::OnClick_BtnEquip},
        {"Play",
         "PLAY",
         {{0.5f, 0.0f}, {0.0f, 340.0f}, {600.0f, 180.0f}},
         &UIScreenHome::OnClick_BtnPlay},
    };
    for (const Binding& b : bindings) {
        MyButton& button = AddButton(panel, b.name, b.caption, b.spot);
        BindClick(button, home, b.operation);
    }
    // Only SetBtnTry shows the try button, and nothing on the home screen is bound to it.
    GameObject& tryButton =
        *AddButton(panel, "Try", "TRY", {{0.5f, 0.0f}, {170.0f, 720.0f}, {300.0f, 120.0f}})
             .GetGameObject();
    // EQUIP keeps its place left of centre while this is off: it spans -320 to -20, and TRY fills
    // 20 to 320 when shown.
    tryButton.SetActive(false);
    home.btnTry = &tryButton;

    // Drawn over the other buttons, with the info button on top of it.
    AddDrawer(panel, home);
    // A child of the panel, not of the drawer, so it stays put when the drawer moves.
    MyButton& info =
        AddButton(panel, "Info", "INFO", {{0.0f, 0.0f}, {40.0f, 70.0f}, {200.0f, 110.0f}});
    BindClick(info, home, &UIScreenHome::OnClick_BtnInfo);

    // The loop kept no references to its buttons, so these two are fetched by name, which has to
    // happen after the loop.
    home.btnEquip = &ButtonNamed(panel, "Equip");
    // `showcase` is const, but the turntable it points to is not, so this line changes the stage's
    // own component.
    showcase.turntable->btnResetView = &ButtonNamed(panel, "ResetView");
    home.weaponCamera = showcase.cameraRig;
    home.weaponCameraTf = showcase.cameraRig->GetTransform();
    home.views = ShowcaseViews();
    home.shopCamera = shop.camera;
    return home;
}

}  // namespace content
