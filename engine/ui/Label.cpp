/*
 * Derives a label's plain text, colour runs and width from its stored string. The setters end in
 * FitWidth, which does its work only while fitting is switched on.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::string Label::GetPlainText() const {
    return richText ? RichText::StripTags(text_) : text_;
}

std::vector<RichTextRun> Label::GetColorRuns() const {
    if (!richText) {
        // Empty text gives no run at all, not one empty run.
        if (text_.empty()) {
            return {};
        }
        return {RichTextRun{text_, GetColor()}};
    }
    return RichText::ColorRuns(text_, GetColor());
}

void Label::SetText(std::string text) {
    text_ = std::move(text);
    FitWidth();
}

void Label::SetFontSize(float size) {
    // The negated comparison catches NaN as well as zero and negative sizes.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        throw ArgumentError("Label::SetFontSize: the size must be positive");
    }
    fontSize_ = size;
    FitWidth();
}

float Label::GetPreferredWidth() const {
    const std::string plain = GetPlainText();
    std::size_t longest = 0;
    std::size_t line = 0;
    for (const char c : plain) {
        // For "ab\ncdé" the lines count 2 and 3, as the two bytes of "é" count once; at font size
        // 36 the width is 3 * 0.5 * 36 = 54.
        if (c == '\n') {
            line = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            // Continuation bytes of a UTF-8 sequence are part of the character before them.
            longest = std::max(longest, ++line);
        }
    }
    return static_cast<float>(longest) * kCharacterAdvance * fontSize_;
}

void Label::SetWidthFittedToText(bool fitted) {
    widthFittedToText_ = fitted;
    FitWidth();
}

void Label::FitWidth() {
    if (!widthFittedToText_ || IsDestroyed()) {
        return;
    }
    // The size delta carries whatever the anchors' span does not, so the width changes alone.
    RectTransform& rect = GetRectTransform();
    glm::vec2 sizeDelta = rect.GetSizeDelta();
    // With an anchor span of 200 and a delta of -50 the width is 150; fitting to 54 adds -96, and
    // 200 - 146 = 54.
    sizeDelta.x += GetPreferredWidth() - rect.GetSize().x;
    rect.SetSizeDelta(sizeDelta);
}

}  // namespace engine
