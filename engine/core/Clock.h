#pragma once
// The runtime's clocks. Real time advances by what the frame driver passes to Step; scaled time by
// real time x time scale. Fixed steps of 0.02 s accumulate from scaled time.

#include <functional>
#include <vector>

namespace engine {

class Clock {
public:
    // Advances both clocks by one frame of `realSeconds`; returns the number of fixed steps due.
    int BeginFrame(double realSeconds);

    double GetTime() const { return time_; }
    double GetUnscaledTime() const { return unscaledTime_; }
    double GetFixedTime() const { return fixedTime_; }
    // Scaled seconds of this frame; the fixed step while fixed updates run.
    float GetDeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float GetUnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float GetFixedDeltaTime() const { return fixedDeltaTime_; }
    int GetFrameCount() const { return frameCount_; }

    float GetTimeScale() const { return timeScale_; }
    // Clamped to [0, 100]; an out-of-range or NaN value logs an error. Listeners hear changes.
    void SetTimeScale(float scale);
    using TimeScaleListener = std::function<void(float oldScale, float newScale)>;
    void AddTimeScaleListener(TimeScaleListener listener);

    // Raises ArgumentError for values that are not positive.
    void SetFixedDeltaTime(float seconds);

    // Brackets each fixed step (the runtime calls these).
    void BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }
    bool IsInFixedStep() const { return inFixedStep_; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
    std::vector<TimeScaleListener> listeners_;
};

}  // namespace engine
