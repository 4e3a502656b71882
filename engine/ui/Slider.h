#pragma once
// A horizontal slider: a value in [min, max], set by code or by the pointer (a press or a drag
// across the slider's rectangle puts the value where the pointer is, the left edge giving min and
// the right edge max). The value-changed listeners run only when the value really changes.

#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable,
                     public PointerDownHandler,
                     public BeginDragHandler,
                     public DragHandler {
public:
    ENGINE_TYPE_NAME("Engine.Slider")

    // Receives the new value.
    ListenerList<float> onValueChanged;

    float GetMinValue() const { return min_; }
    float GetMaxValue() const { return max_; }
    // ArgumentError unless min <= max, both finite. The value is clamped into the new range
    // (notifying when that changes it).
    void SetRange(float min, float max);
    bool GetWholeNumbers() const { return wholeNumbers_; }
    // Rounds the range's values to integers from now on (the value is rounded at once).
    void SetWholeNumbers(bool whole);

    float GetValue() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); notifies when the value changes.
    // ArgumentError when not a number.
    void SetValue(float value);
    // The same without notifying.
    void SetValueWithoutNotify(float value);
    // The value's place in the range, 0..1 (0 for an empty range).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& data);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
