/*
 * Holds no state: the caller keeps the smoothed time and passes it back in.
 */
#include "framework/debug/FrameTime.h"

#include "engine/render/Profiler.h"

namespace {
constexpr float kSmoothing = 0.1f;
}  // namespace

float SmoothFrameTime(float smoothedSeconds) {
    // From 0.020 with a 0.030 frame: 0.020 + 0.010 * 0.1 = 0.021.
    return smoothedSeconds + (engine::Profiler::FrameTime() - smoothedSeconds) * kSmoothing;
}

float FramesPerSecond(float smoothedSeconds) {
    return smoothedSeconds > 0.0f ? 1.0f / smoothedSeconds : 0.0f;
}
