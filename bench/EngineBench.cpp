// Engine frame-loop costs: a Step over many live components beside the bare virtual loop over the
// same components that bounds it from below, and the instantiate-destroy round of a small template.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

class Counter final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.Counter")

    int ticks = 0;

protected:
    void OnUpdate() override { ++ticks; }
};

// A runtime holding `count` objects that each carry one started Counter.
struct CounterWorld {
    explicit CounterWorld(int count) {
        engine::Log::SetStderrEnabled(false);
        counters.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            counters.push_back(engine::GameObject::Create("counter")->AddComponent<Counter>());
        }
        runtime.Step(1.0 / 60.0);  // runs the starts
    }
    engine::Runtime runtime;
    std::vector<engine::Component*> counters;
};

// The update hook as the frame pass reaches it: a virtual call through the base class.
struct UpdateHook : engine::Component {
    static auto Pointer() { return &UpdateHook::OnUpdate; }
};

void BM_StepTenThousandComponents(benchmark::State& state) {
    CounterWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.runtime.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepTenThousandComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The anchor for the Step above: one bare virtual call per component over the same objects, the
// floor a frame pass can reach.
void BM_BareVirtualLoopOverTheSameComponents(benchmark::State& state) {
    CounterWorld world(static_cast<int>(state.range(0)));
    const auto update = UpdateHook::Pointer();
    for (auto _ : state) {
        for (engine::Component* c : world.counters) {
            (c->*update)();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualLoopOverTheSameComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    engine::Template* tmpl = engine::Resources::Register("Ten", [](engine::GameObject& root) {
        engine::Transform* parent = root.GetTransform();
        for (int i = 0; i < 9; ++i) {
            engine::GameObject* child = engine::GameObject::Create("part");
            child->GetTransform()->SetParent(parent, false);
            child->GetTransform()->SetLocalPosition({0.0f, static_cast<float>(i), 0.0f});
            child->AddComponent<Counter>();
        }
    });
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(*tmpl);
        engine::Object::DestroyImmediate(copy);
        runtime.Step(0.0);  // frees what was destroyed
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
