#pragma once
// The kit's frame-time counters share this base. A counter never advances by itself: its owner
// calls Update() once per frame, which moves it by the scaled frame time (engine::Time::DeltaTime,
// so nothing while the time scale is 0). Only the counter classes write the three fields.

namespace Torvane::Utilities::General::Time {

class Counter {
public:
    virtual ~Counter() = default;

    // Seconds; may go below 0 through DeductFromCount.
    float CurrentCount() const { return CurrentCount_; }
    bool HasStarted() const { return HasStarted_; }
    bool IsCounting() const { return IsCounting_; }

    void Pause() { IsCounting_ = false; }
    void Resume() { IsCounting_ = true; }
    // Count 0 and not counting; HasStarted is left as it is.
    void End() {
        CurrentCount_ = 0.0f;
        IsCounting_ = false;
    }
    // Amounts of 0 or less (and NaN) change nothing.
    void AddToCount(float amountToAdd) {
        if (amountToAdd > 0.0f) {
            CurrentCount_ += amountToAdd;
        }
    }
    // Amounts of 0 or less (and NaN) change nothing; the count is not clamped at 0.
    void DeductFromCount(float amountToDeduct) {
        if (amountToDeduct > 0.0f) {
            CurrentCount_ -= amountToDeduct;
        }
    }

    // One frame's step.
    virtual void Update() = 0;

protected:
    Counter() = default;

    float CurrentCount_ = 0.0f;
    bool HasStarted_ = false;
    bool IsCounting_ = false;
};

}  // namespace Torvane::Utilities::General::Time
