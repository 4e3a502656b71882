#pragma once
// Counters for the debug overlays: the frame time, what the renderer drew, and the memory the
// process uses. Headless nothing is drawn, so the render counters stay 0.

#include <cstdint>

namespace engine {

// What the renderer drew in one frame.
struct RenderStats {
    int64_t setPassCalls = 0;  // material/shader state changes
    int64_t drawCalls = 0;
    int64_t vertices = 0;
    int64_t triangles = 0;
};

class Profiler {
public:
    // Real seconds the current frame advanced by (the frame driver's step).
    static float FrameTime();
    // The renderer reports each frame it draws; the last report stays until the next.
    static void ReportRenderStats(const RenderStats& stats);
    static RenderStats GetRenderStats();
    // Bytes of memory the process holds resident, from /proc/self/statm; 0 when unreadable.
    static int64_t SystemUsedMemory();
};

}  // namespace engine
