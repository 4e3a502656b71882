// The pool's small components: RecycleSelf (a recycle a set time after each enable),
// RecycleOnSelect (a press on the object's collider) and the demo's keys.

#include <initializer_list>
#include <map>

#include "PoolFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "framework/pool/Demo.h"
#include "framework/pool/RecycleOnSelect.h"
#include "framework/pool/RecycleSelf.h"

namespace pooltest {
namespace {

using Vorn::Prefab::Demo;
using Vorn::Prefab::Miscellaneous::RecycleOnSelect;
using Vorn::Prefab::Miscellaneous::RecycleSelf;

// Drives the pool's small components through real frames and input and then asks the pool whether
// the copy is free again or how many are active. The tests share the pool fixture, register the
// templates they need and make the manager before the spawn or key press that uses it. Input is
// queued first and takes effect in the step that follows.
TEST_F(PoolTest, RecycleSelfGivesItsObjectBackAfterEachEnable) {
    engine::Resources::Register(
        "Coin", [](engine::GameObject& root) { root.AddComponent<RecycleSelf>()->life = 2.0f; });
    // With one copy and no growth, both rounds below get the same object, so the second also shows
    // that the timer starts afresh.
    PrefabManager& pool = MakeManager({{PrefabType::FX_Money, "Coin", 1, false}});
    StepSeconds(3.0);  // the copy's own enable at its making has run its course

    for (const bool disableIt : {false, true}) {
        SCOPED_TRACE(disableIt ? "disabled after the spawn" : "left enabled");
        engine::GameObject* coin = pool.Spawn(PrefabType::FX_Money);
        if (disableIt) {
            // Only the component is switched off, not the object; the recycle already asked for
            // must still come.
            coin->GetComponent<RecycleSelf>()->SetEnabled(false);
        }
        // 1.9 s and then 0.2 s bracket the 2 s life, so the copy is still out just before it and
        // back by 2.1 s.
        StepSeconds(1.9);
        EXPECT_TRUE(coin->IsActiveInHierarchy());
        StepSeconds(0.2);
        EXPECT_TRUE(IsBack(pool, PrefabType::FX_Money, *coin));
        coin->GetComponent<RecycleSelf>()->SetEnabled(true);
    }
}

// The press is a point on the screen, so the test needs a camera to relate it to the collider in
// the world.
TEST_F(PoolTest, PressOnTheColliderRecyclesTheObject) {
    engine::GameObject* eye = engine::GameObject::Create("eye");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    engine::Resources::Register("Target", [](engine::GameObject& root) {
        root.AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        root.AddComponent<RecycleOnSelect>();
    });
    PrefabManager& pool = MakeManager({{PrefabType::Cube, "Target", 1, false}});
    engine::GameObject* target = pool.Spawn(PrefabType::Cube, glm::vec3(0, 0, 10));

    // 540, 960 is the centre of a 1080 by 1920 screen, in line with a target placed straight ahead
    // of a camera at the origin.
    engine::Input::Get().QueueTouch(0, engine::TouchPhase::Began, 540.0f, 960.0f);
    Step();
    EXPECT_TRUE(IsBack(pool, PrefabType::Cube, *target));
}

TEST_F(PoolTest, DemoKeysSpawnShapesAndKeyZeroGivesEverythingBack) {
    // "Sphere" is absent here because the fixture already registers it.
    for (const char* name : {"Cube", "Capsule", "Cylinder"}) {
        engine::Resources::Register(name, [](engine::GameObject&) {});
    }
    // The pools start empty and may grow, so a copy exists only once a key has asked for it.
    PrefabManager& pool = MakeManager({
        {PrefabType::Cube, "Cube", 0, true},
        {PrefabType::Sphere, "Sphere", 0, true},
        {PrefabType::Capsule, "Capsule", 0, true},
        {PrefabType::Cylinder, "Cylinder", 0, true},
    });
    Demo* demo = engine::GameObject::Create("Demo")->AddComponent<Demo>();
    demo->positionToSpawn = {1, 2, 3};

    using engine::KeyCode;
    struct Case {
        std::initializer_list<KeyCode> keys;  // pressed in one frame
        std::map<PrefabType, int> active;     // afterwards
    };
    // The cases build on each other: copies stay active until key 0. When two keys go down in one
    // frame only one acts: 3 wins over 4, and 0 wins over 4, so neither of those frames leaves a
    // cylinder active.
    const Case cases[] = {
        {{KeyCode::Alpha2}, {{PrefabType::Sphere, 1}}},
        {{KeyCode::Alpha4, KeyCode::Alpha3}, {{PrefabType::Sphere, 1}, {PrefabType::Capsule, 1}}},
        {{KeyCode::Alpha1},
         {{PrefabType::Sphere, 1}, {PrefabType::Capsule, 1}, {PrefabType::Cube, 1}}},
        {{KeyCode::Alpha4, KeyCode::Alpha0}, {}},
        {{KeyCode::Alpha4}, {{PrefabType::Cylinder, 1}}},
    };
    for (const Case& c : cases) {
        for (KeyCode key : c.keys) {
            engine::Input::Get().QueueKey(key, true);
        }
        // The first step sees the keys go down and the second sees them released. Without the
        // release, key 4, which several cases use, would not count as newly pressed the next time.
        Step();
        for (KeyCode key : c.keys) {
            engine::Input::Get().QueueKey(key, false);
        }
        Step();
        for (const PrefabType kind :
             {PrefabType::Cube, PrefabType::Sphere, PrefabType::Capsule, PrefabType::Cylinder}) {
            // A kind missing from the map is expected to have no active copy, which is how the
            // empty map checks that key 0 cleared them all.
            const auto expected = c.active.find(kind);
            EXPECT_EQ(pool.CountActivePooled(kind),
                      expected == c.active.end() ? 0 : expected->second)
                << ToString(kind) << " after keys " << static_cast<int>(*c.keys.begin());
        }
    }
    // The last case left one cylinder active, and it must stand at the demo's spawn position.
    const engine::GameObject* cylinder = pool.GetPooledObjects(PrefabType::Cylinder)[0].Get();
    EXPECT_EQ(cylinder->GetTransform()->GetPosition(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace pooltest
