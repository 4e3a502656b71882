/*
 * Turns the static message, colour and counts into the label each frame. The setters only store
 * values; OnUpdate does the drawing, first fitting the background to the width measured before the
 * new text is set, then updating text and colour.
 */
#include "kit/scripts/ui/ObjectiveDisplay.h"

#include "engine/core/TraceBus.h"
#include "engine/ui/RectTransform.h"
#include "kit/general/error_checking/ArrayChecker.h"

namespace Torvane::Scripts::UI {

void ObjectiveDisplay::SetMessageText(std::string messageText) {
    MessageText = std::move(messageText);
}

void ObjectiveDisplay::SetMessageColour(int avaliableColourIndex) {
    Utilities::General::ErrorChecking::ArrayChecker::ThrowIfIndexOutOfRange(
        _AvaliableMessageColours, "Avaliable Message Colours", avaliableColourIndex, "",
        GetGameObject(), this);
    // Copied by value: editing the list later does not alter the colour in use.
    MessageColour = _AvaliableMessageColours[static_cast<std::size_t>(avaliableColourIndex)];
}

void ObjectiveDisplay::SetAreCountsDisplayed(bool areCountsDisplayed) {
    AreCountsDisplayed = areCountsDisplayed;
}

void ObjectiveDisplay::SetCurrentCompletionCount(int currentCompletionCount) {
    CurrentCompletionCount = currentCompletionCount;
}

void ObjectiveDisplay::SetTargetCompletionCount(int targetCompletionCount) {
    TargetCompletionCount = targetCompletionCount;
}

void ObjectiveDisplay::OnCreate() {
    MessageText = "Undefined";
    MessageColour = _ObjectiveText->GetColor();
    AreCountsDisplayed = true;
    CurrentCompletionCount = 0;
    TargetCompletionCount = 0;
}

void ObjectiveDisplay::OnUpdate() {
    engine::Label& text = *_ObjectiveText.Require();
    // The width the text had at the start of this frame: the background lags a change by a frame.
    const float width = text.GetRectTransform().GetSize().x;
    // The last width starts at 0, so the first text with any width triggers a fit. A change of
    // ExtraBackgroundWidth alone waits for the next change of text width.
    if (width != LastBackgroundWidth_) {
        engine::RectTransform& background = _ObjectiveTextBackground->GetRectTransform();
        // The size delta carries whatever the anchors' span does not, so the anchors stay.
        glm::vec2 sizeDelta = background.GetSizeDelta();
        // Adds only the shortfall: with a text of 200, an extra of 22 and a background now 150
        // wide, the delta grows by 72 and the background becomes 222.
        sizeDelta.x += width + ExtraBackgroundWidth - background.GetSize().x;
        background.SetSizeDelta(sizeDelta);
    }
    LastBackgroundWidth_ = width;
    std::string shown = AreCountsDisplayed ? GetObjectiveTextWithCounts() : MessageText;
    // Comparing first keeps the trace to one entry per change. The trace must come before SetText,
    // which moves the string away.
    if (shown != text.GetText()) {
        engine::TraceBus::Emit("objective", {{"text", shown}});
        text.SetText(std::move(shown));
    }
    // Set outside the comparison, since the colour can change while the text stays the same.
    text.SetColor(MessageColour);
}

std::string ObjectiveDisplay::GetObjectiveTextWithCounts() const {
    return MessageText + " (" + std::to_string(CurrentCompletionCount) + "/" +
           std::to_string(TargetCompletionCount) + ")";
}

}  // namespace Torvane::Scripts::UI
