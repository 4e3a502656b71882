/*
 * A restartable sum of frame times.
 */
#include "kit/general/time/UpCounter.h"

#include "engine/core/Time.h"

namespace Torvane::Utilities::General::Time {

void UpCounter::Start() {
    // A repeated Start discards the count so far and measures from 0 again.
    CurrentCount_ = 0.0f;
    HasStarted_ = true;
    IsCounting_ = true;
}

void UpCounter::Update() {
    CurrentCount_ += engine::Time::DeltaTime();
}

}  // namespace Torvane::Utilities::General::Time
