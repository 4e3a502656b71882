// The window front end under load: a time-attack round with 30 ducks in flight, the view turned at
// them, drawn in a 540 x 960 window with vsync off (Mesa's software renderer under Xvfb in CI).
// Each iteration is one frame: the game steps 1/60 s, then the front end takes the window's events
// and draws and shows the frame; only the front end's part is timed. Reports that part's median and
// 99th percentile ("median ms", "p99 ms"); goal: a median under 8 ms. Skips when no window with an
// OpenGL 3.3 context can be opened (run it as `xvfb-run -a ./build/bench/window_bench`).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/WindowFrontEnd.h"
#include "content/GameContent.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/setup/EngineSystems.h"
#include "engine/tasks/Task.h"
#include "framework/data/DataSave.h"
#include "framework/data/DataSerializer.h"
#include "framework/data/Startup.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/GameManager.h"
#include "game/hunt/Duck.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/TimeAttackMode.h"
#include "kit/scripts/player/PlayerController.h"
#include "services/analytics/RemoteConfigControl.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDucks = 30;

// A data folder of its own holding a player past the tutorial.
class SeededFolder {
public:
    SeededFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("wingshot-window-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        DataSave record;
        record.musicVol = 1.0f;
        record.soundVol = 1.0f;
        record.sensitivity = 1.0f;
        record.equippedWeaponID = 1;
        record.weaponUnlocked = {1};
        record.adsList_1.resize(14);
        std::iota(record.adsList_1.begin(), record.adsList_1.end(), 1);
        record.adsList_2.resize(6);
        std::iota(record.adsList_2.begin(), record.adsList_2.end(), 15);
        record.isCompletedTutorial = true;
        Startup::Initialize();
        DataSerializer::Save((path_ / "DATA_SAVE").string(), record);
    }
    ~SeededFolder() { std::filesystem::remove_all(path_); }
    SeededFolder(const SeededFolder&) = delete;
    SeededFolder& operator=(const SeededFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

int LiveDucks() {
    int live = 0;
    for (const Duck* duck : engine::FindObjectsByType<Duck>()) {
        live += duck->IsDead() ? 0 : 1;
    }
    return live;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

void BM_WindowFrameWith30Ducks(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetStderrEnabled(false);
    const SeededFolder folder;
    engine::DataFolder::SetPath(folder.Path());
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
        content::RegisterGame(runtime);
        // No app-open ad wait: the loading scene moves on to the home scene at once.
        const engine::Template::Builder services =
            engine::Resources::Load("Services")->GetBuilder();
        engine::Resources::Register("Services", [services](engine::GameObject& root) {
            services(root);
            root.GetComponent<RemoteConfigControl>()->appOpenAds = 0;
        });
        window->Attach(runtime);
        runtime.Boot();
        for (int i = 0; i < 60 * 10; ++i) {
            runtime.Step(kFrame);
        }
        GameManager::Instance().ChangeGameMode(GameMode::TIME_ATTACK);
        TimeAttackMode* round = nullptr;
        for (int i = 0; i < 60 * 15 && (round == nullptr || !round->HasClock()); ++i) {
            runtime.Step(kFrame);
            round = engine::FindFirstObjectByType<TimeAttackMode>();
        }
        if (round == nullptr || !round->HasClock()) {
            state.SkipWithError("the time-attack round never started");
            return;
        }
        // The round's own ducks go; 30 fresh ones fly, and the loops spawn no more. The slow
        // effect keeps them in flight through the measured frames.
        EnemySpawner& spawner = EnemySpawner::Instance();
        Vorn::Prefab::Manager::PrefabManager::Instance().RecycleAll();
        spawner.slowPercentage = 0.25f;
        engine::StartTask(spawner.A_Slow(), &spawner);
        for (int i = 0; i < kDucks; ++i) {
            spawner.SpawnNormalDuck();
        }
        spawner.SetSpawnZone(nullptr);
        for (int i = 0; i < 60; ++i) {
            runtime.Step(kFrame);
        }
        if (LiveDucks() != kDucks) {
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
        if (LiveDucks() != kDucks) {
            state.SkipWithError("a duck left the field during the measured frames");
        }
    }
    engine::DataFolder::ClearOverride();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_WindowFrameWith30Ducks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(480);

}  // namespace
