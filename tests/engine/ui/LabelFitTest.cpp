// A label's width from its text: the headless font advances half the font size per character
// (code point) of the longest drawn line, and a fitted label's rectangle follows that width
// through text and size changes, keeping its anchors.

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace uitest {
namespace {

// Measures text through a label and checks that a fitted rectangle keeps up with it. Labels come
// from MakeLabel with their font size already set; the tests then change text, size or fitting and
// read the width straight back. No frame is stepped in between, so the new width has to be in
// place as soon as a setter returns.
class LabelFitTest : public enginetest::RuntimeTest {
protected:
    engine::Label* MakeLabel(float fontSize) {
        engine::Label* label = engine::GameObject::Create("Label")->AddComponent<engine::Label>();
        label->SetFontSize(fontSize);
        return label;
    }
};

TEST_F(LabelFitTest, ThePreferredWidthCountsTheCharactersOfTheLongestDrawnLine) {
    struct Case {
        const char* what;
        const char* text;
        bool richText;
        float width;
    };
    // At font size 20 a character advances 10, so the three-line text gives 40 from "cdef" alone.
    // With markup off, all nine characters of "<b>Hi</b>" are drawn: 90.
    const Case cases[] = {
        {"empty", "", true, 0.0f},
        {"two characters", "Go", true, 20.0f},
        {"the longest line counts", "ab\ncdef\ng", true, 40.0f},
        {"a two-byte character is one", "h\xC3\xA9llo", true, 50.0f},
        {"tags are not drawn", "<color=red>Hi</color>", true, 20.0f},
        {"without rich text they are", "<b>Hi</b>", false, 90.0f},
    };
    engine::Label* label = MakeLabel(20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label->richText = c.richText;
        label->SetText(c.text);
        EXPECT_FLOAT_EQ(label->GetPreferredWidth(), c.width);
    }
}

TEST_F(LabelFitTest, AFittedLabelsWidthFollowsItsTextAndFontSize) {
    engine::Label* label = MakeLabel(10.0f);
    engine::RectTransform& rect = label->GetRectTransform();
    rect.SetSizeDelta({100.0f, 30.0f});
    label->SetText("abcd");
    // Four characters at size 10 measure 20, but without fitting the width set by hand stays.
    EXPECT_FLOAT_EQ(rect.GetSize().x, 100.0f);

    label->SetWidthFittedToText(true);
    EXPECT_FLOAT_EQ(rect.GetSize().x, 20.0f);
    label->SetText("abcdefgh");
    EXPECT_FLOAT_EQ(rect.GetSize().x, 40.0f);
    label->SetFontSize(20.0f);
    EXPECT_FLOAT_EQ(rect.GetSize().x, 80.0f);
    EXPECT_FLOAT_EQ(rect.GetSize().y, 30.0f);

    // Ending the fit keeps the last fitted width: "a" would measure 10 at size 20, yet 80 remains.
    label->SetWidthFittedToText(false);
    label->SetText("a");
    EXPECT_FLOAT_EQ(rect.GetSize().x, 80.0f);
}

TEST_F(LabelFitTest, AFittedLabelStretchedByItsAnchorsKeepsThem) {
    engine::GameObject* parent = engine::GameObject::Create("Panel");
    engine::RectTransform::Of(*parent).SetSizeDelta({300.0f, 100.0f});
    engine::Label* label = MakeLabel(10.0f);
    label->GetTransform()->SetParent(parent->GetTransform(), false);
    engine::RectTransform& rect = label->GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label->SetWidthFittedToText(true);
    label->SetText("abc");
    // The size delta adds to the anchored span, so 15 units inside a 300 wide parent take a delta
    // of -285.
    EXPECT_FLOAT_EQ(rect.GetSize().x, 15.0f);
    EXPECT_EQ(rect.GetAnchorMax(), glm::vec2(1.0f, 1.0f));
}

}  // namespace
}  // namespace uitest
