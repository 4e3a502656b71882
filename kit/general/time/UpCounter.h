#pragma once
// A stopwatch in scaled frame time: Start from 0, Update adds the frame time.

#include "kit/general/time/Counter.h"

namespace Torvane::Utilities::General::Time {

class UpCounter final : public Counter {
public:
    UpCounter() = default;

    // Count 0, started and counting.
    void Start();
    // Adds the scaled frame time.
    void Update() override;
    // Strictly above the threshold (seconds).
    bool HasCountPassedThreshold(float threshold) const { return CurrentCount_ > threshold; }
};

}  // namespace Torvane::Utilities::General::Time
