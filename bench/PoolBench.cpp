// Object-pool costs on a warm pool of 50 copies, so nothing is made or destroyed while measuring:
// one spawn (at a world position, no parent) plus its recycle. With no copy in use the copy taken
// is the first in the list; with 49 in use it is the last, which a pool that walked its list would
// pay for. Goal: under 200 ns per spawn and recycle, and about the same with 49 in use as with 0.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabManager.h"

namespace {

using Vorn::Prefab::API::PrefabData;
using Vorn::Prefab::API::PrefabDetail;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

constexpr int kPoolSize = 50;

void BM_SpawnAndRecycleFromWarmPool(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);  // the manager's registration logs a warning
    engine::Runtime runtime;
    // A copy with one component that, like a duck's renderer, is woken and put to sleep.
    engine::Resources::Register("Duck", [](engine::GameObject& root) {
        root.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere);
    });
    auto table = std::make_shared<PrefabData>();
    PrefabDetail row;
    row.prefabType = PrefabType::Duck;
    row.prefab = engine::Resources::Load("Duck");
    row.initialPoolSize = kPoolSize;
    table->prefabsDetail.push_back(row);
    PrefabManager& pool =
        *engine::GameObject::Create("PrefabManager")->AddComponent<PrefabManager>(table);

    const auto inUse = static_cast<int>(state.range(0));
    for (int i = 0; i < inUse; ++i) {
        pool.Spawn(PrefabType::Duck);
    }
    const glm::vec3 where{1.0f, 2.0f, 3.0f};
    for (auto _ : state) {
        engine::GameObject* duck = pool.Spawn(PrefabType::Duck, where);
        pool.Recycle(duck);
        benchmark::DoNotOptimize(duck);
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_SpawnAndRecycleFromWarmPool)->ArgName("inUse")->Arg(0)->Arg(kPoolSize - 1);

}  // namespace
