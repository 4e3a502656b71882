#include "engine/core/Clock.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

int Clock::BeginFrame(double realSeconds) {
    if (!(realSeconds >= 0.0) || !std::isfinite(realSeconds)) {
        realSeconds = 0.0;
    }
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    unscaledTime_ += realSeconds;
    const double scaled = realSeconds * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    fixedAccumulator_ += scaled;
    int steps = 0;
    // A small tolerance keeps 0.02 s frames from losing a step to rounding.
    const double eps = 1e-9;
    while (fixedAccumulator_ + eps >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    return steps;
}

void Clock::SetTimeScale(float scale) {
    if (std::isnan(scale) || scale < 0.0f || scale > 100.0f) {
        Log::Error("Time scale " + std::to_string(scale) + " is out of range [0, 100]");
        scale = std::isnan(scale) ? timeScale_ : (scale < 0.0f ? 0.0f : 100.0f);
    }
    const float old = timeScale_;
    timeScale_ = scale;
    if (old != scale) {
        for (auto& listener : listeners_) {
            InvokeGuarded(nullptr, [&] { listener(old, scale); });
        }
    }
}

void Clock::AddTimeScaleListener(TimeScaleListener listener) {
    listeners_.push_back(std::move(listener));
}

void Clock::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw ArgumentError("fixed delta time must be positive");
    }
    fixedDeltaTime_ = seconds;
}

void Clock::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

}  // namespace engine
