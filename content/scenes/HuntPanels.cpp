#include "content/scenes/HuntPanels.h"

#include <string>

#include <glm/glm.hpp>

#include "content/scenes/MenuWidgets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/hud/IngameUIManger.h"
#include "game/hud/UISettingIngame.h"
#include "game/hunt/UIScreenEndGame.h"
#include "game/hunt/UITimeAttack.h"

namespace content {

using engine::GameObject;

namespace {

constexpr glm::vec4 kFrostColour{0.75f, 0.90f, 1.0f, 0.35f};
constexpr glm::vec4 kClockColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kStoppedClockColour{0.55f, 0.85f, 1.0f, 1.0f};

// A picture that only shows: pointers pass through it to what lies beneath.
engine::Image& AddPicture(GameObject& parent, std::string name, const Spot& spot,
                          glm::vec4 colour) {
    engine::Image& image = AddImage(parent, std::move(name), spot, colour);
    image.raycastTarget = false;
    return image;
}

// A group that covers the canvas and catches nothing itself.
GameObject& AddGroup(GameObject& canvas, std::string name) {
    GameObject& group = AddChild(canvas, std::move(name));
    StretchToParent(group);
    return group;
}

// A panel's canvas group that starts as the hidden panel: clear and letting touches through, so
// nothing is caught before the panel's owner first hides it.
engine::CanvasGroup& AddHiddenGroup(GameObject& panel) {
    auto* group = panel.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
    return *group;
}

// A full-screen dim that takes every touch, so nothing under a modal panel can be pressed.
void AddDim(GameObject& panel) {
    StretchToParent(*AddImage(panel, "Dim", {}, kDimColour).GetGameObject());
}

// Caption on the left half of a settings row, `y` above the board's centre.
void AddCaption(GameObject& panel, std::string name, std::string text, float y) {
    AddLabel(panel, std::move(name), std::move(text), {{0.5f, 0.5f}, {-230.0f, y}, {360.0f, 90.0f}},
             52.0f, engine::TextAlignment::MiddleLeft);
}

engine::Slider& AddVolumeSlider(GameObject& panel, std::string name, std::string caption, float y) {
    AddCaption(panel, name + "Caption", std::move(caption), y);
    engine::Image& track = AddImage(panel, std::move(name),
                                    {{0.5f, 0.5f}, {160.0f, y}, {440.0f, 90.0f}}, kButtonColour);
    auto* slider = track.GetGameObject()->AddComponent<engine::Slider>();
    slider->SetRange(0.0f, 1.0f);
    return *slider;
}

}  // namespace

GameObject& BuildTimeAttackGroup(GameObject& canvas) {
    GameObject& group = AddGroup(canvas, "TimeAttack");
    auto* ui = group.AddComponent<UITimeAttack>();

    // First, so that it lies under the group's numbers; shown only while the clock is stopped.
    engine::Image& frost = AddPicture(group, "FreezeScreen", {}, kFrostColour);
    StretchToParent(*frost.GetGameObject());
    frost.GetGameObject()->SetActive(false);
    ui->imgFreezeScreen = &frost;

    // The clock under the banners' strip, its icon to the left of it.
    const Spot icon{{0.5f, 1.0f}, {-210.0f, kHuntTopRowY}, {110.0f, 110.0f}};
    ui->imgClock = &AddPicture(group, "Clock", icon, kClockColour);
    ui->imgPauseClock = &AddPicture(group, "PauseClock", icon, kStoppedClockColour);
    ui->imgPauseClock->GetGameObject()->SetActive(false);
    ui->tmpTimer = &AddLabel(group, "Timer", "",
                             {{0.5f, 1.0f}, {0.0f, kHuntTopRowY}, {300.0f, 110.0f}}, 80.0f);
    ui->tmpTimer->GetGameObject()->SetActive(false);

    ui->tmpDuck = &AddLabel(group, "Duck", "DUCKS",
                            {{0.5f, 1.0f}, {-120.0f, kHuntTopRowY - 130.0f}, {220.0f, 90.0f}},
                            52.0f, engine::TextAlignment::MiddleRight);
    AddLabel(group, "Kills", "0", {{0.5f, 1.0f}, {110.0f, kHuntTopRowY - 130.0f}, {200.0f, 90.0f}},
             64.0f, engine::TextAlignment::MiddleLeft);

    // The get-ready number over the middle of the view; shown by the round's countdown.
    ui->tmpCountdown =
        &AddLabel(group, "Countdown", "", {{0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f}}, 300.0f);
    ui->tmpCountdown->GetGameObject()->SetActive(false);
    return group;
}

GameObject& BuildSurviveGroup(GameObject& canvas) {
    GameObject& group = AddGroup(canvas, "Survive");
    AddLabel(group, "Title", "SURVIVE", {{0.5f, 1.0f}, {0.0f, kHuntTopRowY}, {500.0f, 110.0f}},
             72.0f);
    return group;
}

GameObject& BuildPausePanel(GameObject& canvas, IngameUIManger& hud) {
    GameObject& panel = AddGroup(canvas, "PausePanel");
    AddDim(panel);
    AddImage(panel, "Board", {{0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 900.0f}}, kBoardColour);
    AddLabel(panel, "Title", "PAUSED", {{0.5f, 0.5f}, {0.0f, 300.0f}, {700.0f, 120.0f}}, 80.0f);
    const glm::vec2 size{500.0f, 140.0f};
    BindClick(
        AddButton(panel, "Resume", "RESUME", {{0.5f, 0.5f}, {0.0f, 110.0f}, size}, kAccentColour),
        hud, &IngameUIManger::OnClick_BtnResume);
    BindClick(AddButton(panel, "Settings", "SETTINGS", {{0.5f, 0.5f}, {0.0f, -70.0f}, size}), hud,
              &IngameUIManger::OnClick_BtnSetting);
    BindClick(AddButton(panel, "Home", "HOME", {{0.5f, 0.5f}, {0.0f, -250.0f}, size}), hud,
              &IngameUIManger::OnClick_BtnHome);
    // Hidden from the first frame; the HUD's start hides it again.
    panel.SetActive(false);
    return panel;
}

UISettingIngame& BuildIngameSettingsPanel(GameObject& canvas) {
    GameObject& panel = AddGroup(canvas, "SettingsPanel");
    auto* settings = panel.AddComponent<UISettingIngame>();
    settings->cvg = &AddHiddenGroup(panel);
    AddDim(panel);
    AddImage(panel, "Board", {{0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1000.0f}}, kBoardColour);
    AddLabel(panel, "Title", "SETTINGS", {{0.5f, 0.5f}, {0.0f, 380.0f}, {800.0f, 120.0f}}, 80.0f);

    // The panel adds the listeners that store each value when it starts.
    settings->music = &AddVolumeSlider(panel, "Music", "MUSIC", 200.0f);
    settings->sound = &AddVolumeSlider(panel, "Sound", "SOUND", 60.0f);
    AddCaption(panel, "HapticCaption", "VIBRATION", -80.0f);
    engine::Image& box =
        AddImage(panel, "Haptic", {{0.5f, 0.5f}, {300.0f, -80.0f}, {90.0f, 90.0f}}, kAccentColour);
    settings->haptic = box.GetGameObject()->AddComponent<engine::Toggle>();

    BindClick(AddButton(panel, "Close", "CLOSE", {{0.5f, 0.5f}, {0.0f, -320.0f}, {400.0f, 130.0f}}),
              *settings, &UISettingIngame::Hide);
    return *settings;
}

UIScreenEndGame& BuildEndGamePanel(GameObject& canvas) {
    // Not full-screen: the round's end stops neither the ducks nor the gun, so the weapon and
    // pause buttons stay free while the panel shows. The board sits above the middle, between
    // the aim button's top (y 860) and the pause button's bottom (y 1590).
    engine::Image& board =
        AddImage(canvas, "EndGame", {{0.5f, 0.5f}, {0.0f, 260.0f}, {700.0f, 680.0f}}, kBoardColour);
    GameObject& panel = *board.GetGameObject();
    auto* end = panel.AddComponent<UIScreenEndGame>();
    end->cvg = &AddHiddenGroup(panel);

    AddLabel(panel, "Title", "TIME'S UP", {{0.5f, 0.5f}, {0.0f, 230.0f}, {620.0f, 110.0f}}, 80.0f);
    const glm::vec2 row{300.0f, 100.0f};
    AddLabel(panel, "KillsCaption", "DUCKS", {{0.5f, 0.5f}, {-150.0f, 90.0f}, row}, 52.0f);
    end->tmpDuckKills = &AddLabel(panel, "Kills", "0", {{0.5f, 0.5f}, {150.0f, 90.0f}, row}, 64.0f);
    AddLabel(panel, "CoinsCaption", "COINS", {{0.5f, 0.5f}, {-150.0f, -40.0f}, row}, 52.0f);
    end->tmpCoin = &AddLabel(panel, "Coins", "0", {{0.5f, 0.5f}, {150.0f, -40.0f}, row}, 64.0f);

    const glm::vec2 size{280.0f, 130.0f};
    BindClick(AddButton(panel, "Home", "HOME", {{0.5f, 0.5f}, {-165.0f, -220.0f}, size}), *end,
              &UIScreenEndGame::OnClicked_BtnHome);
    BindClick(AddButton(panel, "Replay", "REPLAY", {{0.5f, 0.5f}, {165.0f, -220.0f}, size},
                        kAccentColour),
              *end, &UIScreenEndGame::OnClicked_BtnReplay);
    return *end;
}

}  // namespace content
