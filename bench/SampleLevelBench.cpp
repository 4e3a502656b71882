// The weapon kit's sample level under load, as `wingshot --scene SampleLevelScene` runs it (the
// whole game registered, booted straight into the level):
//
// - BM_SampleLevelFrameWith20Zombies: one frame of the level with 20 zombies chasing the player
//   over the walkable floor round its wall: the level's own four, brought out by their respawner,
//   and sixteen more copies of the same template spread along the far side. Each steers its agent
//   at the player every frame, the crowd steps them, and the HUD, the menus, the boundary and the
//   respawners run their frame. The player stands still and unharmed: every three seconds of game
//   time (outside the measured time) the zombies are put back on the far side, so every measured
//   frame is one of the chase, none of an attack. Goal: under 100 us a frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bench/support/AllocationCount.h"
#include "content/GameContent.h"
#include "content/templates/SampleTemplates.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/setup/EngineSystems.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"
#include "kit/scripts/player/PlayerDeath.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kZombies = 20;
// Frames between two returns to the far side: 3 s at 2.5 m/s is 7.5 m of the 20 m to the player.
constexpr int kChaseFrames = 180;

// Where zombie i waits to start a chase: four rows across the far side of the wall.
glm::vec3 StartOf(int i) {
    return {-10.0f + 5.0f * static_cast<float>(i % 5), 0.0f,
            6.0f + 2.0f * static_cast<float>(i / 5)};
}

std::vector<engine::NavMeshAgent*> Zombies() {
    std::vector<engine::NavMeshAgent*> agents;
    for (const auto* death :
         engine::FindObjectsByType<Torvane::Scripts::NonPlayer::NonPlayerDeath>()) {
        if (!death->IsDead()) {
            agents.push_back(death->GetComponent<engine::NavMeshAgent>());
        }
    }
    return agents;
}

void SendBack(const std::vector<engine::NavMeshAgent*>& agents) {
    for (size_t i = 0; i < agents.size(); ++i) {
        agents[i]->Warp(StartOf(static_cast<int>(i)));
    }
}

void BM_SampleLevelFrameWith20Zombies(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("wingshot-sample-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::DataFolder::SetPath(data);
    {
        engine::Runtime runtime;
        engine::InstallEngineSystems();
        content::RegisterGame(runtime);
        runtime.Boot(runtime.GetSceneManager().GetBuildIndex("SampleLevelScene"));
        // The respawner brings its four out one and a half seconds apart.
        for (int i = 0; i < 60 * 6; ++i) {
            runtime.Step(kFrame);
        }
        auto* death = engine::FindFirstObjectByType<Torvane::Scripts::Player::PlayerDeath>();
        auto* body = engine::FindFirstObjectByType<engine::CharacterController>();
        auto* health = death != nullptr ? death->GetComponent<Torvane::Scripts::Health>() : nullptr;
        const engine::Template* zombie = engine::Resources::Load(content::kSampleZombieTemplate);
        if (death == nullptr || body == nullptr || health == nullptr || zombie == nullptr) {
            state.SkipWithError("the sample level has no player or no zombie template");
            return;
        }
        // The sixteen more, given the player as the scene gives the level's own.
        engine::GameObject* group = engine::GameObject::Find("Zombies");
        for (int i = static_cast<int>(Zombies().size()); i < kZombies; ++i) {
            engine::Runtime::BuildScope build(runtime);
            engine::GameObject* copy = engine::Instantiate(*zombie, group->GetTransform());
            copy->GetTransform()->SetPosition(StartOf(i));
            content::BindSampleZombieToPlayer(*copy, {body, death, health});
        }
        std::vector<engine::NavMeshAgent*> agents = Zombies();
        SendBack(agents);
        for (int i = 0; i < 60; ++i) {  // anything done once is done
            runtime.Step(kFrame);
        }
        if (static_cast<int>(Zombies().size()) != kZombies) {
            state.SkipWithError("not 20 zombies in the level");
            return;
        }
        SendBack(agents);
        const long long before = bench::AllocationCount();
        int frame = 0;
        for (auto _ : state) {
            runtime.Step(kFrame);
            if (++frame % kChaseFrames == 0) {
                state.PauseTiming();
                SendBack(agents);
                state.ResumeTiming();
            }
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                               benchmark::Counter::kAvgIterations);
        if (death->IsDead() || static_cast<int>(Zombies().size()) != kZombies) {
            state.SkipWithError("a zombie reached the player during the measured frames");
        }
        runtime.Quit();
    }
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SampleLevelFrameWith20Zombies)->Unit(benchmark::kMicrosecond);

}  // namespace
