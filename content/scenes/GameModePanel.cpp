/*
 * Creates the mode-select panel's widgets and hooks them to the screen component that sits on the
 * same panel. The plain buttons come from a table, and one loop makes each and binds its click to
 * a member function of the screen. Widgets the screen works with later are stored in its fields as
 * they are made. Creation order is drawing order, so the backdrop comes first.
 */
#include "content/scenes/GameModePanel.h"

#include "content/scenes/MenuWidgets.h"
#include "content/templates/MenuTemplates.h"
#include "engine/core/Resources.h"
#include "engine/ui/ScrollView.h"

namespace content {

using engine::GameObject;

namespace {

// Hides the list through its canvas group instead of deactivating it, so its objects stay active
// while it cannot be seen.
void AddWeaponList(GameObject& panel, UIScreenGameMode& mode) {
    GameObject& list = AddChild(panel, "WeaponList");
    StretchToParent(list);
    auto* group = list.AddComponent<engine::CanvasGroup>();
    // Shut until the select-weapon button opens it.
    group->SetAlpha(0.0f);
    // Zero alpha only makes the list invisible; without this its board would still catch presses
    // meant for the mode buttons underneath.
    group->blocksRaycasts = false;
    mode.weaponList = group;

    AddImage(list, "Board", {{0.5f, 0.5f}, {0.0f, -40.0f}, {1000.0f, 1640.0f}}, kBoardColour);
    AddLabel(list, "Title", "GUNS", {{0.5f, 0.5f}, {0.0f, 700.0f}, {600.0f, 110.0f}}, 72.0f);
    MyButton& close =
        AddButton(list, "Close", "X", {{0.5f, 0.5f}, {400.0f, 700.0f}, {120.0f, 120.0f}});
    BindClick(close, mode, &UIScreenGameMode::HideWeaponList);

    // The view's own picture takes the drags that start between two rows.
    engine::Image& viewport =
        AddImage(list, "Scroll", {{0.5f, 0.5f}, {0.0f, -100.0f}, {920.0f, 1420.0f}},
                 {0.0f, 0.0f, 0.0f, 0.3f});
    auto* scroll = viewport.GetGameObject()->AddComponent<engine::ScrollView>();
    scroll->direction = engine::ScrollDirection::Vertical;
    // Rows start 200 + 16 = 216 units apart, so the 1420-unit view holds six whole rows and part
    // of a seventh.
    scroll->cellSize = kWeaponRowHeight;
    scroll->spacing = kWeaponRowGap;
    scroll->cellTemplate = engine::Resources::Load(kWeaponCellTemplate);
    mode.scrollRect = scroll;
}

}  // namespace

UIScreenGameMode& BuildGameModePanel(GameObject& canvas) {
    UIScreenGameMode& mode = AddPanel<UIScreenGameMode>(canvas, "GameMode");
    GameObject& panel = *mode.GetGameObject();
    // Covers the showcase, so that drags on the menu do not turn the gun.
    StretchToParent(*AddImage(panel, "Background", {}, kDimColour).GetGameObject());
    AddLabel(panel, "Title", "SELECT MODE", {{0.5f, 1.0f}, {0.0f, -80.0f}, {560.0f, 120.0f}},
             80.0f);

    struct Binding {
        const char* name;
        const char* caption;
        Spot spot;
        // Each row's handler has to be a UIScreenGameMode member that takes no arguments and
        // returns nothing.
        void (UIScreenGameMode::*operation)();
    };
    // Mode buttons are 130 high and 160 apart, which leaves 30 between them; the lowest ends at
    // -80 - 65 = -145, above the icon's top at -380 + 160 = -220.
    const glm::vec2 modeSize{700.0f, 130.0f};
    const Binding bindings[] = {
        {"Back",
         "BACK",
         {{0.0f, 1.0f}, {40.0f, -40.0f}, {220.0f, 110.0f}},
         &UIScreenGameMode::OnClick_BtnBack},
        {"Practice",
         "PRACTICE",
         {{0.5f, 0.5f}, {0.0f, 560.0f}, modeSize},
         &UIScreenGameMode::OnClick_BtnPractice},
        {"TimeAttack",
         "TIME ATTACK",
         {{0.5f, 0.5f}, {0.0f, 400.0f}, modeSize},
         &UIScreenGameMode::OnClick_TimeAttackMode},
        {"Survive",
         "SURVIVE",
         {{0.5f, 0.5f}, {0.0f, 240.0f}, modeSize},
         &UIScreenGameMode::OnClick_SurviveMode},
        {"Grenade1",
         "GRENADE I",
         {{0.5f, 0.5f}, {0.0f, 80.0f}, modeSize},
         &UIScreenGameMode::OnClick_Grenade1},
        {"Grenade2",
         "GRENADE II",
         {{0.5f, 0.5f}, {0.0f, -80.0f}, modeSize},
         &UIScreenGameMode::OnClick_Grenade2},
        {"SelectWeapon",
         "SELECT GUN",
         {{0.5f, 0.5f}, {0.0f, -640.0f}, {560.0f, 130.0f}},
         &UIScreenGameMode::OnClick_SelectWeapon},
    };
    for (const Binding& b : bindings) {
        BindClick(AddButton(panel, b.name, b.caption, b.spot), mode, b.operation);
    }
    mode.imgIcon =
        &AddImage(panel, "Icon", {{0.5f, 0.5f}, {0.0f, -380.0f}, {320.0f, 320.0f}}, kTextColour);

    // Last, so that the open list lies over the rest of the panel.
    AddWeaponList(panel, mode);
    return mode;
}

}  // namespace content
