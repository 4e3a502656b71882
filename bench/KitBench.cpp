// The weapon kit's per-frame costs on the shipped player rig and guns (assets/kit_weapons.json):
//  - one idle hub frame: the weapon hub's whole step with no input and nothing to do, as every
//    frame of a hunt between shots. Goal: under 1 us, and no heap allocation at all (the
//    "allocs/frame" counter must read 0);
//  - one whole gun switch: the switch button's frame, the frame that puts the old gun away and
//    loads the next one (its model is instantiated, its spawn points found, the old model
//    destroyed at the end of that frame) and the frame that brings it in, each a full engine
//    frame. The guns' switching times are cut to one frame each so that nothing else is measured;
//  - one hub frame with fire held on an automatic gun (the MP5) whose rays hit one of 30
//    duck-sized spheres on the ducks' damage layer ("NonPlayer"), each with a health: the hub's
//    own step, timed alone, while the rest of each engine frame (clocks, physics, the delayed
//    destruction of the shots' effects) runs untimed between the hub frames. Goal: under 5 us a
//    frame on average over a second of frames (about one frame in five fires). The heap
//    allocations of frames with a shot and of frames without one are counted apart
//    ("allocs/shot frame", "allocs/quiet frame"). The gun's magazine and reserve are made too big
//    to run out, and the targets' points are topped up between frames, so nothing but firing is
//    measured.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>

#include "bench/support/AllocationCount.h"
#include "content/assets/KitWeaponLoader.h"
#include "content/assets/WeaponCatalogueLoader.h"
#include "content/input/GameInputTable.h"
#include "content/scenes/PlayerRig.h"
#include "content/templates/FirstPersonTemplates.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTable.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/SphereCollider.h"
#include "engine/setup/EngineSystems.h"
#include "framework/data/DataManager.h"
#include "framework/util/Layers.h"
#include "game/hud/Crosshair.h"
#include "game/hud/IngameUIManger.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/scripts/WeaponSystems.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// What a benchmark changes in the shipped guns before the rig is built, and adds to its scene.
struct RigSetup {
    std::function<void(content::KitWeapons&)> tuneGuns;
    std::function<void()> buildScene;
};

// A runtime holding one scene with the player rig and the game's data manager with the shipped
// weapon catalogue (the fire button asks it whether the gun is a sniper), started and past its
// first frame.
class Rig {
public:
    explicit Rig(const RigSetup& setup = {}) {
        engine::Log::SetStderrEnabled(false);
        engine::InstallEngineSystems();
        content::RegisterFirstPersonTemplates();
        content::AssetResult<content::KitWeapons> kit = content::LoadKitWeapons();
        if (!kit.Ok()) {
            throw std::runtime_error(kit.ErrorText());
        }
        content::AssetResult<content::WeaponCatalogue> catalogue = content::LoadWeaponCatalogue();
        if (!catalogue.Ok()) {
            throw std::runtime_error(catalogue.ErrorText());
        }
        if (setup.tuneGuns) {
            setup.tuneGuns(*kit.value);
        }
        runtime_.GetSceneManager().SetBuildList(
            {{"Rig", [collection = kit.value->collection, catalogue = *catalogue.value,
                      build = setup.buildScene](engine::Scene&) {
                  engine::GameObject::Create("Systems")
                      ->AddComponent<DataManager>()
                      ->SetWeaponConfigs(catalogue);
                  content::BuildPlayerRig(collection);
                  if (build) {
                      build();
                  }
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
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        hub.Update();
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleHubFrame);

void BM_WholeGunSwitch(benchmark::State& state) {
    RigSetup setup;
    setup.tuneGuns = [](content::KitWeapons& kit) {
        for (const auto& weapon : kit.weapons) {
            weapon->SwitchingTime = static_cast<float>(kFrame / 2);
        }
    };
    Rig rig(setup);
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

constexpr int kDucks = 30;
constexpr float kDuckRadius = 0.3f;
// Points a duck starts with and is topped up to: far more than a frame can take.
constexpr float kDuckHealth = 1.0e6f;

// 30 ducks standing around the player, each a sphere with a health on the damage layer; the first
// is 2.5 m straight ahead of the eyes, where every ray from the hip hits it, the others out of the
// line of fire. The hunt's crosshair and HUD hooks are there, as in a hunt.
void BuildDucks() {
    for (int i = 0; i < kDucks; ++i) {
        engine::GameObject* duck = engine::GameObject::Create("Duck");
        duck->SetLayer(Layers::NonPlayer.GetLayer());
        const float turn = glm::radians(40.0f + 300.0f * static_cast<float>(i) / kDucks);
        const glm::vec3 ahead{0.0f, 1.6f, 2.5f};
        const glm::vec3 around{6.0f * std::sin(turn), 1.0f + 0.1f * static_cast<float>(i),
                               6.0f * std::cos(turn)};
        duck->GetTransform()->SetLocalPosition(i == 0 ? ahead : around);
        duck->AddComponent<engine::SphereCollider>()->SetRadius(kDuckRadius);
        auto* health = duck->AddComponent<Torvane::Scripts::Health>();
        health->_MaximumHealth = kDuckHealth;
        health->_StartHealth = kDuckHealth;
    }
    engine::GameObject::Create("Crosshair")->AddComponent<Crosshair>();
    engine::GameObject::Create("IngameUI")->AddComponent<IngameUIManger>();
}

void BM_FireHeldHubFrame(benchmark::State& state) {
    Rig rig({.tuneGuns =
                 [](content::KitWeapons& kit) {
                     const std::shared_ptr<Torvane::Scripts::Weapon> gun = kit.FindWeapon("MP5");
                     gun->Capacity = 1 << 30;
                     gun->AmmoProperty->StartAmount = 1 << 30;
                     kit.collection->WeaponDetailsList = {{}};
                     kit.collection->WeaponDetailsList[0].WeaponScriptableObject = gun;
                     kit.collection->WeaponDetailsList[0].IsEnabledOnStart = true;
                     kit.collection->WeaponDetailsList[0].IsLoadedOnStart = true;
                 },
             .buildScene = BuildDucks});
    Torvane::Scripts::WeaponSystems& weapons = rig.Weapons();
    Torvane::Utilities::WeaponSystems::Manager& hub = *weapons.WeaponSpaceManager;
    // The hub is stepped here alone; the component would step it a second time in each frame.
    weapons.SetEnabled(false);
    std::vector<Torvane::Scripts::Health*> ducks =
        engine::FindObjectsByType<Torvane::Scripts::Health>();
    const auto magazine = [&hub] {
        return (*hub.WeaponRuntimeHandlers())[hub.SelectedWeaponIndex()].WeaponAmmoCount;
    };
    const auto ducksHealth = [&ducks] {
        float sum = 0.0f;
        for (const Torvane::Scripts::Health* duck : ducks) {
            sum += duck->HealthCount();
        }
        return sum;
    };
    weapons.Fire();
    for (int i = 0; i < 30; ++i) {  // anything done once, by the first shots, is done
        hub.Update();
        rig.Runtime().Step(kFrame);
    }

    long long shotFrames = 0;
    long long hitFrames = 0;
    long long shotAllocations = 0;
    long long quietAllocations = 0;
    for (auto _ : state) {
        const std::int32_t rounds = magazine();
        const float health = ducksHealth();
        const long long allocationsBefore = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        hub.Update();
        const auto end = std::chrono::steady_clock::now();
        const long long allocations = bench::AllocationCount() - allocationsBefore;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (magazine() != rounds) {
            ++shotFrames;
            hitFrames += ducksHealth() < health ? 1 : 0;
            shotAllocations += allocations;
        } else {
            quietAllocations += allocations;
        }
        rig.Runtime().Step(kFrame);
        for (Torvane::Scripts::Health* duck : ducks) {
            if (duck->HealthCount() < kDuckHealth / 2) {
                duck->SetHealth(kDuckHealth);
            }
        }
    }
    weapons.StopFire();
    const long long quietFrames = static_cast<long long>(state.iterations()) - shotFrames;
    state.counters["shot frames"] = static_cast<double>(shotFrames);
    // 1 when every shot hit a duck.
    state.counters["hits/shot"] =
        shotFrames > 0 ? static_cast<double>(hitFrames) / static_cast<double>(shotFrames) : 0.0;
    state.counters["allocs/shot frame"] =
        shotFrames > 0 ? static_cast<double>(shotAllocations) / static_cast<double>(shotFrames)
                       : 0.0;
    state.counters["allocs/quiet frame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames)
                        : 0.0;
    if (shotFrames == 0) {
        state.SkipWithError("fire was held but the gun never fired");
    }
}
BENCHMARK(BM_FireHeldHubFrame)->UseManualTime();

}  // namespace
