// The hunt's pooled templates as content builds them, taken from the pool the shipped table makes:
// a duck flies its copy of a path at its template speed, a shot along the weapon's rays reaches its
// health, and the kill's effects come from the pool and go back to it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/assets/PoolTableLoader.h"
#include "content/templates/HuntTemplates.h"
#include "content/templates/PoolTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "framework/pool/PrefabManager.h"
#include "framework/util/Layers.h"
#include "game/app/GameManager.h"
#include "game/hunt/BonusDuck.h"
#include "game/hunt/DogGrabDuck.h"
#include "game/hunt/Duck.h"
#include "game/hunt/ReplicationDuck.h"
#include "game/hunt/SlowDuck.h"
#include "kit/scripts/Health.h"
#include "tests/framework/data/ManagerFixture.h"

namespace {

using engine::GameObject;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

// In the spawn zone, low in the grass ahead of the player.
constexpr glm::vec3 kSpawnPoint{3.0f, 0.5f, 4.0f};
// The player's eyes.
constexpr glm::vec3 kEye{0.0f, 1.6f, -14.0f};
// The flight path: straight, climbing and drifting away, 20 m long (5 s at 4 m/s).
constexpr glm::vec3 kPathEnd{0.0f, 12.0f, 16.0f};

// What the player's shots pass through, as the rig gives it to the weapon; the rays use its
// complement.
engine::LayerMask ShotMask() {
    return ~(Layers::IgnoreRaycast.GetMask() | Layers::UI.GetMask() |
             Layers::FirstPerson.GetMask() | Layers::Projectile.GetMask() |
             Layers::EffectFromPlayer.GetMask());
}

class HuntTemplatesTest : public frameworktest::ManagerTest {
protected:
    HuntTemplatesTest() {
        data = &AddInitialisedDataManager();
        AddSoundManager({{AudioType::Duck, 0.5f},
                         {AudioType::DuckSlow, 0.5f},
                         {AudioType::DuckBonus, 0.5f},
                         {AudioType::DuckReplication, 0.5f}});
        GameObject::Create("Game")->AddComponent<GameManager>()->SetCurrentMode(GameMode::SURVIVE);
        // As the game starts: the templates, then the shipped pool table that names them.
        content::RegisterPoolTemplates();
        auto table = content::LoadPoolTable();
        EXPECT_TRUE(table.Ok()) << table.ErrorText();
        pool = GameObject::Create("PrefabManager")->AddComponent<PrefabManager>(table.value);
        GameObject::Create("FlightPath")
            ->AddComponent<engine::Spline>()
            ->SetPoints({glm::vec3(0.0f), kPathEnd / 2.0f, kPathEnd});
        GameObject* dog = GameObject::Create("PopupDog");
        dog->GetTransform()->SetPosition({0.0f, -4.0f, 4.0f});
        dog->AddComponent<DogGrabDuck>();
        listener = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "duck_killed") {
                    kills.push_back(fields);
                }
            });
    }
    ~HuntTemplatesTest() override { engine::TraceBus::RemoveListener(listener); }

    Duck& SpawnDuck(PrefabType kind = PrefabType::Duck) {
        GameObject* duck = pool->Spawn(kind, kSpawnPoint);
        EXPECT_NE(duck, nullptr);
        return *duck->GetComponent<Duck>();
    }
    // The only active copy of a pooled kind, or nullptr.
    GameObject* ActiveCopy(PrefabType kind) const {
        GameObject* found = nullptr;
        for (const auto& copy : pool->GetPooledObjects(kind)) {
            if (copy && copy->IsActiveInHierarchy()) {
                EXPECT_EQ(found, nullptr) << "more than one active " << ToString(kind);
                found = copy.Get();
            }
        }
        return found;
    }

    DataManager* data = nullptr;
    PrefabManager* pool = nullptr;
    std::vector<nlohmann::json> kills;
    int listener = 0;
};

struct KindCase {
    PrefabType kind;
    std::string_view component;
};

const KindCase kKinds[] = {
    {PrefabType::Duck, "Duck"},
    {PrefabType::SlowDuck, "SlowDuck"},
    {PrefabType::BonusDuck, "BonusDuck"},
    {PrefabType::ReplicationDuck, "ReplicationDuck"},
};

// Whether the duck component is of the kind's own class (plain functions, see the table below).
bool IsPlainDuck(const Duck& duck) {
    return dynamic_cast<const SlowDuck*>(&duck) == nullptr &&
           dynamic_cast<const BonusDuck*>(&duck) == nullptr &&
           dynamic_cast<const ReplicationDuck*>(&duck) == nullptr;
}
bool IsSlowDuck(const Duck& duck) {
    return dynamic_cast<const SlowDuck*>(&duck) != nullptr;
}
bool IsBonusDuck(const Duck& duck) {
    return dynamic_cast<const BonusDuck*>(&duck) != nullptr;
}
bool IsReplicationDuck(const Duck& duck) {
    return dynamic_cast<const ReplicationDuck*>(&duck) != nullptr;
}

// Every kind: its own duck component wired to the root's walker and the model's animator, the
// animator running the duck controller, and one collider in the whole object, the hit sphere on
// the damage layer.
TEST_F(HuntTemplatesTest, EachKindIsItsOwnDuckWiredToItsWalkerModelAndHitSphere) {
    using Check = bool (*)(const Duck&);
    const Check checks[] = {IsPlainDuck, IsSlowDuck, IsBonusDuck, IsReplicationDuck};
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const KindCase& entry = kKinds[i];
        SCOPED_TRACE(entry.component);
        Duck& duck = SpawnDuck(entry.kind);
        GameObject& root = *duck.GetGameObject();
        EXPECT_EQ(duck.TypeName(), entry.component);
        EXPECT_TRUE(checks[i](duck));
        EXPECT_EQ(root.GetLayer(), 13) << "the weapon damages NonPlayer";

        ASSERT_TRUE(duck.path);
        EXPECT_EQ(duck.path.Get(), root.GetComponent<engine::SplineFollower>());
        EXPECT_FLOAT_EQ(duck.path->GetSpeed(), 4.0f);
        ASSERT_TRUE(duck.anim);
        engine::Transform* model = duck.anim->GetTransform();
        EXPECT_EQ(model, root.GetTransform()->Find("Model"));
        EXPECT_NE(model->GetGameObject()->GetComponentInChildren<engine::MeshRenderer>(), nullptr)
            << "the model is drawn, so the spin shows";

        const auto colliders = root.GetComponentsInChildren<engine::Collider>(true);
        ASSERT_EQ(colliders.size(), 1u);
        auto* sphere = dynamic_cast<engine::SphereCollider*>(colliders.front());
        ASSERT_NE(sphere, nullptr);
        EXPECT_EQ(sphere->GetGameObject(), &root);
        EXPECT_FLOAT_EQ(sphere->GetRadius(), 0.5f);
        EXPECT_NE(root.GetComponent<Torvane::Scripts::Health>(), nullptr);

        const auto& controller = duck.anim->GetController();
        ASSERT_NE(controller, nullptr);
        for (const std::string_view trigger : {Duck::FLY, Duck::DEAD, Duck::HIT}) {
            const int index = controller->FindParameter(trigger);
            ASSERT_GE(index, 0) << trigger;
            EXPECT_EQ(controller->GetParameters()[index].type,
                      engine::AnimatorParameterType::Trigger);
        }
    }
}

// A duck flies its copy of the path at 4 m/s and, at its end, goes back to the pool without a kill
// or a coin.
TEST_F(HuntTemplatesTest, DuckFliesItsPathAtFourMetresASecondAndEscapesUnpaid) {
    const std::int32_t money = data->GetMoney();
    const int idle = pool->CountInactivePooled(PrefabType::Duck);
    Duck& duck = SpawnDuck();
    Run(1.0);
    const glm::vec3 flown = duck.GetTransform()->GetPosition() - kSpawnPoint;
    EXPECT_NEAR(glm::length(flown), 4.0f, 0.1f);
    EXPECT_NEAR(glm::dot(glm::normalize(flown), glm::normalize(kPathEnd)), 1.0f, 1e-3f)
        << "along the path, which starts at the spawn point";

    Run(4.2);
    EXPECT_FALSE(duck.GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(pool->CountInactivePooled(PrefabType::Duck), idle);
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(data->GetMoney(), money);
}

struct RayCase {
    const char* name;
    float sideways;  // metres from the duck's centre, across the line of sight
    bool hits;
};

// The kit's rays hit the duck within its half-metre sphere and nowhere else, whatever its drawn
// model covers.
TEST_F(HuntTemplatesTest, ShotsOnTheDamageLayerHitTheSphereOnly) {
    Duck& duck = SpawnDuck();
    Step();
    const glm::vec3 centre = duck.GetTransform()->GetPosition();
    const glm::vec3 aim = glm::normalize(centre - kEye);
    const glm::vec3 across = glm::normalize(glm::cross(aim, glm::vec3(0.0f, 1.0f, 0.0f)));
    const RayCase cases[] = {
        {"centre", 0.0f, true},
        {"inside the rim", 0.45f, true},
        {"beside it", 0.55f, false},
    };
    for (const RayCase& ray : cases) {
        SCOPED_TRACE(ray.name);
        const glm::vec3 target = centre + across * ray.sideways;
        const std::optional<engine::RaycastHit> hit =
            engine::Physics::Get().Raycast(kEye, glm::normalize(target - kEye), 100.0f, ShotMask());
        ASSERT_EQ(hit.has_value(), ray.hits);
        if (hit) {
            EXPECT_EQ(hit->collider->GetGameObject(), duck.GetGameObject());
        }
    }
}

// A shot dealt as the weapon deals it, through the health the ray found: one kill, whose coins the
// money effect shows as "+N" on a world-space canvas that takes no touches; both effects go back to
// the pool a second later.
TEST_F(HuntTemplatesTest, ShotDuckDiesOnceAndItsEffectsShowThePayoutForASecond) {
    const int idleDie = pool->CountInactivePooled(PrefabType::FX_Die);
    const int idleMoney = pool->CountInactivePooled(PrefabType::FX_Money);
    Duck& duck = SpawnDuck();
    Step();
    const glm::vec3 centre = duck.GetTransform()->GetPosition();
    const auto hit =
        engine::Physics::Get().Raycast(kEye, glm::normalize(centre - kEye), 100.0f, ShotMask());
    ASSERT_TRUE(hit.has_value());
    auto* health = hit->collider->GetGameObject()->GetComponentInParent<Torvane::Scripts::Health>();
    ASSERT_NE(health, nullptr);
    health->InflictDamage(10.0f, hit->collider.Get());
    health->InflictDamage(10.0f, hit->collider.Get());

    ASSERT_EQ(kills.size(), 1u);
    const int coins = kills.front()["coins"].get<int>();
    EXPECT_GE(coins, 5);
    GameObject* money = ActiveCopy(PrefabType::FX_Money);
    ASSERT_NE(money, nullptr);
    auto* label = money->GetComponentInChildren<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "+" + std::to_string(coins));
    EXPECT_FALSE(label->raycastTarget);
    auto* canvas = label->GetGameObject()->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), engine::CanvasRenderMode::WorldSpace);
    EXPECT_NE(canvas->GetGameObject(), money) << "the canvas is a child of the effect";
    GameObject* feathers = ActiveCopy(PrefabType::FX_Die);
    ASSERT_NE(feathers, nullptr);
    for (GameObject* effect : {money, feathers}) {
        EXPECT_TRUE(effect->GetComponentsInChildren<engine::Collider>(true).empty())
            << effect->GetName() << " must not catch shots";
    }

    Run(1.1);
    EXPECT_EQ(pool->CountInactivePooled(PrefabType::FX_Die), idleDie);
    EXPECT_EQ(pool->CountInactivePooled(PrefabType::FX_Money), idleMoney);
}

// The model flies, stays dead once shot (a "Fly" left over from its enable must not take it back
// to flying) and flies again when the pool hands the duck out for a new life.
TEST_F(HuntTemplatesTest, ModelFliesStaysDeadWhenShotAndFliesInItsNextLife) {
    Duck& duck = SpawnDuck();
    Step(2);
    EXPECT_EQ(duck.anim->GetCurrentStateName(), "Fly");
    duck.GetComponent<Torvane::Scripts::Health>()->InflictDamage(10.0f, nullptr);
    Run(1.0);
    EXPECT_EQ(duck.anim->GetCurrentStateName(), "Dead");

    Run(3.5);
    ASSERT_FALSE(duck.GetGameObject()->IsActiveInHierarchy()) << "recycled after its fall";
    // The pool hands out idle copies in its own order: take them all to be sure of this one.
    std::vector<Duck*> taken;
    while (!duck.GetGameObject()->IsActiveInHierarchy()) {
        taken.push_back(&SpawnDuck());
        ASSERT_LT(taken.size(), 50u);
    }
    Step(2);
    EXPECT_EQ(duck.anim->GetCurrentStateName(), "Fly");
}

}  // namespace
