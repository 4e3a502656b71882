/*
 * Funnels changes from code and pointer into Set, which constrains the value, stores it and then
 * notifies, so a listener that reads the slider sees the new value. Range and rounding changes
 * pass the current value through Set again to keep it valid.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max) {
        throw ArgumentError("Slider::SetRange: needs finite min <= max");
    }
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::Constrain(float value) const {
    float v = std::clamp(value, min_, max_);
    if (wholeNumbers_) {
        // With a range of 0.5..3.5, 3.5 rounds to 4, and the clamp to the whole bounds 1..3 brings
        // it back to 3.
        v = std::round(v);
        // Rounding may step outside a range whose ends are not whole.
        v = std::clamp(v, std::ceil(min_), std::max(std::ceil(min_), std::floor(max_)));
    }
    return v;
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and compare unequal to everything, so it is refused before
    // it can be stored.
    if (std::isnan(value)) {
        throw ArgumentError("Slider: the value is not a number");
    }
    const float v = Constrain(value);
    if (v == value_) {
        return;
    }
    value_ = v;
    if (notify) {
        onValueChanged.Invoke(this, value_);
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::GetNormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) {
        throw ArgumentError("Slider::SetNormalizedValue: not a number");
    }
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    const RectTransform& rect = RectTransform::Of(*GetGameObject());
    glm::vec2 local;
    if (!rect.ScreenPointToLocal(data.position, local)) {
        return;
    }
    // Measuring from the left edge takes the pivot out of the result: in a rectangle from -50 to
    // 50, local x 25 gives 75 / 100 = 0.75. Positions past an edge are clamped by
    // SetNormalizedValue.
    const UiRect r = rect.GetRect();
    const float width = r.Size().x;
    SetNormalizedValue(width > 0.0f ? (local.x - r.min.x) / width : 0.0f);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data);
}
// The press has already placed the value, so the start of a drag adds nothing.
void Slider::OnBeginDrag(const PointerEventData&) {}
void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data);
}

}  // namespace engine
