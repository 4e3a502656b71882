// The level-selection screen: the level buttons filled from the visible entries at start, a
// button choosing its entry for the info menu, the start loading its scene, and the checks.

#include "kit/scripts/LevelSelectionOrganiser.h"

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "tests/kit/scripts/ui/MenuTestSupport.h"

namespace kittest {
namespace {

using Torvane::Scripts::LevelSelectionOrganiser;
using Torvane::Scripts::SceneDetails;

// Builds a level-selection screen from buttons, info labels and scene entries, then checks it
// through what a player would see. MakeScreen creates the widgets and fills the component's
// fields, Step() lets its start assign visible entries to buttons, and Click raises a button's
// event directly. From there a selection updates the info labels, and ChangeScene loads the chosen
// entry's scene. The later tests build smaller or faulty screens to reach the error messages.
class LevelSelectionOrganiserTest : public MenuTest {
protected:
    // A level button with its "Image" and "Text" children.
    static engine::Button* LevelButton(int i) {
        engine::GameObject* go = engine::GameObject::Create("Level" + std::to_string(i));
        auto* button = go->AddComponent<engine::Button>();
        engine::GameObject* image = engine::GameObject::Create("Image");
        image->GetTransform()->SetParent(go->GetTransform(), false);
        image->AddComponent<engine::Image>();
        engine::GameObject* text = engine::GameObject::Create("Text");
        text->GetTransform()->SetParent(go->GetTransform(), false);
        text->AddComponent<engine::Label>();
        return button;
    }
    static std::string Title(engine::Button* button) {
        return button->GetTransform()
            ->Find("Text")
            ->GetGameObject()
            ->GetComponent<engine::Label>()
            ->GetText();
    }
    static std::string Sprite(engine::Button* button) {
        return button->GetTransform()
            ->Find("Image")
            ->GetGameObject()
            ->GetComponent<engine::Image>()
            ->sprite;
    }
    // Invokes the event with the button as its argument, so no pointer input or layout is needed.
    static void Click(engine::Button* button) { button->onClick.Invoke(button); }

    // Six buttons over seven entries, the second and fifth invisible.
    LevelSelectionOrganiser* MakeScreen() {
        for (int i = 0; i < 6; ++i) {
            buttons.push_back(LevelButton(i));
        }
        title = engine::GameObject::Create("InfoTitle")->AddComponent<engine::Label>();
        description = engine::GameObject::Create("InfoDescription")->AddComponent<engine::Label>();
        return Make<LevelSelectionOrganiser>("Levels", [this](LevelSelectionOrganiser& o) {
            // Replaces the six empty slots the component starts with; appending would leave those
            // nulls in front of the real buttons.
            o._LevelButtons.assign(buttons.begin(), buttons.end());
            o._InfoMenuTitle = title;
            o._InfoMenuDescription = description;
            for (int i = 0; i < 7; ++i) {
                SceneDetails details;
                // Entries 0, 2, 3, 5 and 6 stay visible: five entries for six buttons, so one
                // button is left over.
                details.IsVisible = i != 1 && i != 4;
                // The scene index is offset by 10 from the entry's position, so a test can tell
                // when the two are mixed up.
                details.SceneIndex = 10 + i;
                details.ButtonSprite = "sprite" + std::to_string(i);
                details.Title = "Level " + std::to_string(i);
                details.Description = "About level " + std::to_string(i);
                o._SceneDetails.push_back(details);
            }
        });
    }

    // In slot order, and empty until MakeScreen runs; the two labels below are null until then.
    std::vector<engine::Button*> buttons;
    engine::Label* title = nullptr;
    engine::Label* description = nullptr;
};

TEST_F(LevelSelectionOrganiserTest, VisibleEntriesFillTheButtonsInOrder) {
    MakeScreen();
    // The buttons are filled at the component's start, which this step triggers.
    Step();
    const std::vector<std::string> titles = {"Level 0", "Level 2", "Level 3", "Level 5", "Level 6"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(buttons[i]->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(Title(buttons[i]), titles[i]);
        // Dropping the six characters of "Level " leaves the entry number, so "Level 2" must come
        // with "sprite2".
        EXPECT_EQ(Sprite(buttons[i]), "sprite" + titles[i].substr(6));
    }
    // The sixth button has no entry and is switched off, so no empty button is shown.
    EXPECT_FALSE(buttons[5]->GetGameObject()->IsActiveSelf());
}

TEST_F(LevelSelectionOrganiserTest, AButtonSelectsItsEntryAndTheStartLoadsItsScene) {
    std::vector<int> built;
    std::vector<engine::SceneBuildEntry> list;
    // The entries use scene indices 10 to 16, so the list needs 17 scenes. Each build callback
    // records its own index, which shows exactly which scenes were loaded.
    for (int i = 0; i < 17; ++i) {
        list.push_back(
            {"Scene" + std::to_string(i), [&built, i](engine::Scene&) { built.push_back(i); }});
    }
    engine::SceneManager::Get().SetBuildList(std::move(list));
    LevelSelectionOrganiser* screen = MakeScreen();
    Step();
    EXPECT_EQ(screen->SelectedSceneIndex(), -1);
    // The fourth button holds the fourth visible entry (0, 2, 3, 5). The selection is that entry's
    // position in the full list, 5, and not the button's slot 3 or the scene index 15.
    Click(buttons[3]);
    EXPECT_EQ(screen->SelectedSceneIndex(), 5);
    EXPECT_EQ(title->GetText(), "Level 5");
    EXPECT_EQ(description->GetText(), "About level 5");
    screen->ChangeScene();
    // Checked without another step, so the scene is built before ChangeScene returns, and it is
    // the only one built.
    EXPECT_EQ(built, std::vector<int>{15});
}

TEST_F(LevelSelectionOrganiserTest, StartingWithNothingSelectedOnlyWarns) {
    LevelSelectionOrganiser* screen = MakeScreen();
    Step();
    // Nothing has been clicked, so the selection is still -1 and must not be used as an index into
    // the entries.
    screen->ChangeScene();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No level is selected"), 1);
}

// No case takes a step, so the errors must come from creation itself and not from the later start.
TEST_F(LevelSelectionOrganiserTest, TheButtonsAreCheckedAtCreation) {
    struct Case {
        const char* what;
        int buttons;
        bool hole;
        const char* error;
    };
    // A count of -1 leaves the component's own slots untouched, while 0 empties the array; the two
    // give different errors.
    const Case cases[] = {
        {"no buttons", 0, false, "Array 'Level Buttons' must have elements."},
        {"the six empty slots it starts with", -1, false,
         "Array 'Level Buttons' cannot contain null elements."},
        {"a hole", 2, true, "Array 'Level Buttons' cannot contain null elements."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second and third cases expect the same message, so an old one left in the log would
        // let the third pass by mistake.
        log.Clear();
        Make<LevelSelectionOrganiser>("Levels", [&](LevelSelectionOrganiser& o) {
            if (c.buttons >= 0) {
                o._LevelButtons.clear();
            }
            for (int i = 0; i < c.buttons; ++i) {
                o._LevelButtons.emplace_back(LevelButton(i));
            }
            if (c.hole) {
                // Adds an empty reference after two real buttons, so the check has to look past
                // the first element.
                o._LevelButtons.emplace_back();
            }
        });
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
}

TEST_F(LevelSelectionOrganiserTest, MoreVisibleEntriesThanButtonsIsAClearError) {
    engine::Button* only = LevelButton(0);
    Make<LevelSelectionOrganiser>("Levels", [&](LevelSelectionOrganiser& o) {
        // Two visible entries compete for one button. The first still gets it, which is why the
        // title reads "A", and the error is reported when the second finds no slot.
        o._LevelButtons = {only};
        o._SceneDetails = {SceneDetails{true, 1, "", "A", "", false},
                           SceneDetails{true, 2, "", "B", "", false}};
    });
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Array 'Level Buttons'"));
    EXPECT_EQ(Title(only), "A");
}

}  // namespace
}  // namespace kittest
