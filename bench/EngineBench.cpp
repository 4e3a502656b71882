// Engine frame-loop costs: a Step over many live components, and the instantiate-destroy round of a
// small template.

#include <benchmark/benchmark.h>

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

void BM_StepTenThousandComponents(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("counter")->AddComponent<Counter>();
    }
    runtime.Step(1.0 / 60.0);  // runs the starts
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepTenThousandComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
