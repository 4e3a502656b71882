// Rich-text markup: which runs of characters are tags, the drawn text, and the colours of runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace uitest {
namespace {

using engine::RichText;

// Feeds markup strings to the static functions of RichText and compares what they return: the
// plain text, the coloured runs, or a parsed colour. No runtime or label is involved, so the tests
// do not depend on each other or on any order.
struct StripCase {
    std::string text;
    std::string plain;
};

TEST(RichTextTest, StripTagsRemovesTagsAndKeepsEverythingElse) {
    // In "<<b>>" the first bracket is followed by another one and starts no tag, so just "<b>"
    // goes and "<>" is left.
    const std::vector<StripCase> cases = {
        {"<color=#FF0000>30</color>/30", "30/30"},
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"<size=40>big", "big"},
        {"<color=\"#00FF00\">q</color>", "q"},
        {"a < b > c", "a < b > c"},  // a space cannot start a tag name
        {"<3 lives", "<3 lives"},    // nor can a digit
        {"<>", "<>"},
        {"<color=>x", "<color=>x"},  // an empty value is no tag
        {"unclosed <color=#FFFFFF", "unclosed <color=#FFFFFF"},
        {"<<b>>", "<>"},
        {"", ""},
    };
    for (const StripCase& c : cases) {
        EXPECT_EQ(RichText::StripTags(c.text), c.plain) << c.text;
    }
}

TEST(RichTextTest, ColourRunsNestAndFallBackToTheOuterColour) {
    const glm::vec4 white(1.0f);
    const glm::vec4 red(1, 0, 0, 1);
    const glm::vec4 green(0, 1, 0, 1);
    // "blue" is not read as a colour, so b keeps the white around it. The second closing tag has
    // nothing left to close and changes nothing.
    const auto runs = RichText::ColorRuns(
        "<color=#FF0000>r<color=#00FF00>g</color>r2</color>w<color=blue>b</color></color>!", white);
    // Stops the test on a wrong count, because the loop below indexes `runs` by the length of
    // `expected`.
    ASSERT_EQ(runs.size(), 6u);
    const std::vector<std::pair<std::string, glm::vec4>> expected = {
        {"r", red}, {"g", green}, {"r2", red}, {"w", white}, {"b", white}, {"!", white}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].first);
        EXPECT_EQ(runs[i].color, expected[i].second) << runs[i].text;
    }
}

TEST(RichTextTest, ParseColorReadsHexWithOptionalAlphaAndQuotes) {
    glm::vec4 c;
    ASSERT_TRUE(RichText::ParseColor("#FF000080", c));
    // Hex 80 is 128, hence an alpha of 128/255.
    EXPECT_EQ(c, glm::vec4(1, 0, 0, 128.0f / 255.0f));
    ASSERT_TRUE(RichText::ParseColor("\"#00ff00\"", c));
    EXPECT_EQ(c, glm::vec4(0, 1, 0, 1));
    for (const char* bad : {"#GG0000", "FF0000", "#FFF", "#FF00000", "\"#FF0000"}) {
        EXPECT_FALSE(RichText::ParseColor(bad, c)) << bad;
    }
}

}  // namespace
}  // namespace uitest
