/*
 * Bakes a font file into one bitmap and turns UTF-8 text into textured quads. Loading must succeed
 * before layout gives anything; after that each text is decoded to code points, looked up in the
 * baked table and scaled from the baked size. Measuring runs the same layout and keeps only how
 * far the pen moved, so widths agree with what is drawn.
 */
#include "app/window/Font.h"

#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace app::window {

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80         ? 1
                           : (byte >> 5) == 6  ? 2
                           : (byte >> 4) == 14 ? 3
                           : (byte >> 3) == 30 ? 4
                                               : 0;
        // The mask strips the length bits from the lead byte. For C3 A9 it leaves 3, and the next
        // byte's low six bits make that E9.
        uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        bool good = length > 0 && i + length <= text.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!good) {
            out.push_back(0xFFFD);
            // Skipping a single byte lets decoding pick up again at the next valid lead byte.
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

bool Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
    bitmap_.clear();
    if (data.empty()) {
        return false;
    }
    std::vector<uint8_t> bitmap(static_cast<size_t>(kBitmapSide) * kBitmapSide);
    std::vector<stbtt_bakedchar> baked(kCount);
    if (stbtt_BakeFontBitmap(data.data(), 0, kBakedSize, bitmap.data(), kBitmapSide, kBitmapSide,
                             kFirst, kCount, baked.data()) == 0) {
        return false;
    }
    chars_.clear();
    for (const stbtt_bakedchar& c : baked) {
        chars_.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});
    }
    // Set last, because a filled bitmap is what marks the font as loaded.
    bitmap_ = std::move(bitmap);
    return true;
}

float Font::Measure(std::string_view text, float size) const {
    glm::vec2 pen(0.0f);
    std::vector<GlyphQuad> quads;
    Layout(text, size, pen, quads);
    return pen.x;
}

void Font::Layout(std::string_view text, float size, glm::vec2& pen,
                  std::vector<GlyphQuad>& out) const {
    if (!Loaded()) {
        return;
    }
    const float scale = size / kBakedSize;
    for (uint32_t code : DecodeUtf8(text)) {
        if (code < kFirst || code >= kFirst + kCount) {
            code = '?';
        }
        const Baked& c = chars_[code - kFirst];
        GlyphQuad quad;
        // The baked offsets count downwards from the baseline, so they are subtracted. At scale 1,
        // a yoff of -30 and a height of 32 span from 2 below the baseline to 30 above.
        quad.min = {pen.x + c.xoff * scale, pen.y - (c.yoff + (c.y1 - c.y0)) * scale};
        quad.max = {quad.min.x + (c.x1 - c.x0) * scale, pen.y - c.yoff * scale};
        quad.uvMin = glm::vec2(c.x0, c.y0) / static_cast<float>(kBitmapSide);
        quad.uvMax = glm::vec2(c.x1, c.y1) / static_cast<float>(kBitmapSide);
        if (code != ' ') {
            out.push_back(quad);
        }
        pen.x += c.xadvance * scale;
    }
}

}  // namespace app::window
