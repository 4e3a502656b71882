#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

std::string Label::GetPlainText() const {
    return richText ? RichText::StripTags(text_) : text_;
}

std::vector<RichTextRun> Label::GetColorRuns() const {
    if (!richText) {
        if (text_.empty()) {
            return {};
        }
        return {RichTextRun{text_, GetColor()}};
    }
    return RichText::ColorRuns(text_, GetColor());
}

void Label::SetFontSize(float size) {
    if (!(size > 0.0f) || !std::isfinite(size)) {
        throw ArgumentError("Label::SetFontSize: the size must be positive");
    }
    fontSize_ = size;
}

}  // namespace engine
