#pragma once
// Read access to the current runtime's clock, for game code.

namespace engine {

class Time {
public:
    // Scaled seconds since the last frame (the fixed step inside fixed updates).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    // Scaled seconds since the runtime started.
    static double CurrentTime();
    static double UnscaledTime();
    static double FixedTime();
    static int FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
