// Tween engine cost per frame: 1,000 running tweens (moves, scales and generic values, as a busy
// hunt has them) with 1,000 delayed calls still waiting. Goal: the frame's tween step under 0.1 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

class Gauge final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.Gauge")

    float value = 0.0f;
};

// Endless tweens, so that every measured frame steps all of them; calls far in the future.
void Populate(int tweens, int calls) {
    for (int i = 0; i < tweens; ++i) {
        engine::GameObject* go = engine::GameObject::Create("duck");
        engine::Transform* t = go->GetTransform();
        switch (i % 3) {
            case 0:
                engine::Tweens::Move(t, {10.0f, 5.0f, static_cast<float>(i)}, 2.0f).SetLoops(-1);
                break;
            case 1:
                engine::Tweens::Scale(t, {2.0f, 2.0f, 2.0f}, 1.5f)
                    .SetLoops(-1)
                    .SetEase(engine::Ease::InOutSine);
                break;
            default: {
                Gauge* g = go->AddComponent<Gauge>();
                engine::Tweens::To(
                    g, [g] { return g->value; }, [g](float v) { g->value = v; }, 1.0f, 0.5f)
                    .SetLoops(-1)
                    .SetRealTime();
                break;
            }
        }
    }
    for (int i = 0; i < calls; ++i) {
        engine::Tweens::DelayedCall(1e6f + static_cast<float>(i), [] {}).SetRealTime(i % 2 == 0);
    }
}

// The tween engine's own step, as the runtime calls it once per frame.
void BM_TweenStep(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::Tweens& tweens = engine::Tweens::Get();
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) {
        runtime.GetClock().BeginFrame(1.0 / 60.0);  // new clock readings, as in a real frame
        tweens.OnAdvance();
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_TweenStep)->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

// A whole runtime frame with the same load, for comparison with the frame-loop benchmarks.
void BM_FrameWithTweens(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_FrameWithTweens)->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
