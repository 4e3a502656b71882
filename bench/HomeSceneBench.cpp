// One frame of the home scene at its busiest: the whole game booted as wingshot runs it, the shop's
// ring of 20 gun cases built (the shop was opened, and the ring stays when the player goes back
// home), the mouse button held down on the home screen and the mouse moving so the showcase
// turntable turns every frame, and the shop's camera rig swinging from case to case: each swing
// lasts 0.5 s, and the next one starts as the last ends, so every frame runs one. (While the shop
// shows, its panel takes every press for its swipes, so the turntable turns only with the home
// screen up; the game runs as on a desktop, where the table follows the mouse's movement.) Each
// iteration is one full engine frame at 60 Hz (input, updates, tweens, delayed calls, deferred
// destruction). Goal: under 50 us a frame. The heap allocations are counted over all the frames
// ("allocs/frame", an average that includes the frames starting a swing).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "bench/support/AllocationCount.h"
#include "bench/support/HuntRound.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/setup/EngineSystems.h"
#include "framework/data/DataSave.h"
#include "framework/ui/UIManager.h"
#include "game/screens/UIScreenHome.h"
#include "game/screens/UIScreenShop.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSwingFrames = 31;  // a 0.5 s swing at 60 Hz, and the frame that ends it
constexpr int kLeftButton = 0;

void BM_HomeSceneFrameWithShopSwingAndTurntableDrag(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    // A player past the tutorial, whose overlay would otherwise lie over the home scene for its
    // first ten seconds, with the coins and the second free gun.
    const bench::SeededFolder folder("wingshot-home-bench", 1, true, [](DataSave& record) {
        record.money = 100000;
        record.weaponUnlocked.push_back(7);
    });
    engine::Runtime runtime;
    engine::InstallEngineSystems();
    bench::RegisterGameWithoutAppOpenAd(runtime);
    runtime.Boot();
    UIScreenHome* home = nullptr;
    for (int i = 0; i < 60 * 30 && (home == nullptr || !home->IsShow()); ++i) {
        runtime.Step(kFrame);
        home = engine::FindFirstObjectByType<UIScreenHome>();
    }
    if (home == nullptr || !home->IsShow()) {
        state.SkipWithError("the home screen never showed");
        return;
    }
    runtime.Step(1.0);  // the loading cover and the screen's fade are over
    UIScreenShop* shop = UIManager::Instance().ShowScreen<UIScreenShop>();
    runtime.Step(1.0);
    UIManager::Instance().ShowScreen<UIScreenHome>();
    runtime.Step(1.0);
    engine::GameObject* turntable = engine::GameObject::Find("Showcase/Turntable");
    if (shop == nullptr || turntable == nullptr || shop->GetCases().size() != 20) {
        state.SkipWithError("no shop ring of 20 cases, or no turntable");
        return;
    }
    std::vector<std::int32_t> ids;
    for (const auto& slot : shop->GetCases()) {
        ids.push_back(slot->ID);
    }

    engine::Input& input = engine::Input::Get();
    glm::vec2 pointer{540.0f, 700.0f};  // over no widget of the home screen
    input.QueueMouseMove(pointer.x, pointer.y);
    input.QueueMouseButton(kLeftButton, true);
    runtime.Step(kFrame);
    const glm::quat turnedFrom = turntable->GetTransform()->GetRotation();
    int frame = 0;
    size_t target = 0;
    const auto oneFrame = [&] {
        if (frame++ % kSwingFrames == 0) {
            target = (target + 7) % ids.size();
            shop->RotateToWeapon(ids[target]);
        }
        // Back and forth, so the table keeps turning without the pointer leaving its spot.
        pointer.x += (frame / 30) % 2 == 0 ? 4.0f : -4.0f;
        input.QueueMouseMove(pointer.x, pointer.y);
        runtime.Step(kFrame);
    };
    for (int i = 0; i < 2 * kSwingFrames; ++i) {  // anything done once is done
        oneFrame();
    }
    const glm::quat rigFrom = shop->cameraPivot->GetLocalRotation();
    oneFrame();  // the first frame of the third swing
    oneFrame();
    if (turntable->GetTransform()->GetRotation() == turnedFrom) {
        state.SkipWithError("the held drag did not turn the turntable");
        return;
    }
    if (shop->cameraPivot->GetLocalRotation() == rigFrom) {
        state.SkipWithError("the shop's camera rig is not swinging");
        return;
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        oneFrame();
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    input.QueueMouseButton(kLeftButton, false);
    runtime.Step(kFrame);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_HomeSceneFrameWithShopSwingAndTurntableDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
