#pragma once
// A countdown in scaled frame time. Its end shows for exactly one frame: the Update that reaches 0
// sets the count to 0 and stops counting (HasEnded() is then true), and the next Update clears
// HasStarted (HasEnded() false again), whether the owner tests before or after its own Update.
// HasCountDownEnded() stays true from that end until the next Start with a positive count.

#include <span>

#include "kit/general/time/Counter.h"

namespace Torvane::Utilities::General::Time {

class DownCounter final : public Counter {
public:
    DownCounter() = default;

    // Set by every Start, never cleared.
    bool HasStartedOnce() const { return HasStartedOnce_; }

    // Counts down from startCount seconds; a start of 0 or less has ended at once.
    void Start(float startCount);
    // 1. a count at or below 0 clears HasStarted; 2. a positive count that is counting drops by
    // the frame time, and stops at exactly 0.
    void Update() override;

    // The count reached 0 and HasStarted is still set (true in one frame per countdown).
    bool HasEnded() const { return CurrentCount_ <= 0.0f && HasStarted_; }
    bool HasCountDownEnded() const { return CurrentCount_ <= 0.0f && HasStartedOnce_; }

    // A positive count drops by the frame time, never below 0; 0 and below are left as they are.
    static void ManualDeltaTimeDecrement(float& count);
    // The same for every element (the fire step keeps one next-shot countdown per gun this way).
    static void ManualDeltaTimeDecrement(std::span<float> counts);

private:
    bool HasStartedOnce_ = false;
};

}  // namespace Torvane::Utilities::General::Time
