#pragma once
// The runtime's clocks. Real time advances by what the frame driver passes to Step; scaled time by
// real time x time scale, at most kMaxDeltaTime per frame. Fixed steps of 0.02 s accumulate from
// scaled time.
//
// The cap applies to the scaled delta (real seconds x time scale, then clamped), so a long frame
// (a hitch, a debugger pause, the app coming back from the background) moves the game on by a
// third of a second instead of running hundreds of fixed steps to catch up. Because it is the
// scaled delta that is capped, a high time scale at a low frame rate can hit the cap too: at
// 60 Hz any scale above 20 advances 1/3 s per frame. Real time is never capped.

#include <functional>
#include <vector>

namespace engine {

class Clock {
public:
    // The most scaled seconds one frame may advance scaled time, deltaTime and the fixed steps.
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;

    // Advances both clocks by one frame of `realSeconds`; returns the number of fixed steps due,
    // at most MaxFixedStepsPerFrame().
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
    // Enough fixed steps to cover kMaxDeltaTime at the current fixed delta time.
    int MaxFixedStepsPerFrame() const;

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
