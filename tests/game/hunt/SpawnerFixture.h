#pragma once
// Shared fixture for the spawner tests: a fresh runtime at a fixed 60 Hz (RuntimeTest) with the
// engine systems, a fixed random seed, a pool whose four duck kinds may grow, a game manager in a
// chosen mode, a spawner away from the origin and the spawn zone it was given. Every trace event is
// recorded with the scaled time and the frame it was announced in.

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/path/SplineFollower.h"
#include "engine/setup/EngineSystems.h"
#include "engine/tasks/Task.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/GameManager.h"
#include "game/hunt/BonusDuck.h"
#include "game/hunt/Duck.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/ReplicationDuck.h"
#include "game/hunt/SlowDuck.h"
#include "game/hunt/SpawnZone.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace spawntest {

using Vorn::Prefab::API::PrefabData;
using Vorn::Prefab::API::PrefabDetail;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

struct Heard {
    double time = 0.0;  // scaled seconds since the runtime started
    int frame = 0;
    std::string event;
    nlohmann::json fields;
};

class SpawnerTest : public enginetest::RuntimeTest {
protected:
    // The flight speed every duck template sets on its walker.
    static constexpr float kFlightSpeed = 4.0f;

    SpawnerTest() {
        engine::InstallEngineSystems();
        engine::Random::InitState(20261227);
        RegisterDuck<Duck>("Duck");
        RegisterDuck<SlowDuck>("SlowDuck");
        RegisterDuck<BonusDuck>("BonusDuck");
        RegisterDuck<ReplicationDuck>("ReplicationDuck");
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                heard.push_back({engine::Time::CurrentTime(), engine::Time::FrameCount(),
                                 std::string(event), fields});
            });
        MakePool({{PrefabType::Duck, "Duck"},
                  {PrefabType::SlowDuck, "SlowDuck"},
                  {PrefabType::BonusDuck, "BonusDuck"},
                  {PrefabType::ReplicationDuck, "ReplicationDuck"}});
        game = engine::GameObject::Create("Systems")->AddComponent<GameManager>();
        engine::GameObject* spawnerObject = engine::GameObject::Create("EnemySpawner");
        spawnerObject->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
        spawner = spawnerObject->AddComponent<EnemySpawner>();
        engine::GameObject* zoneObject = engine::GameObject::Create("SpawnZone");
        zoneObject->GetTransform()->SetPosition({10.0f, 7.0f, 30.0f});
        zone = zoneObject->AddComponent<SpawnZone>();
        zone->rangeX = 8.0f;
        zone->rangeZ = 4.0f;
        spawner->SetSpawnZone(zone.Get());
    }
    ~SpawnerTest() override { engine::TraceBus::RemoveListener(listener_); }

    struct Row {
        PrefabType kind;
        const char* templateName;
        int initialPoolSize = 0;
        bool autoScale = true;
    };
    // A pool manager with these rows in place of the one there is.
    void MakePool(std::initializer_list<Row> rows) {
        if (pool) {
            engine::Object::DestroyImmediate(pool->GetGameObject());
        }
        auto table = std::make_shared<PrefabData>();
        for (const Row& row : rows) {
            PrefabDetail detail;
            detail.prefabType = row.kind;
            detail.prefab = engine::Resources::Load(row.templateName);
            detail.initialPoolSize = row.initialPoolSize;
            detail.autoScale = row.autoScale;
            table->prefabsDetail.push_back(detail);
        }
        pool = engine::GameObject::Create("PrefabManager")->AddComponent<PrefabManager>(table);
    }

    // A duck template as the hunting field's are built: the walker on the root, the animated
    // model as a child.
    template <class T>
    static void RegisterDuck(const std::string& name) {
        engine::Resources::Register(name, [](engine::GameObject& root) {
            auto* walker = root.AddComponent<engine::SplineFollower>();
            walker->SetSpeed(kFlightSpeed);
            engine::GameObject* model = engine::GameObject::Create("Model");
            model->GetTransform()->SetParent(root.GetTransform(), false);
            auto* duck = root.AddComponent<T>();
            duck->path = walker;
            duck->anim = model->AddComponent<engine::Animator>();
        });
    }

    void SetMode(GameMode mode) { game->SetCurrentMode(mode); }
    void Start(engine::Task<> task) { engine::StartTask(std::move(task), spawner.Get()); }
    // Whole frames of 1/60 s.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    std::vector<Heard> Events(std::string_view event) const {
        std::vector<Heard> out;
        for (const Heard& h : heard) {
            if (h.event == event) {
                out.push_back(h);
            }
        }
        return out;
    }
    std::vector<Heard> Spawned(bool special) const {
        std::vector<Heard> out;
        for (const Heard& h : Events("duck_spawned")) {
            if ((h.fields["kind"] != "Duck") == special) {
                out.push_back(h);
            }
        }
        return out;
    }
    // "slow on" and the like, in order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const Heard& h : Events("effect")) {
            out.push_back(h.fields["name"].get<std::string>() + (h.fields["on"] ? " on" : " off"));
        }
        return out;
    }
    // Every normal duck the pool made, active or not.
    static std::vector<Duck*> PoolDucks() {
        std::vector<Duck*> out;
        for (const auto& copy : PrefabManager::Instance().GetPooledObjects(PrefabType::Duck)) {
            out.push_back(copy->GetComponent<Duck>());
        }
        return out;
    }
    // The duck of any of the four kinds whose object has this instance id, or nullptr.
    static Duck* DuckById(int id) {
        for (const PrefabType kind : {PrefabType::Duck, PrefabType::SlowDuck, PrefabType::BonusDuck,
                                      PrefabType::ReplicationDuck}) {
            if (PrefabManager::Instance().CountPooled(kind) == 0) {
                continue;
            }
            for (const auto& copy : PrefabManager::Instance().GetPooledObjects(kind)) {
                if (copy && copy->GetInstanceID() == id) {
                    return copy->GetComponent<Duck>();
                }
            }
        }
        return nullptr;
    }
    static float SpeedOf(const Duck& duck) { return duck.path->GetSpeed(); }
    static float AnimSpeedOf(const Duck& duck) { return duck.anim->GetSpeed(); }

    std::vector<Heard> heard;
    engine::Ref<PrefabManager> pool;
    engine::Ref<GameManager> game;
    engine::Ref<EnemySpawner> spawner;
    engine::Ref<SpawnZone> zone;

private:
    int listener_ = 0;
};

}  // namespace spawntest
