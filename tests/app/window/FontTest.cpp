/*
 * Checks UTF-8 decoding on literal strings, and text measuring and layout with a real font read
 * from disk. The layout test loads the font first and is skipped without it, while the decoding
 * test needs no font.
 */
#include "app/window/Font.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app::window::DecodeUtf8;
using app::window::Font;

// Broken input costs one 0xFFFD per byte here: the cut-short pair E2 82 gives two.
TEST(Font, DecodesUtf8AndMarksBrokenBytes) {
    const struct {
        const char* name;
        std::string text;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"ascii", "+5", {'+', '5'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"a lone continuation byte",
         "a\x80"
         "b",
         {'a', 0xFFFD, 'b'}},
        {"a sequence cut short", "\xE2\x82", {0xFFFD, 0xFFFD}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.codes) << c.name;
    }
}

TEST(Font, LaysOutTextScaledToItsSize) {
    Font font;
    // The file check comes first, so Load runs only on a path that exists.
    if (!std::filesystem::exists(WINGSHOT_FONT) || !font.Load(WINGSHOT_FONT)) {
        GTEST_SKIP() << "the font " << WINGSHOT_FONT << " is not installed (fonts-dejavu-core)";
    }
    EXPECT_GT(font.Measure("WW", 20.0f), font.Measure("W", 20.0f));
    EXPECT_NEAR(font.Measure("Score", 40.0f), 2.0f * font.Measure("Score", 20.0f), 0.01f);
    std::vector<app::window::GlyphQuad> quads;
    glm::vec2 pen(100.0f, 50.0f);
    font.Layout("A B", 24.0f, pen, quads);
    ASSERT_EQ(quads.size(), 2u) << "a space draws nothing";
    // Layout moves the pen past the last glyph; one pixel of overhang is allowed.
    EXPECT_GT(pen.x, quads.back().max.x - 1.0f);
    EXPECT_LT(quads[0].min.y, 50.5f);  // A sits on the baseline
    EXPECT_GT(quads[0].max.y, 60.0f);
    // Outside Latin-1 draws as '?', which still takes its place.
    EXPECT_FLOAT_EQ(font.Measure("\xE2\x82\xAC", 24.0f), font.Measure("?", 24.0f));
    EXPECT_FALSE(Font().Load("/nonexistent/font.ttf"));
}

}  // namespace
