// Task scheduling costs per frame: many delays pending, many delays resuming and waiting again,
// and the start-to-end round of short delayed calls. Each figure is one whole Step, so it includes
// the (empty) frame loop around the scheduler.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/Invoke.h"
#include "engine/tasks/Task.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::Task<> WaitLong() {
    co_await engine::Delay(1.0e6);
}

engine::Task<> WaitEveryFrame(engine::TimeBase base) {
    for (;;) {
        co_await engine::Delay(0, base);
    }
}

// The common case: delays that are pending and not due this frame.
void BM_StepWithPendingDelays(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::StartTask(WaitLong());
    }
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepWithPendingDelays)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Every delay falls due, resumes and waits again in the same frame.
void BM_StepWithDelaysResumingEachFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::StartTask(
            WaitEveryFrame(i % 2 == 0 ? engine::TimeBase::Scaled : engine::TimeBase::Real));
    }
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepWithDelaysResumingEachFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Scheduling delayed calls on one host and stepping the frame in which they all fire and end.
void BM_InvokeAndFire(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    auto* host = engine::GameObject::Create("host")->GetTransform();
    const int count = static_cast<int>(state.range(0));
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            engine::Invoke(
                *host, [&fired] { ++fired; }, 0.0f);
        }
        runtime.Step(kFrame);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InvokeAndFire)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
