#pragma once
// Shared fixture for the ducks and the dogs: the managers' fixture (fresh runtime at 60 Hz, log
// capture, data folder) with an initialised record, a sound table holding every hunt sound, a game
// manager in a chosen mode, a pool of the four duck kinds and the two kill effects, one authored
// flight path, and the pop-up dog. Trace events are collected in order.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"
#include "engine/ui/Label.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/GameManager.h"
#include "game/hunt/BonusDuck.h"
#include "game/hunt/DogGrabDuck.h"
#include "game/hunt/Duck.h"
#include "game/hunt/ReplicationDuck.h"
#include "game/hunt/SlowDuck.h"
#include "kit/scripts/Health.h"
#include "tests/engine/core/WakeHook.h"
#include "tests/framework/data/ManagerFixture.h"

namespace hunttest {

using engine::GameObject;
using Vorn::Prefab::API::PrefabData;
using Vorn::Prefab::API::PrefabDetail;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

// The template flight speed of every duck, world units per second.
inline constexpr float kFlightSpeed = 4.0f;
// Where the tests spawn ducks: 2 units up, so a fall to -4 covers 6 units (0.5 s at 12 u/s).
inline constexpr glm::vec3 kSpawnPoint{1.0f, 2.0f, 3.0f};

using enginetest::WakeHook;

class DucksTest : public frameworktest::ManagerTest {
protected:
    DucksTest() {
        RegisterTemplates();
        data = &AddInitialisedDataManager();
        AddSoundManager({{AudioType::Duck, 0.5f},
                         {AudioType::Dog, 0.5f},
                         {AudioType::DuckSlow, 0.5f},
                         {AudioType::DuckBonus, 0.5f},
                         {AudioType::DuckReplication, 0.5f}});
        game = GameObject::Create("Game")->AddComponent<GameManager>();
        game->SetCurrentMode(GameMode::SURVIVE);
        MakePool();
        field = GameObject::Create("FlightPath");
        field->AddComponent<engine::Spline>()->SetPoints(
            {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}});
        GameObject* dogObject = GameObject::Create("PopupDog");
        dogObject->GetTransform()->SetPosition({0.0f, -4.0f, 0.0f});
        popup = dogObject->AddComponent<DogGrabDuck>();
        popup->rangeX = 2.0f;
        popup->rangeZ = 4.0f;
        popup->rangeY = 1.0f;
        popup->interval = 3.0f;
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                trace.emplace_back(std::string(event), fields);
            });
        engine::SoundPlayer::Get().ClearRecord();
    }
    ~DucksTest() override {
        engine::TraceBus::RemoveListener(listener_);
        WakeHook::onEnable = nullptr;
    }

    template <class T = Duck>
    T* Spawn(PrefabType kind = PrefabType::Duck, glm::vec3 at = kSpawnPoint) {
        return PrefabManager::Instance().Spawn<T>(kind, at);
    }
    // A hit as the weapon deals it: through the duck's health, whose damage event the template
    // binds to the hit reaction.
    static void Shoot(Duck& duck) {
        duck.GetComponent<Torvane::Scripts::Health>()->InflictDamage(10.0f, nullptr);
    }
    static float Y(const engine::Component& c) { return c.GetTransform()->GetPosition().y; }
    static bool InField(const Duck& duck) { return duck.GetGameObject()->IsActiveInHierarchy(); }

    // Fields of the trace events of one name, in order.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& [event, fields] : trace) {
            if (event == name) {
                out.push_back(fields);
            }
        }
        return out;
    }
    // How often a sound clip started since the fixture was made.
    static int Plays(const std::string& clip) {
        int count = 0;
        for (const auto& event : engine::SoundPlayer::Get().GetRecord()) {
            if (event.action == engine::AudioAction::Play && event.clip == clip) {
                ++count;
            }
        }
        return count;
    }
    // Active flight paths in the scene, the authored one included.
    static int Splines() {
        return static_cast<int>(engine::FindObjectsByType<engine::Spline>().size());
    }

    DataManager* data = nullptr;
    GameManager* game = nullptr;
    GameObject* field = nullptr;
    DogGrabDuck* popup = nullptr;
    std::vector<std::pair<std::string, nlohmann::json>> trace;

private:
    template <class T>
    static void RegisterDuck(const char* name) {
        engine::Resources::Register(name, [](GameObject& root) {
            GameObject* model = GameObject::Create("Model");
            model->GetTransform()->SetParent(root.GetTransform(), false);
            auto* follower = root.AddComponent<engine::SplineFollower>();
            follower->SetSpeed(kFlightSpeed);
            auto* health = root.AddComponent<Torvane::Scripts::Health>();
            auto* duck = root.AddComponent<T>();
            duck->anim = model->AddComponent<engine::Animator>();
            duck->path = follower;
            health->_OnDamage.AddListener([duck] { duck->OnDamage(); });
            follower->AddEndListener([duck] { duck->OnPathCompleted(); });
        });
    }
    static void RegisterTemplates() {
        RegisterDuck<Duck>("Duck");
        RegisterDuck<SlowDuck>("SlowDuck");
        RegisterDuck<BonusDuck>("BonusDuck");
        RegisterDuck<ReplicationDuck>("ReplicationDuck");
        engine::Resources::Register("FX_Die", [](GameObject&) {});
        engine::Resources::Register("FX_Money", [](GameObject& root) {
            root.AddComponent<WakeHook>();
            GameObject* text = GameObject::Create("Text");
            text->GetTransform()->SetParent(root.GetTransform(), false);
            text->AddComponent<engine::Label>();
        });
    }
    static void MakePool() {
        auto table = std::make_shared<PrefabData>();
        const std::pair<PrefabType, const char*> rows[] = {
            {PrefabType::Duck, "Duck"},           {PrefabType::SlowDuck, "SlowDuck"},
            {PrefabType::BonusDuck, "BonusDuck"}, {PrefabType::ReplicationDuck, "ReplicationDuck"},
            {PrefabType::FX_Die, "FX_Die"},       {PrefabType::FX_Money, "FX_Money"}};
        for (const auto& [kind, name] : rows) {
            PrefabDetail row;
            row.prefabType = kind;
            row.prefab = engine::Resources::Load(name);
            row.autoScale = true;
            table->prefabsDetail.push_back(row);
        }
        GameObject::Create("PrefabManager")->AddComponent<PrefabManager>(table);
    }

    int listener_ = 0;
};

}  // namespace hunttest
