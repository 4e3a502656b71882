#include "kit/general/time/DownCounter.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Torvane::Utilities::General::Time {

void DownCounter::Start(float startCount) {
    CurrentCount_ = startCount;
    HasStarted_ = true;
    IsCounting_ = true;
    HasStartedOnce_ = true;
}

void DownCounter::Update() {
    // Clearing HasStarted before the step is what makes the end show for one frame only: the
    // frame that reaches 0 keeps it, the next one drops it.
    if (CurrentCount_ <= 0.0f) {
        HasStarted_ = false;
    }
    if (CurrentCount_ > 0.0f && IsCounting_) {
        CurrentCount_ -= engine::Time::DeltaTime();
        if (CurrentCount_ <= 0.0f) {
            CurrentCount_ = 0.0f;
            IsCounting_ = false;
        }
    }
}

void DownCounter::ManualDeltaTimeDecrement(float& count) {
    if (count > 0.0f) {
        count = std::max(count - engine::Time::DeltaTime(), 0.0f);
    }
}

void DownCounter::ManualDeltaTimeDecrement(std::span<float> counts) {
    const float delta = engine::Time::DeltaTime();
    for (float& count : counts) {
        if (count > 0.0f) {
            count = std::max(count - delta, 0.0f);
        }
    }
}

}  // namespace Torvane::Utilities::General::Time
