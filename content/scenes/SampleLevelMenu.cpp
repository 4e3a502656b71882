// "SampleMenuScene": the sample level's list of levels (layout in SampleLevel.h).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/SampleLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "kit/scripts/ApplicationStateEvents.h"
#include "kit/scripts/LevelSelectionOrganiser.h"
#include "kit/scripts/SceneDetails.h"
#include "kit/scripts/ui/GeneralUI.h"

namespace content {

using engine::GameObject;

namespace {

// The build loop writes this many slots of the organiser's button list by index, so the list must
// have room for them all.
constexpr int kLevelButtons = 6;

// Makes a full-canvas page with its title near the top. The page is left active; the builder hides
// the ones that should not show first.
GameObject& AddMenu(GameObject& canvas, std::string name, std::string title) {
    GameObject& menu = AddChild(canvas, std::move(name));
    StretchToParent(menu);
    AddLabel(menu, "Title", std::move(title), {{0.5f, 1.0f}, {0.0f, -200.0f}, {900.0f, 160.0f}},
             100.0f);
    return menu;
}

// Centred button spot at height y, so that the buttons of all three pages share one size.
Spot Row(float y) {
    return {{0.5f, 0.5f}, {0.0f, y}, {600.0f, 150.0f}};
}

}  // namespace

// Pages are addressed by number: 0 is Main, 1 Levels, 2 Info. Play leads to 1, a level button to
// 2, and each Back returns one page.
void BuildSampleMenuScene(engine::Scene&) {
    GameObject* canvas = GameObject::Create("MenuCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* menus = canvas->AddComponent<Torvane::Scripts::UI::GeneralUI>();
    auto* actions = canvas->AddComponent<Torvane::Scripts::ApplicationStateEvents>();
    auto* organiser = canvas->AddComponent<Torvane::Scripts::LevelSelectionOrganiser>();
    const engine::Ref<Torvane::Scripts::UI::GeneralUI> switcher(menus);
    // Returns a listener for one page, holding its own copies of the reference and the number
    // because it runs long after this function ends.
    const auto changeMenu = [switcher](int index) {
        return [switcher, index] { switcher.Require()->ChangeMenu(index); };
    };

    GameObject& main = AddMenu(*canvas, "Main", "Zombie Yard");
    AddButton(main, "Play", "Play", Row(100.0f)).onClick.AddListener(changeMenu(1));
    BindClick(AddButton(main, "Quit", "Quit", Row(-100.0f)), *actions,
              &Torvane::Scripts::ApplicationStateEvents::Close);

    GameObject& levels = AddMenu(*canvas, "Levels", "Levels");
    for (int i = 0; i < kLevelButtons; ++i) {
        // Rows step down by 180 units, leaving 30 between buttons 150 high: the first sits at 500,
        // the sixth at -400, clear of Back at -650.
        MyButton& button = AddButton(levels, "Level" + std::to_string(i + 1), "",
                                     Row(500.0f - 180.0f * static_cast<float>(i)));
        // The organiser shows the entry's picture on the child "Image".
        AddImage(*button.GetGameObject(), "Image", {{0.0f, 0.5f}, {20.0f, 0.0f}, {110.0f, 110.0f}},
                 glm::vec4(1.0f))
            .raycastTarget = false;
        // Every level button opens the info menu; the organiser adds its own listener that
        // selects the entry.
        button.onClick.AddListener(changeMenu(2));
        // Slot i holds the button named with i + 1, so slot 0 is "Level1".
        organiser->_LevelButtons[static_cast<size_t>(i)] = &button;
    }
    AddButton(levels, "Back", "Back", Row(-650.0f)).onClick.AddListener(changeMenu(0));

    // The page's own title stays empty; the chosen level's name goes in the separate LevelTitle
    // label handed to the organiser.
    GameObject& info = AddMenu(*canvas, "Info", "");
    organiser->_InfoMenuTitle =
        &AddLabel(info, "LevelTitle", "", {{0.5f, 0.5f}, {0.0f, 400.0f}, {900.0f, 140.0f}}, 90.0f);
    organiser->_InfoMenuDescription =
        &AddLabel(info, "Description", "", {{0.5f, 0.5f}, {0.0f, 150.0f}, {900.0f, 300.0f}}, 50.0f);
    MyButton& start = AddButton(info, "Start", "Start", Row(-200.0f));
    BindClick(start, *organiser, &Torvane::Scripts::LevelSelectionOrganiser::ChangeScene);
    organiser->_InfoMenuStartButton = &start;
    AddButton(info, "Back", "Back", Row(-400.0f)).onClick.AddListener(changeMenu(1));

    // This order defines the numbers passed to changeMenu, so reordering the list would send the
    // buttons to the wrong pages.
    menus->_Menus = {&main, &levels, &info};
    // Leaves Main as the only page showing when the scene opens.
    levels.SetActive(false);
    info.SetActive(false);

    // The one level: the list names sample scenes only.
    Torvane::Scripts::SceneDetails level;
    level.IsVisible = true;
    // Looked up by name, so moving the scene within the build list needs no change here.
    level.SceneIndex = engine::SceneManager::Get().GetBuildIndex(kSampleLevelScene);
    level.ButtonSprite = "Level_ZombieYard";
    level.Title = "Zombie Yard";
    level.Description =
        "Hold the yard: three zombies down, then knock the targets over. Pick-ups lie by the "
        "respawn points.";
    organiser->_SceneDetails = {level};
}

}  // namespace content
