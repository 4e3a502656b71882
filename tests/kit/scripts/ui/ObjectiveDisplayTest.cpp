// The objective line: the texts with and without counts, the colour, the scene-event setters,
// the background that follows the fitted text width one frame late, and the "objective" trace.

#include "kit/scripts/ui/ObjectiveDisplay.h"

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "tests/kit/scripts/ui/MenuTestSupport.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using Torvane::Scripts::UI::ObjectiveDisplay;

// Drives the objective line through its two entrances, the setters on the component and direct
// writes to the static fields, and reads the result from the label after a frame. The statics are
// the shared state: a frame turns message, counts and colour into the label's text and colour and
// sends an "objective" trace when the line changes. The background is sized from the width that
// the label had in the frame before, so width checks need two steps. Creating a display resets the
// statics, which gives each test the same start.
class ObjectiveDisplayTest : public MenuTest {
protected:
    ObjectiveDisplayTest() {
        objectiveTrace = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "objective") {
                    objectives.push_back(fields.at("text").get<std::string>());
                }
            });
        engine::GameObject* backgroundObject = engine::GameObject::Create("Background");
        background = backgroundObject->AddComponent<engine::Image>();
        engine::GameObject* textObject = engine::GameObject::Create("Objective");
        // The text sits under the background that is sized after it; false keeps its local
        // placement instead of its world placement.
        textObject->GetTransform()->SetParent(backgroundObject->GetTransform(), false);
        text = textObject->AddComponent<engine::Label>();
        // Set before the display exists, because creation takes the label's colour as the starting
        // MessageColour.
        text->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        text->SetFontSize(20.0f);
        text->SetWidthFittedToText(true);
        display = Make<ObjectiveDisplay>("ObjectiveDisplay", [this](ObjectiveDisplay& d) {
            d._ObjectiveText = text;
            d._ObjectiveTextBackground = background;
            // Two colours make 0 and 1 the valid indexes for SetMessageColour.
            d._AvaliableMessageColours = {{1, 0, 0, 1}, {0, 1, 0, 1}};
        });
    }
    ~ObjectiveDisplayTest() override { engine::TraceBus::RemoveListener(objectiveTrace); }

    int objectiveTrace = 0;
    std::vector<std::string> objectives;
    engine::Image* background = nullptr;
    engine::Label* text = nullptr;
    ObjectiveDisplay* display = nullptr;
};

TEST_F(ObjectiveDisplayTest, CreationResetsTheLine) {
    EXPECT_EQ(ObjectiveDisplay::MessageText, "Undefined");
    EXPECT_EQ(ObjectiveDisplay::MessageColour, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(ObjectiveDisplay::AreCountsDisplayed);
    // Creation resets only the statics; the label shows them after a frame.
    Step();
    EXPECT_EQ(text->GetText(), "Undefined (0/0)");
}

TEST_F(ObjectiveDisplayTest, TheLineShowsTheMessageWithOrWithoutItsCounts) {
    struct Case {
        const char* message;
        int current;
        int target;
        bool counts;
        const char* shown;
    };
    // The cases share one display, so each sets all four values. The last shows that counts are
    // not clamped and that the space before them stays with an empty message: "" with -1 and 0
    // gives " (-1/0)".
    const Case cases[] = {
        {"Targets Down", 2, 5, true, "Targets Down (2/5)"},
        {"Zombies Killed", 3, 10, true, "Zombies Killed (3/10)"},
        {"Targets Down", 2, 5, false, "Targets Down"},
        {"", -1, 0, true, " (-1/0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        display->SetMessageText(c.message);
        display->SetCurrentCompletionCount(c.current);
        display->SetTargetCompletionCount(c.target);
        display->SetAreCountsDisplayed(c.counts);
        Step();
        EXPECT_EQ(text->GetText(), c.shown);
    }
}

TEST_F(ObjectiveDisplayTest, TheCountersWriteTheStaticsDirectly) {
    // No frame has run since creation, so "Undefined (0/0)" is never traced, and the three writes
    // before the Step produce a single entry.
    ObjectiveDisplay::MessageText = "Zombies Killed";
    ObjectiveDisplay::TargetCompletionCount = 50;
    ObjectiveDisplay::CurrentCompletionCount = 1;
    Step();
    EXPECT_EQ(text->GetText(), "Zombies Killed (1/50)");
    ObjectiveDisplay::CurrentCompletionCount = 2;
    Step();
    EXPECT_THAT(objectives, ElementsAre("Zombies Killed (1/50)", "Zombies Killed (2/50)"));
}

TEST_F(ObjectiveDisplayTest, TheColourComesFromTheAvailableColours) {
    display->SetMessageColour(1);
    Step();
    EXPECT_EQ(text->GetColor(), glm::vec4(0, 1, 0, 1));
    // An index outside the list throws before the static changes, so the green chosen above is
    // still there afterwards.
    EXPECT_THROW(display->SetMessageColour(2), engine::Exception);
    EXPECT_THROW(display->SetMessageColour(-1), engine::Exception);
    EXPECT_EQ(ObjectiveDisplay::MessageColour, glm::vec4(0, 1, 0, 1));
}

TEST_F(ObjectiveDisplayTest, TheBackgroundFollowsTheTextWidthOneFrameLater) {
    engine::RectTransform& rect = background->GetRectTransform();
    display->SetMessageText("Go");
    display->SetAreCountsDisplayed(false);
    Step();
    // 2 characters at half the font size of 20 each.
    EXPECT_FLOAT_EQ(text->GetRectTransform().GetSize().x, 20.0f);
    // Read between the two frames: the label already has its new width, while the background still
    // has the old one.
    const float before = rect.GetSize().x;
    Step();
    EXPECT_FLOAT_EQ(rect.GetSize().x, 20.0f + 22.0f);
    EXPECT_NE(before, rect.GetSize().x);
    // The remembered width is the text's alone, 20, without the 22 added for the background.
    EXPECT_FLOAT_EQ(display->LastBackgroundWidth(), 20.0f);

    ObjectiveDisplay::ExtraBackgroundWidth = 10.0f;
    display->SetMessageText("Gone");
    Step();
    // The extra width alone does not resize anything: the text width from the frame before is
    // still 20, so the background stays at 42 and does not become 20 + 10 = 30. The next frame
    // sees "Gone" at 40 and gives 50.
    EXPECT_FLOAT_EQ(rect.GetSize().x, 42.0f);
    Step();
    EXPECT_FLOAT_EQ(rect.GetSize().x, 40.0f + 10.0f);
    // The static outlives this test, and the other width checks count on 22.
    ObjectiveDisplay::ExtraBackgroundWidth = 22.0f;
}

TEST_F(ObjectiveDisplayTest, TheBackgroundKeepsItsAnchors) {
    engine::RectTransform& rect = background->GetRectTransform();
    // Stretched in height but not in width, so the x size is still the plain width.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    display->SetMessageText("Four");
    display->SetAreCountsDisplayed(false);
    // One frame fits the label to "Four", 4 × 10 = 40, and the second sizes the background to 62.
    Step(2);
    EXPECT_EQ(rect.GetAnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect.GetAnchorMax(), glm::vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(rect.GetSize().x, 40.0f + 22.0f);
}

}  // namespace
}  // namespace kittest
