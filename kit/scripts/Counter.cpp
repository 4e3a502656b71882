#include "kit/scripts/Counter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace Torvane::Scripts {

void Counter::IncrementCount() {
    IncrementCount(1);
}

void Counter::IncrementCount(int amount) {
    // Summed wide and clamped, so that a long run of increments cannot wrap to a negative count.
    const std::int64_t sum = static_cast<std::int64_t>(currentCount_) + amount;
    currentCount_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    OnIncrement.Invoke();
}

void Counter::OnUpdate() {
    // A listener may destroy this object or change the list: hold the memory and recheck the
    // bounds at every step.
    const auto keep = shared_from_this();
    for (std::size_t i = 0; i < Thresholds.size(); ++i) {
        Threshold& threshold = Thresholds[i];
        if (threshold.Count <= currentCount_ && !threshold.HasBeenExecuted) {
            // Marked first, so a listener that increments again cannot raise it twice.
            threshold.HasBeenExecuted = true;
            threshold.OnThreshold.Invoke();
        }
    }
}

}  // namespace Torvane::Scripts
