// Navigation costs of a level with non-player characters: one frame step (the whole runtime
// frame, with the crowd step in it) of 20 agents chasing a target that circles a 40 x 40 m floor
// with a wall in the middle, each agent setting its destination to the target every frame as
// the kit's characters do. Goal for the whole sample-level frame: under 100 microseconds. The bake
// of that floor is measured beside it (done once per level load).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kAgents = 20;

engine::GameObject* AddBox(const glm::vec3& centre, const glm::vec3& size) {
    engine::GameObject* go = engine::GameObject::Create("box");
    go->GetTransform()->SetPosition(centre);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

void BuildArena() {
    AddBox({0, -0.5f, 0}, {40, 1, 40});
    AddBox({0, 1.5f, 0}, {12, 3, 2});
}

// The chased target: a circle of 14 m radius round the wall, once every 20 seconds.
glm::vec3 TargetAt(double seconds) {
    const double angle = seconds * 2.0 * 3.14159265358979 / 20.0;
    return {static_cast<float>(14.0 * std::cos(angle)), 0.0f,
            static_cast<float>(14.0 * std::sin(angle))};
}

// Sets its agent's destination to the target every update.
class Chaser : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.Chaser")
    engine::NavMeshAgent* agent = nullptr;
    const glm::vec3* target = nullptr;

protected:
    void OnUpdate() override { agent->SetDestination(*target); }
};

void BM_TwentyAgentsChasingAMovingTarget(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    BuildArena();
    auto* surface = engine::GameObject::Create("navmesh")->AddComponent<engine::NavMeshSurface>();
    surface->buildOnStart = false;
    surface->Build();
    glm::vec3 target = TargetAt(0.0);
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject* go = engine::GameObject::Create("agent");
        go->GetTransform()->SetPosition(
            {-18.0f + 1.8f * static_cast<float>(i), 0.0f, i % 2 == 0 ? -17.0f : 17.0f});
        auto* chaser = go->AddComponent<Chaser>();
        chaser->agent = go->AddComponent<engine::NavMeshAgent>();
        chaser->target = &target;
    }
    double seconds = 0.0;
    // Two seconds under way first, so the crowd is walking, not starting.
    for (int i = 0; i < 120; ++i) {
        seconds += kFrame;
        target = TargetAt(seconds);
        runtime.Step(kFrame);
    }
    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        seconds += kFrame;
        target = TargetAt(seconds);
        runtime.Step(kFrame);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwentyAgentsChasingAMovingTarget)->Unit(benchmark::kMicrosecond);

void BM_BakeArena(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    BuildArena();
    auto* surface = engine::GameObject::Create("navmesh")->AddComponent<engine::NavMeshSurface>();
    surface->buildOnStart = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface->Build());
    }
}
BENCHMARK(BM_BakeArena)->Unit(benchmark::kMillisecond);

}  // namespace
