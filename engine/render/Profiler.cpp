#include "engine/render/Profiler.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Time.h"

namespace engine {

namespace {
RenderStats lastStats;
}  // namespace

float Profiler::FrameTime() {
    return Time::UnscaledDeltaTime();
}

void Profiler::ReportRenderStats(const RenderStats& stats) {
    lastStats = stats;
}

RenderStats Profiler::GetRenderStats() {
    return lastStats;
}

int64_t Profiler::SystemUsedMemory() {
    // The file holds page counts: total size, then resident, then more.
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace engine
