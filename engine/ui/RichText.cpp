/*
 * Reads label markup in one forward pass and keeps no state between calls. TagLength alone decides
 * what counts as a tag, and both StripTags and ColorRuns advance by its result, so the two agree
 * on which bytes are drawn. ColorRuns also keeps a stack of colours whose bottom entry is the base
 * colour, and closes a run before each change to that stack.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

namespace {

// The cast matters: the <cctype> functions are undefined for negative values, which bytes of
// non-ASCII text can be where char is signed.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Name and value of the tag text between the brackets (no leading '/').
void SplitTag(std::string_view inner, std::string_view& name, std::string_view& value) {
    const std::size_t eq = inner.find('=');
    // Without '=', eq is npos and substr takes the whole text as the name.
    name = inner.substr(0, eq);
    value = eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::size_t RichText::TagLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '<') {
        return 0;
    }
    std::size_t i = pos + 1;
    const bool closing = i < text.size() && text[i] == '/';
    if (closing) {
        ++i;
    }
    if (i >= text.size() || !IsNameStart(text[i])) {
        return 0;
    }
    while (i < text.size() && IsNameChar(text[i])) {
        ++i;
    }
    // Only an opening tag may carry a value; "</color=x>" stops at '=' and fails the '>' test
    // below. An empty value, as in "<color=>", makes the whole thing plain text.
    if (!closing && i < text.size() && text[i] == '=') {
        const std::size_t valueStart = ++i;
        while (i < text.size() && text[i] != '>' && text[i] != '<') {
            ++i;
        }
        if (i == valueStart) {
            return 0;
        }
    }
    if (i >= text.size() || text[i] != '>') {
        return 0;
    }
    return i + 1 - pos;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t tag = TagLength(text, i); tag > 0) {
            i += tag;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

bool RichText::ParseColor(std::string_view value, glm::vec4& out) {
    // The size test keeps a lone quote from serving as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') {
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three passes and nine give four, so alpha stays 1 when absent.
    // "#FF8800" becomes 1, 136/255 (about 0.53), 0, 1.
    for (std::size_t c = 0; c * 2 + 1 < value.size(); ++c) {
        const int hi = HexValue(value[1 + c * 2]);
        const int lo = HexValue(value[2 + c * 2]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has parsed; ColorRuns relies on a failure leaving out
    // untouched.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<RichTextRun> RichText::ColorRuns(std::string_view text, glm::vec4 baseColor) {
    std::vector<RichTextRun> runs;
    std::vector<glm::vec4> stack{baseColor};
    std::string current;
    // Must run before the stack changes, since the pending text belongs to the colour then on top.
    // The clear gives the moved-from string a known state.
    auto flush = [&] {
        if (!current.empty()) {
            runs.push_back({std::move(current), stack.back()});
            current.clear();
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t tag = TagLength(text, i);
        if (tag == 0) {
            current.push_back(text[i++]);
            continue;
        }
        const bool closing = text[i + 1] == '/';
        std::string_view name;
        std::string_view value;
        // Drops the brackets and slash: "</color>" is 8 bytes, so 5 are taken from offset 2.
        SplitTag(text.substr(i + (closing ? 2 : 1), tag - (closing ? 3 : 2)), name, value);
        i += tag;
        if (!EqualsIgnoreCase(name, "color")) {
            continue;
        }
        flush();
        if (closing) {
            // The base colour is never popped, so a stray </color> changes nothing.
            if (stack.size() > 1) {
                stack.pop_back();
            }
        } else {
            // A malformed value still pushes a copy of the current colour, so its </color> has an
            // entry of its own to pop.
            glm::vec4 color = stack.back();
            ParseColor(value, color);
            stack.push_back(color);
        }
    }
    flush();
    return runs;
}

}  // namespace engine
