#pragma once
// The markup of rich-text labels: tags such as <color=#FF8800>..</color>, <b>..</b> or <size=40>
// sit inside the text and are not drawn. A tag is '<', an optional '/', a name (a letter, then
// letters, digits, '-' or '_'), an optional "=value" without angle brackets, and '>'; anything
// else, such as "a < b", is plain text. Colour tags take "#RRGGBB" or "#RRGGBBAA", optionally in
// quotes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A stretch of drawn text in one colour.
struct RichTextRun {
    std::string text;
    glm::vec4 color{1.0f};
};

class RichText {
public:
    // Bytes of the tag that starts at text[pos], or 0 when none starts there.
    static std::size_t TagLength(std::string_view text, std::size_t pos);
    // The text as drawn: every tag removed.
    static std::string StripTags(std::string_view text);
    // The drawn text split where its colour changes. Colour tags nest; </color> ends the innermost
    // one; a colour tag with a malformed value keeps the colour around it. Empty runs are left out.
    static std::vector<RichTextRun> ColorRuns(std::string_view text, glm::vec4 baseColor);
    // "#RRGGBB" (opaque) or "#RRGGBBAA", optionally quoted; false when malformed.
    static bool ParseColor(std::string_view value, glm::vec4& out);
};

}  // namespace engine
