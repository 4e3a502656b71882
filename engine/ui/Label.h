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

    // A headless stand-in for font metrics: every character advances this fraction of the font
    // size, so a text's width follows its length.
    static constexpr float kCharacterAdvance = 0.5f;

    // UTF-8, tags included.
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // The text without its tags (the text itself when rich text is off).
    std::string GetPlainText() const;
    // The drawn text in runs of one colour, the graphic's colour outside colour tags.
    std::vector<RichTextRun> GetColorRuns() const;

    // Canvas units; ArgumentError when not positive.
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size);

    // Canvas units the drawn text takes across: the characters (code points) of its longest
    // line times kCharacterAdvance times the font size.
    float GetPreferredWidth() const;
    // While set, the rectangle's width follows GetPreferredWidth (its anchors kept) from each
    // text or font-size change on, as a size fitter would; setting it fits the width at once.
    bool IsWidthFittedToText() const { return widthFittedToText_; }
    void SetWidthFittedToText(bool fitted);

    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;

private:
    void FitWidth();

    std::string text_;
    float fontSize_ = 36.0f;
    bool widthFittedToText_ = false;
};

}  // namespace engine
