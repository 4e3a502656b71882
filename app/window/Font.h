#pragma once
// A TrueType font baked into one alpha bitmap (Latin-1), and the quads that draw a text with it.
// GL-free: the renderer uploads the bitmap and draws the quads.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace app::window {

// One character's quad in pixels (y up) and its place in the bitmap (0..1, v down).
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class Font {
public:
    // The font size the bitmap is baked at, in pixels; texts are scaled from it.
    static constexpr float kBakedSize = 48.0f;
    static constexpr int kBitmapSide = 1024;

    // Reads and bakes a .ttf; false (and Loaded() false) when the file cannot be used.
    bool Load(const std::filesystem::path& file);
    bool Loaded() const { return !bitmap_.empty(); }
    // kBitmapSide squared bytes of coverage, rows from the top.
    const std::vector<uint8_t>& Bitmap() const { return bitmap_; }

    // Width in pixels of a UTF-8 text at `size` pixels.
    float Measure(std::string_view text, float size) const;
    // Quads of a UTF-8 text at `size` pixels with its baseline's start at `pen` (y up); `pen`
    // moves on past the text. A character outside Latin-1 draws as '?'.
    void Layout(std::string_view text, float size, glm::vec2& pen,
                std::vector<GlyphQuad>& out) const;

private:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // 32..255
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::vector<uint8_t> bitmap_;
    std::vector<Baked> chars_;
};

// The Unicode code points of a UTF-8 text; a broken sequence gives U+FFFD for its first byte.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace app::window
