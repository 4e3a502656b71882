#pragma once
// A text label on the UI. With rich text on (the default) the text may hold tags (see RichText);
// GetPlainText() gives what is drawn. On a world-space canvas a label is world-space text.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

// Where the text sits in the label's rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Label final : public Graphic {
public:
    ENGINE_TYPE_NAME("Engine.Label")

    // UTF-8, tags included.
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The text without its tags (the text itself when rich text is off).
    std::string GetPlainText() const;
    // The drawn text in runs of one colour, the graphic's colour outside colour tags.
    std::vector<RichTextRun> GetColorRuns() const;

    // Canvas units; ArgumentError when not positive.
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size);

    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;

private:
    std::string text_;
    float fontSize_ = 36.0f;
};

}  // namespace engine
