/*
 * Puts together the home scene's menu tree: a canvas with its manager, then the screens, the
 * popup, and the ad and rating parts. The settings panel and the popup are built by helpers here,
 * the rest by other builders. The screen and popup builders return the component they made, and
 * its address goes into the manager's lists. Panels are drawn in the order they are created, so
 * moving a call changes what covers what.
 */
#include "content/scenes/HomeCanvas.h"

#include <string>

#include "content/scenes/GameModePanel.h"
#include "content/scenes/HomePanel.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/ServicePanels.h"
#include "content/scenes/ShopPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "framework/ui/UIManager.h"
#include "game/screens/UIPopupWeaponNotValid.h"
#include "game/screens/UIScreenSettings.h"
#include "game/showcase/MouseDragRotate.h"
#include "services/ads/BannerAdsLoader.h"

namespace content {

using engine::GameObject;

namespace {

// Caption on the left, control on the right, `y` above the board's centre.
Spot ControlSpot(float y) {
    // The control spans x -60 to 380, inside the board's half-width of 480, and takes the same `y`
    // as its caption so that the two line up.
    return {{0.5f, 0.5f}, {160.0f, y}, {440.0f, 90.0f}};
}
void AddCaption(GameObject& board, const char* name, const char* text, float y) {
    AddLabel(board, name, text, {{0.5f, 0.5f}, {-230.0f, y}, {360.0f, 90.0f}}, 52.0f,
             engine::TextAlignment::MiddleLeft);
}

engine::Slider& AddSlider(GameObject& panel, const char* name, const char* caption, float y,
                          float min, float max) {
    // The added suffix keeps the caption's object name distinct from the slider's, which is `name`
    // itself.
    AddCaption(panel, (std::string(name) + "Caption").c_str(), caption, y);
    engine::Image& track = AddImage(panel, name, ControlSpot(y), kButtonColour);
    auto* slider = track.GetGameObject()->AddComponent<engine::Slider>();
    // The limits are in place before the screen receives the slider; no starting value is set
    // here.
    slider->SetRange(min, max);
    return *slider;
}

UIScreenSettings& BuildSettingsPanel(GameObject& canvas) {
    UIScreenSettings& settings = AddPanel<UIScreenSettings>(canvas, "Settings");
    GameObject& panel = *settings.GetGameObject();
    StretchToParent(*AddImage(panel, "Background", {}, kDimColour).GetGameObject());
    AddImage(panel, "Board", {{0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1100.0f}}, kBoardColour);
    AddLabel(panel, "Title", "SETTINGS", {{0.5f, 0.5f}, {0.0f, 440.0f}, {800.0f, 120.0f}}, 80.0f);

    // The screen adds the listeners that store each value when it registers.
    settings.music = &AddSlider(panel, "Music", "MUSIC", 260.0f, 0.0f, kMaxVolume);
    settings.sound = &AddSlider(panel, "Sound", "SOUND", 120.0f, 0.0f, kMaxVolume);
    // These limits come from MouseDragRotate, so the slider follows if that class changes its
    // range.
    settings.sensitivity =
        &AddSlider(panel, "Sensitivity", "SENSITIVITY", -20.0f, MouseDragRotate::kMinSensitivity,
                   MouseDragRotate::kMaxSensitivity);
    AddCaption(panel, "HapticCaption", "VIBRATION", -160.0f);
    engine::Image& box =
        AddImage(panel, "Haptic", {{0.5f, 0.5f}, {300.0f, -160.0f}, {90.0f, 90.0f}}, kAccentColour);
    settings.haptic = box.GetGameObject()->AddComponent<engine::Toggle>();

    BindClick(AddButton(panel, "Back", "BACK", {{0.5f, 0.5f}, {0.0f, -400.0f}, {400.0f, 130.0f}}),
              settings, &UIScreenSettings::OnClick_BtnBack);
    return settings;
}

UIPopupWeaponNotValid& BuildWeaponNotValidPopup(GameObject& canvas) {
    UIPopupWeaponNotValid& popup = AddPanel<UIPopupWeaponNotValid>(canvas, "WeaponNotValid");
    GameObject& panel = *popup.GetGameObject();
    StretchToParent(*AddImage(panel, "Dim", {}, kDimColour).GetGameObject());
    popup.boardTf =
        AddImage(panel, "Board", {{0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 800.0f}}, kBoardColour)
            .GetTransform();
    // The empty name and the zero price are only starting texts; the stored pointers let the popup
    // replace them.
    popup.tmpName =
        &AddLabel(panel, "Name", "", {{0.5f, 0.5f}, {0.0f, 180.0f}, {840.0f, 260.0f}}, 52.0f);
    popup.tmpPrice =
        &AddLabel(panel, "Price", "0", {{0.5f, 0.5f}, {0.0f, -20.0f}, {600.0f, 100.0f}}, 64.0f);
    // Three buttons 260 wide at -290, 0 and 290 leave gaps of 30, and the outer edges at 420 stay
    // within the board's half-width of 460.
    const glm::vec2 size{260.0f, 120.0f};
    BindClick(AddButton(panel, "Back", "BACK", {{0.5f, 0.5f}, {-290.0f, -260.0f}, size}), popup,
              &UIPopupWeaponNotValid::OnClick_BtnBack);
    BindClick(AddButton(panel, "Buy", "BUY", {{0.5f, 0.5f}, {0.0f, -260.0f}, size}, kAccentColour),
              popup, &UIPopupWeaponNotValid::OnClick_Buy);
    BindClick(AddButton(panel, "Try", "TRY", {{0.5f, 0.5f}, {290.0f, -260.0f}, size}), popup,
              &UIPopupWeaponNotValid::OnClick_Try);
    return popup;
}

}  // namespace

// The showcase stage has to be built first, because BuildHomePanel dereferences its turntable and
// camera rig as it runs.
void BuildHomeCanvas(const ShowcaseStage& showcase, const ShopStage& shop) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* menus = canvas->AddComponent<UIManager>();
    // Later panels lie over earlier ones; a hidden panel lets every pointer through.
    UIScreenHome& home = BuildHomePanel(*canvas, showcase, shop);
    UIScreenSettings& settings = BuildSettingsPanel(*canvas);
    // A braced list is evaluated left to right, so the GameMode panel is created before Shop and
    // lies under it.
    menus->arrScreens = {
        &home,
        &settings,
        &BuildGameModePanel(*canvas),
        &BuildShopPanel(*canvas, showcase, shop),
    };
    menus->arrPopups = {&BuildWeaponNotValidPopup(*canvas)};
    BuildNativeAdPanel(*settings.GetGameObject());
    // Over every screen and popup when it is offered.
    AddRatingChecker(*canvas, BuildRatingPanel(*canvas));
    // The banner is up while the home scene is loaded.
    canvas->AddComponent<BannerAdsLoader>();
}

}  // namespace content
