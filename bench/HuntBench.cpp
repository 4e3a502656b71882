// The hunt under load, as wingshot runs it (the whole game booted, a time-attack round entered from
// the home scene):
//
// - BM_TimeAttackFrameWith30Ducks: one frame of a round with 30 ducks in flight on their paths, the
//   automatic gun's fire held (its rays cast against the ducks' layer; fire:0 holds no fire), and
//   the slow, bonus and replication effects running. The view looks at an empty part of the sky, so
//   no ray kills: every measured frame is a steady one. The spawn loops are held (the zone taken
//   away) once the 30 are up, and the slow effect runs at a quarter speed so that no duck ends its
//   flight in the measured frames. Goal: under 100 us a frame and no heap allocation in a frame
//   without a kill. Every shot instantiates its muzzle flash and cartridge, so the allocations are
//   counted over all frames
//   ("allocs/frame") and over the frames without a shot apart ("allocs/frame without a shot").
// - BM_TenMinuteHunt: ten minutes of real time of the headless runner playing rounds back to back
//   from a script (the view turned at the nearest live duck and the gun fired twice a second, a
//   replay clicked after each round), as fast as it runs; reports the resident memory at 1 and at
//   10 minutes, which should stay flat.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <glm/glm.hpp>

#include "app/HeadlessRunner.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/HuntRound.h"
#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/setup/EngineSystems.h"
#include "engine/ui/Label.h"
#include "game/hud/IngameUIManger.h"
#include "kit/scripts/WeaponSystems.h"
#include "kit/scripts/player/PlayerController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDucks = 30;
constexpr int kMp5 = 7;  // automatic, 30 rounds, 13.5 shots a second

// Turns the player's view to the given yaw and pitch (degrees), as the script's aim does.
void Look(float yaw, float pitch) {
    auto* player = engine::FindFirstObjectByType<Torvane::Scripts::Player::PlayerController>();
    player->GetTransform()->SetLocalRotation(
        glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    player->_CharacterEnvironmentCamera->GetTransform()->SetLocalRotation(
        glm::angleAxis(glm::radians(pitch), glm::vec3(-1.0f, 0.0f, 0.0f)));
}

void BM_TimeAttackFrameWith30Ducks(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const bench::SeededFolder folder("wingshot-hunt-bench", kMp5, true);
    {
        engine::Runtime runtime;
        engine::InstallEngineSystems();
        bench::RegisterGameWithoutAppOpenAd(runtime);
        if (const std::string error = bench::StartTimeAttackRound(runtime, kDucks, true);
            !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Left and a little up: the ducks fly ahead and to the sides, never there.
        Look(-115.0f, 20.0f);
        auto* weapons = engine::FindFirstObjectByType<Torvane::Scripts::WeaponSystems>();
        const bool fireHeld = state.range(0) != 0;
        if (fireHeld) {
            weapons->Fire();
        }
        for (int i = 0; i < 60; ++i) {  // anything done once is done
            runtime.Step(kFrame);
        }
        if (bench::LiveDucks() != kDucks) {
            state.SkipWithError("not 30 live ducks in flight");
            return;
        }
        // A shot shows on the HUD's ammo counter. Each one makes its muzzle flash and ejects a
        // cartridge with a body of its own (new objects, so those frames allocate); the frames
        // between the shots are counted apart.
        const engine::Label& ammo = *IngameUIManger::Instance().tmpAmmo;
        const long long before = bench::AllocationCount();
        long long shotFrames = 0;
        long long quietFrames = 0;
        long long quietAllocs = 0;
        for (auto _ : state) {
            const long long at = bench::AllocationCount();
            const std::string rounds = ammo.GetText();
            runtime.Step(kFrame);
            const long long made = bench::AllocationCount() - at;
            if (ammo.GetText() != rounds) {
                ++shotFrames;
            } else {
                ++quietFrames;
                quietAllocs += made;
            }
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                               benchmark::Counter::kAvgIterations);
        state.counters["shot frames"] = static_cast<double>(shotFrames);
        state.counters["allocs/frame without a shot"] =
            quietFrames > 0 ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames)
                            : 0.0;
        if (bench::LiveDucks() != kDucks) {
            state.SkipWithError("a duck left the field during the measured frames");
        }
        weapons->StopFire();
    }
    engine::Log::SetStderrEnabled(true);
}
// Fixed frames: the ducks' flights and the gun's reserve last through them.
BENCHMARK(BM_TimeAttackFrameWith30Ducks)
    ->ArgName("fire")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(480);

// Resident memory of this process, in MiB.
double ResidentMiB() {
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Reads the resident memory once the run's real clock passes each mark.
class MemoryProbe final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.MemoryProbe")

    static inline double atOneMinute = 0.0;
    static inline double atTenMinutes = 0.0;

protected:
    void OnUpdate() override {
        const double now = engine::Time::UnscaledTime();
        if (atOneMinute == 0.0 && now >= 60.0) {
            atOneMinute = ResidentMiB();
        }
        if (atTenMinutes == 0.0 && now >= 599.0) {
            atTenMinutes = ResidentMiB();
        }
    }
};

void BM_TenMinuteHunt(benchmark::State& state) {
    const bench::SeededFolder folder("wingshot-hunt-soak", kMp5, true);
    const std::filesystem::path script = folder.Path() / "hunt.txt";
    {
        std::ofstream out(script);
        out << "at 8 click \"Canvas/Home/Play\"\n"
               "at 9 click \"Canvas/GameMode/TimeAttack\"\n"
               "from 12 to 598 every 0.5 aim nearest\n"
               "from 12.1 to 598 every 0.5 click \"HuntCanvas/Fire\"\n"
               // Harmless while the round runs: nothing takes a press there then.
               "from 60.3 to 598 every 2 click \"HuntCanvas/EndGame/Replay\"\n";
    }
    // No ad ever fills and no remote value arrives, so the menus go on at once, as the measured
    // script expects; the data folder's services.json is the one a run reads.
    std::ofstream(folder.Path() / "services.json")
        << R"({"ads": {"init": "never", "app_open": {"fill": ["fail"]},)"
           R"( "native": {"fill": ["fail"]}}, "remote_config": {"dependencies": "never"}})";
    app::RunOptions options;
    options.dataDir = folder.Path().string();
    options.script = script.string();
    options.trace = (folder.Path() / "trace.jsonl").string();
    options.seconds = 600.0;
    options.seed = 3;
    for (auto _ : state) {
        MemoryProbe::atOneMinute = 0.0;
        MemoryProbe::atTenMinutes = 0.0;
        std::ostringstream err;
        const int status = app::RunHeadless(
            options,
            [](engine::Runtime& runtime) {
                bench::RegisterGameWithoutAppOpenAd(runtime);
                runtime.AddStartFunction("Bench.MemoryProbe", [] {
                    engine::GameObject* probe = engine::GameObject::Create("MemoryProbe");
                    probe->AddComponent<MemoryProbe>();
                    engine::SceneManager::Get().KeepAcrossLoads(probe);
                });
            },
            err);
        if (status != app::kExitOk) {
            state.SkipWithError(("the run failed: " + err.str()).c_str());
            return;
        }
    }
    state.counters["rss_1min_MiB"] = MemoryProbe::atOneMinute;
    state.counters["rss_10min_MiB"] = MemoryProbe::atTenMinutes;
    // What the ten minutes held, from the run's trace.
    int rounds = 0;
    int kills = 0;
    std::ifstream trace(*options.trace);
    for (std::string line; std::getline(trace, line);) {
        rounds += line.find("\"event\":\"round_over\"") != std::string::npos ? 1 : 0;
        kills += line.find("\"event\":\"duck_killed\"") != std::string::npos ? 1 : 0;
    }
    state.counters["rounds"] = rounds;
    state.counters["kills"] = kills;
}
BENCHMARK(BM_TenMinuteHunt)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
