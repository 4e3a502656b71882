// The window front end under load: a time-attack round with 30 ducks in flight, the view turned at
// them, drawn in a 540 x 960 window with vsync off (Mesa's software renderer under Xvfb in CI).
// Each iteration is one frame: the game steps 1/60 s, then the front end takes the window's events
// and draws and shows the frame; only the front end's part is timed. Reports that part's median and
// 99th percentile ("median ms", "p99 ms"; goal: a median under 8 ms) and what the last frame drew.
// Skips when no window with an OpenGL 3.3 context can be opened (run it as `xvfb-run -a
// ./build/bench/window_bench`).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/WindowFrontEnd.h"
#include "bench/support/HuntRound.h"
#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Profiler.h"
#include "engine/render/Screen.h"
#include "engine/setup/EngineSystems.h"
#include "kit/scripts/player/PlayerController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDucks = 30;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

void BM_WindowFrameWith30Ducks(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetStderrEnabled(false);
    const bench::SeededFolder folder("wingshot-window-bench", 1, false);
    {
        app::window::WindowSettings settings;
        settings.fixedFrames = true;
        settings.sprites = content::AssetsFolder() / "sprites";
        settings.font = WINGSHOT_FONT;
        std::string error;
        std::unique_ptr<app::window::WindowFrontEnd> window =
            app::window::WindowFrontEnd::Open(settings, error);
        if (window == nullptr) {
            state.SkipWithError(("no window to draw in: " + error).c_str());
            engine::Log::SetStderrEnabled(true);
            return;
        }
        SDL_GL_SetSwapInterval(0);  // the frame's own work, not the display's pace
        engine::Runtime runtime;
        engine::InstallEngineSystems();
        bench::RegisterGameWithoutAppOpenAd(runtime);
        window->Attach(runtime);
        if (const std::string error = bench::StartTimeAttackRound(runtime, kDucks, false);
            !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 60; ++i) {
            runtime.Step(kFrame);
        }
        if (bench::LiveDucks() != kDucks) {
            state.SkipWithError("not 30 live ducks in flight");
            return;
        }
        std::vector<double> frames;
        double now = 0.0;
        for (auto _ : state) {
            runtime.Step(kFrame);
            now += kFrame;
            const auto start = std::chrono::steady_clock::now();
            window->PollEvents();
            window->Present(now);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            frames.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
        }
        state.counters["median ms"] = Percentile(frames, 0.5);
        state.counters["p99 ms"] = Percentile(frames, 0.99);
        const engine::RenderStats drawn = engine::Profiler::GetRenderStats();
        state.counters["draw calls"] = static_cast<double>(drawn.drawCalls);
        state.counters["triangles"] = static_cast<double>(drawn.triangles);
        if (bench::LiveDucks() != kDucks) {
            state.SkipWithError("a duck left the field during the measured frames");
        }
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_WindowFrameWith30Ducks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(480);

}  // namespace
