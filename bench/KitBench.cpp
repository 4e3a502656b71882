// The weapon kit's per-frame costs on the shipped player rig and guns (assets/kit_weapons.json):
//  - one idle hub frame: the weapon hub's whole step with no input and nothing to do, as every
//    frame of a hunt between shots. Goal: under 1 us, and no heap allocation at all (the
//    "allocs/frame" counter must read 0);
//  - one whole gun switch: the switch button's frame, the frame that puts the old gun away and
//    loads the next one (its model is instantiated, its spawn points found, the old model
//    destroyed at the end of that frame) and the frame that brings it in, each a full engine
//    frame. The guns' switching times are cut to one frame each so that nothing else is measured.
// Allocations are counted by replacing the global operator new and delete in this program (malloc
// and free, which GCC takes for a mismatch once it inlines both here).

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

#include "content/assets/KitWeaponLoader.h"
#include "content/input/GameInputTable.h"
#include "content/scenes/PlayerRig.h"
#include "content/templates/FirstPersonTemplates.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputTable.h"
#include "engine/input/KeyCode.h"
#include "engine/setup/EngineSystems.h"
#include "kit/scripts/WeaponSystems.h"

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A runtime holding one scene with the player rig, started and past its first frame.
class Rig {
public:
    // `switchingTime`: when set, every gun's switching time, in seconds.
    explicit Rig(float switchingTime = 0.0f) {
        engine::Log::SetStderrEnabled(false);  // the temporary DataManager warns
        engine::InstallEngineSystems();
        content::RegisterFirstPersonTemplates();
        content::AssetResult<content::KitWeapons> kit = content::LoadKitWeapons();
        if (!kit.Ok()) {
            throw std::runtime_error(kit.ErrorText());
        }
        if (switchingTime > 0.0f) {
            for (const auto& weapon : kit.value->weapons) {
                weapon->SwitchingTime = switchingTime;
            }
        }
        runtime_.GetSceneManager().SetBuildList(
            {{"Rig", [collection = kit.value->collection](engine::Scene&) {
                  content::BuildPlayerRig(collection);
              }}});
        runtime_.Boot();
        runtime_.Step(kFrame);
        weapons_ = engine::FindFirstObjectByType<Torvane::Scripts::WeaponSystems>();
        if (weapons_ == nullptr) {
            throw std::runtime_error("no weapon component in the rig");
        }
    }
    ~Rig() { engine::Log::SetStderrEnabled(true); }

    engine::Runtime& Runtime() { return runtime_; }
    Torvane::Scripts::WeaponSystems& Weapons() { return *weapons_; }

private:
    engine::Runtime runtime_;
    Torvane::Scripts::WeaponSystems* weapons_ = nullptr;
};

void BM_IdleHubFrame(benchmark::State& state) {
    Rig rig;
    Torvane::Utilities::WeaponSystems::Manager& hub = *rig.Weapons().WeaponSpaceManager;
    hub.Update();  // anything done once is done
    const long long before = gAllocations.load();
    for (auto _ : state) {
        hub.Update();
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleHubFrame);

void BM_WholeGunSwitch(benchmark::State& state) {
    Rig rig(static_cast<float>(kFrame / 2));
    // The game's own table binds the switch button to nothing; this one presses it with Q.
    engine::InputTable table = engine::InputTable::Default();
    engine::Input::Get().SetTable(table);
    engine::Input& input = engine::Input::Get();
    for (auto _ : state) {
        input.QueueKey(engine::KeyCode::Q, true);
        rig.Runtime().Step(kFrame);  // chosen; the held gun starts going away
        input.QueueKey(engine::KeyCode::Q, false);
        rig.Runtime().Step(kFrame);  // away: the next gun is loaded and comes in
        rig.Runtime().Step(kFrame);  // in: the switch is over
    }
}
BENCHMARK(BM_WholeGunSwitch);

}  // namespace
