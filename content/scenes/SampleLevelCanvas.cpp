/*
 * Builds the level's screen canvas in one pass and wires its controls to the player's weapon,
 * health and death components, which must exist beforehand. Small helpers make overlays, weapon
 * buttons and panels, and the builder hangs the kit's UI components on the canvas object and
 * points them at the widgets. Children are drawn and hit in the order they are added, so the HUD
 * comes first and the end menus last. Touches reach the weapons through button listeners, and the
 * returned struct lets the rest of the level bind to the HUD, the objective line and the end
 * menus.
 */
#include "content/scenes/SampleLevelCanvas.h"

#include <string>

#include <glm/glm.hpp>

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/SampleLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kit/scripts/ApplicationStateEvents.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/WeaponSystems.h"
#include "kit/scripts/player/PlayerDeath.h"
#include "kit/scripts/player/PlayerHUD.h"
#include "kit/scripts/ui/DeathMenu.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/FailMenu.h"
#include "kit/scripts/ui/GameplayDataDisplay.h"
#include "kit/scripts/ui/ObjectiveDisplay.h"
#include "kit/scripts/ui/PauseMenu.h"
#include "kit/scripts/ui/SuccessMenu.h"

namespace content {

using engine::GameObject;
using Torvane::Scripts::ApplicationStateEvents;
using Torvane::Scripts::UI::EndGameMenu;

namespace {

// The low alpha keeps the play visible through the large touch buttons.
constexpr glm::vec4 kWeaponButtonColour{1.0f, 1.0f, 1.0f, 0.35f};
// Alpha is zero here and in the damage colour, so neither full-screen overlay tints the view until
// something raises its alpha.
constexpr glm::vec4 kLowHealthColour{0.6f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kDamageColour{1.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kObjectiveBackgroundColour{0.0f, 0.0f, 0.0f, 0.5f};
// Shared by the objective line and the Pause button so that they stay level; both anchor to the
// top edge, hence the negative value.
constexpr float kTopRowY = -60.0f;

// An image that covers the whole canvas and lets every touch through.
engine::Image& AddOverlay(GameObject& parent, std::string name, glm::vec4 colour) {
    engine::Image& overlay = AddImage(parent, std::move(name), {}, colour);
    // An image over the whole canvas would otherwise take touches meant for the play beneath it.
    overlay.raycastTarget = false;
    StretchToParent(*overlay.GetGameObject());
    return overlay;
}

// A square weapon button; the weapon wants its press and release, not a click.
engine::Button& AddWeaponButton(GameObject& parent, std::string name, glm::vec2 corner,
                                glm::vec2 offset, float size) {
    engine::Image& picture =
        AddImage(parent, std::move(name), {corner, offset, {size, size}}, kWeaponButtonColour);
    // The image is the touch area and the Button turns touches on it into events; the caller adds
    // the listeners, because the weapon buttons differ in which events they use.
    return *picture.GetGameObject()->AddComponent<engine::Button>();
}

// A full-screen panel, hidden, that takes every touch over the HUD beneath it.
GameObject& AddMenuPanel(GameObject& canvas, std::string name, std::string title) {
    engine::Image& panel = AddImage(canvas, std::move(name), {}, kDimColour);
    GameObject& object = *panel.GetGameObject();
    StretchToParent(object);
    AddLabel(object, "Title", std::move(title), {{0.5f, 0.5f}, {0.0f, 500.0f}, {900.0f, 160.0f}},
             110.0f);
    // Hides the panel but not the script that shows it: the menu components sit on the canvas
    // object, so they stay active while their panel is off.
    object.SetActive(false);
    return object;
}

// The buttons of the end menus and the pause menu that leave the play: again, or to the list.
void AddLeaveButtons(GameObject& panel, ApplicationStateEvents& actions, float y) {
    // Each listener keeps its own copy of this reference, since the listeners outlive this call,
    // and resolves it only when the button is clicked.
    const engine::Ref<ApplicationStateEvents> to(&actions);
    AddButton(panel, "Restart", "Restart", {{0.5f, 0.5f}, {0.0f, y}, {560.0f, 150.0f}})
        .onClick.AddListener([to] { to.Require()->RestartScene(); });
    // Sits 200 units below Restart, which leaves a 50 unit gap between buttons 150 high. With y at
    // -250 the pair lands at -250 and -450.
    AddButton(panel, "Menu", "Menu", {{0.5f, 0.5f}, {0.0f, y - 200.0f}, {560.0f, 150.0f}})
        .onClick.AddListener([to] { to.Require()->ChangeScene(std::string(kSampleMenuScene)); });
}

// A fail or success panel with the play's time, kills and deaths.
template <class Menu>
Menu& AddEndMenu(GameObject& canvas, std::string name, std::string title,
                 ApplicationStateEvents& actions) {
    GameObject& panel = AddMenuPanel(canvas, name, std::move(title));
    GameObject& stats = AddChild(panel, "Stats");
    PlaceAt(stats, {{0.5f, 0.5f}, {0.0f, 150.0f}, {900.0f, 420.0f}});
    auto* display = stats.AddComponent<Torvane::Scripts::UI::GameplayDataDisplay>();
    // Builds a caption and its value as two 450 wide halves of the 900 wide block, and returns
    // only the value label, since the caption never changes. "Time" gives the objects "Time" and
    // "TimeValue". Rows 140 apart and 120 high fit the block's 420 height.
    const auto row = [&stats](std::string caption, float y) {
        AddLabel(stats, caption, caption, {{0.0f, 0.5f}, {0.0f, y}, {450.0f, 120.0f}}, 70.0f,
                 engine::TextAlignment::MiddleLeft);
        return &AddLabel(stats, caption + "Value", "0", {{1.0f, 0.5f}, {0.0f, y}, {450.0f, 120.0f}},
                         70.0f, engine::TextAlignment::MiddleRight);
    };
    display->_TimeValueText = row("Time", 140.0f);
    display->_KillsValueText = row("Kills", 0.0f);
    display->_DeathsValueText = row("Deaths", -140.0f);
    AddLeaveButtons(panel, actions, -250.0f);
    // Works for any component type with a _Menu pointer, which is what lets the fail and success
    // menus share this layout.
    auto* menu = canvas.AddComponent<Menu>();
    menu->_Menu = &panel;
    return *menu;
}

}  // namespace

// The three components are borrowed: the HUD and death menu store pointers to them and the
// listeners hold references. Keep the order of the panels when editing, because it decides which
// menu covers which.
SampleLevelMenus BuildSampleLevelCanvas(Torvane::Scripts::WeaponSystems& weapons,
                                        Torvane::Scripts::Health& health,
                                        Torvane::Scripts::Player::PlayerDeath& death) {
    GameObject* canvas = GameObject::Create("LevelCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* actions = canvas->AddComponent<ApplicationStateEvents>();

    GameObject& hudRoot = AddChild(*canvas, "HUD");
    StretchToParent(hudRoot);
    // Placed on the canvas rather than on the HUD root it controls, so that hiding the root does
    // not switch this component off as well.
    auto* hud = canvas->AddComponent<Torvane::Scripts::Player::PlayerHUD>();
    hud->_HUDGameObject = &hudRoot;
    hud->_CharacterWeaponSystems = &weapons;
    hud->_CharacterHealth = &health;
    // Both overlays are added before the other HUD children, so the tints lie under the crosshair,
    // counters and buttons.
    hud->_LowHealthOverlay = &AddOverlay(hudRoot, "LowHealth", kLowHealthColour);
    hud->_DamageOverlay = &AddOverlay(hudRoot, "Damage", kDamageColour);
    engine::Image& crosshair =
        AddImage(hudRoot, "Crosshair", {{0.5f, 0.5f}, {}, {64.0f, 64.0f}}, glm::vec4(1.0f));
    crosshair.raycastTarget = false;
    hud->_CrosshairSpace = &crosshair;
    engine::Image& ammoIcon = AddImage(
        hudRoot, "AmmoIcon", {{1.0f, 0.0f}, {-420.0f, 80.0f}, {80.0f, 80.0f}}, glm::vec4(1.0f));
    ammoIcon.raycastTarget = false;
    hud->_AmmoIconSpace = &ammoIcon;
    // The ammo group is laid out from the bottom right corner: total at 80 units in, this count at
    // 260, the icon at 420. Widening one means moving its neighbours.
    hud->_WeaponAmmoCountSpace = &AddLabel(
        hudRoot, "WeaponAmmo", "0", {{1.0f, 0.0f}, {-260.0f, 80.0f}, {160.0f, 100.0f}}, 64.0f);
    hud->_TotalAmmoCountSpace = &AddLabel(hudRoot, "TotalAmmo", "0",
                                          {{1.0f, 0.0f}, {-80.0f, 80.0f}, {160.0f, 100.0f}}, 48.0f);
    hud->_HealthText = &AddLabel(hudRoot, "Health", "100",
                                 {{0.0f, 0.0f}, {80.0f, 80.0f}, {200.0f, 100.0f}}, 64.0f);

    GameObject& objective = AddChild(hudRoot, "Objective");
    PlaceAt(objective, {{0.5f, 1.0f}, {0.0f, kTopRowY}, {700.0f, 90.0f}});
    auto* line = objective.AddComponent<Torvane::Scripts::UI::ObjectiveDisplay>();
    // Added before the text so that it is drawn behind it.
    engine::Image& background = AddImage(
        objective, "Background", {{0.5f, 0.5f}, {}, {700.0f, 90.0f}}, kObjectiveBackgroundColour);
    background.raycastTarget = false;
    line->_ObjectiveTextBackground = &background;
    line->_ObjectiveText =
        &AddLabel(objective, "Text", "", {{0.5f, 0.5f}, {}, {700.0f, 90.0f}}, 56.0f);
    // The text's rectangle follows the text, and the background follows the rectangle.
    line->_ObjectiveText->SetWidthFittedToText(true);
    line->_AvaliableMessageColours = {glm::vec4(1.0f), kAccentColour, kEquippedColour};

    const engine::Ref<Torvane::Scripts::WeaponSystems> rig(&weapons);
    engine::Button& fire = AddWeaponButton(hudRoot, "Fire", {1.0f, 0.0f}, {-60.0f, 320.0f}, 280.0f);
    // Press and release are bound as a pair, so the weapon hears both when firing begins and when
    // it ends; a click alone would give a single event.
    fire.onPointerDown.AddListener([rig] { rig.Require()->Fire(); });
    fire.onPointerUp.AddListener([rig] { rig.Require()->StopFire(); });
    // Aiming needs just one call per tap, so a click is enough and no release is bound.
    AddWeaponButton(hudRoot, "Aim", {1.0f, 0.0f}, {-100.0f, 660.0f}, 200.0f)
        .onClick.AddListener([rig] { rig.Require()->SetAim(); });
    engine::Button& reload =
        AddWeaponButton(hudRoot, "Reload", {0.0f, 0.0f}, {60.0f, 320.0f}, 200.0f);
    reload.onPointerDown.AddListener([rig] { rig.Require()->Reload(); });
    reload.onPointerUp.AddListener([rig] { rig.Require()->EndReload(); });

    // The death screen over the HUD.
    GameObject& deathPanel = AddChild(*canvas, "DeathMenu");
    StretchToParent(deathPanel);
    auto* deathMenu = canvas->AddComponent<Torvane::Scripts::UI::DeathMenu>();
    deathMenu->_DeathMenu = &deathPanel;
    deathMenu->_PlayerDeath = &death;
    deathMenu->_RespawnTimeMessage =
        &AddLabel(deathPanel, "Message", "Respawning in",
                  {{0.5f, 0.5f}, {0.0f, 120.0f}, {800.0f, 120.0f}}, 80.0f);
    deathMenu->_RespawnTime =
        &AddLabel(deathPanel, "Time", "", {{0.5f, 0.5f}, {0.0f, -20.0f}, {400.0f, 140.0f}}, 110.0f);
    MyButton& respawn = AddButton(deathPanel, "Respawn", "Respawn",
                                  {{0.5f, 0.5f}, {0.0f, -250.0f}, {560.0f, 150.0f}});
    // The click goes straight to the player's death component; the menu receives the button
    // separately through its own field.
    BindClick(respawn, death, &Torvane::Scripts::Player::PlayerDeath::DisableDeath);
    deathMenu->_RespawnButton = &respawn;

    // The pause menu: its button sits on the HUD, its panel over everything but the end menus.
    GameObject& pausePanel = AddMenuPanel(*canvas, "PauseMenu", "Paused");
    auto* pause = canvas->AddComponent<Torvane::Scripts::UI::PauseMenu>();
    pause->_PauseMenu = &pausePanel;
    BindClick(
        AddButton(pausePanel, "Resume", "Resume", {{0.5f, 0.5f}, {0.0f, 150.0f}, {560.0f, 150.0f}}),
        *pause, &Torvane::Scripts::UI::PauseMenu::ResumeGame);
    // With Resume at 150, this puts Restart at -50 and Menu at -250, an even 200 unit step.
    AddLeaveButtons(pausePanel, *actions, -50.0f);
    // Created after the panel because the binding needs the pause component, yet still drawn
    // beneath it as a child of the HUD root.
    BindClick(
        AddButton(hudRoot, "Pause", "II", {{1.0f, 1.0f}, {-40.0f, kTopRowY}, {140.0f, 140.0f}}),
        *pause, &Torvane::Scripts::UI::PauseMenu::PauseGame);

    SampleLevelMenus menus;
    menus.hud = hud;
    menus.objective = line;
    // The end menus are added last so that they cover the HUD, death and pause panels.
    menus.fail =
        &AddEndMenu<Torvane::Scripts::UI::FailMenu>(*canvas, "FailMenu", "Out of lives", *actions);
    menus.success = &AddEndMenu<Torvane::Scripts::UI::SuccessMenu>(*canvas, "SuccessMenu",
                                                                   "Level cleared", *actions);
    return menus;
}

}  // namespace content
