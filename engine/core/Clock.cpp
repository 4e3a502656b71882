#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Keeps 0.02 s frames from losing a step to rounding.
constexpr double kStepTolerance = 1e-9;

}  // namespace

int Clock::BeginFrame(double realSeconds) {
    if (!(realSeconds >= 0.0) || !std::isfinite(realSeconds)) {
        realSeconds = 0.0;
    }
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    unscaledTime_ += realSeconds;
    const double scaled = std::min(realSeconds * timeScale_, kMaxDeltaTime);
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    fixedAccumulator_ += scaled;
    const int maxSteps = MaxFixedStepsPerFrame();
    int steps = 0;
    while (fixedAccumulator_ + kStepTolerance >= fixedDeltaTime_ && steps < maxSteps) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // Whole steps beyond the cap would be a backlog that later frames run on top of their own;
    // they are dropped, as the capped delta drops the rest of a long frame.
    if (fixedAccumulator_ + kStepTolerance >= fixedDeltaTime_) {
        fixedAccumulator_ = std::fmod(fixedAccumulator_, static_cast<double>(fixedDeltaTime_));
    }
    return steps;
}

int Clock::MaxFixedStepsPerFrame() const {
    return static_cast<int>(std::ceil(kMaxDeltaTime / fixedDeltaTime_ - kStepTolerance));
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
