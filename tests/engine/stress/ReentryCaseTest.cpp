// Small cases cut down from failing stress seeds: each pins one re-entrant call that the
// stress test found mishandled, so a fix can be checked without replaying a whole seed.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace stresstest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

using enginetest::Hooked;
using enginetest::Recorder;

class ReentryCaseTest : public enginetest::RuntimeTest {};

// A component destroyed at once from a callback of the object's wake or sleep must not make the
// engine pass over the component after it: the per-object loops walk a list that shrinks.
TEST_F(ReentryCaseTest, DestroyingAComponentInsideAWakeOrSleepSkipsNoOtherComponent) {
    struct Case {
        const char* name;
        bool fromOnDisable;  // else from OnCreate
        bool destroySelf;    // else the component just before it
        const char* expected;
    };
    const Case cases[] = {
        {"itself from OnCreate", false, true, "create"},
        {"an earlier sibling from OnCreate", false, false, "create"},
        {"an earlier sibling from OnDisable", true, false, "disable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        engine::GameObject* go = engine::GameObject::Create("host");
        go->SetActive(c.fromOnDisable);
        auto* earlier = go->AddComponent<Hooked>();
        auto* hooked = go->AddComponent<Hooked>();
        Add(go, "next");
        auto destroy = [&c, earlier](Hooked& self) {
            engine::Object::DestroyImmediate(c.destroySelf ? &self : earlier);
        };
        (c.fromOnDisable ? hooked->onDisable : hooked->onCreate) = destroy;
        go->SetActive(!c.fromOnDisable);
        EXPECT_THAT(For("next"), Contains(c.expected));
        engine::Object::DestroyImmediate(go);
    }
}

// A destroyed hierarchy is put to sleep object by object before any OnDestroy. A component added
// to an object already put to sleep joins an object that is no longer active: it is never created,
// so it hears nothing at all (rather than an OnEnable without its OnDisable), and goes with it.
TEST_F(ReentryCaseTest, AComponentAddedDuringAHierarchysTeardownHearsNothingAndGoesWithIt) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* child = engine::GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    engine::Ref<Recorder> added;
    child->AddComponent<Hooked>()->onDisable = [this, parent, &added](Hooked&) {
        added = Add(parent, "added");
    };
    engine::Object::DestroyImmediate(parent);
    EXPECT_TRUE(For("added").empty());
    EXPECT_TRUE(added.IsAssigned());
    EXPECT_TRUE(added.IsMissing());
}

// Switching a component or its object back on from its own OnDestroy must not run OnEnable
// again: the component would be listed (for frames, for physics) after it is gone.
TEST_F(ReentryCaseTest, SwitchingBackOnFromOnDestroyRunsNoOnEnable) {
    engine::GameObject* go = engine::GameObject::Create("host");
    go->SetActive(false);                     // the hooks are in place before the first OnEnable
    auto enables = std::make_shared<int>(0);  // outlives the test body: the runtime may call back
    auto* hooked = go->AddComponent<Hooked>();
    hooked->onEnable = [enables](Hooked&) { ++*enables; };
    hooked->onDestroy = [](Hooked& self) {
        self.SetEnabled(false);
        self.SetEnabled(true);
    };
    go->SetActive(true);
    ASSERT_EQ(*enables, 1);
    engine::Object::DestroyImmediate(hooked);
    EXPECT_EQ(*enables, 1) << "OnEnable ran after OnDestroy";
}

TEST_F(ReentryCaseTest, ReactivatingFromOnDestroyLeavesNoColliderInTheSimulation) {
    engine::GameObject* go = engine::GameObject::Create("host");
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<Hooked>()->onDestroy = [](Hooked& self) {
        self.GetGameObject()->SetActive(false);
        self.GetGameObject()->SetActive(true);
    };
    engine::Object::Destroy(go);
    Step(3);  // a collider left in the simulation is freed with its object and read by each step
    EXPECT_TRUE(engine::Physics::Get().OverlapSphere(glm::vec3(0.0f), 1.0f).empty());
}

TEST_F(ReentryCaseTest, AComponentSwitchedOffByAnEarlierQuitCallbackDoesNotHearQuit) {
    engine::GameObject* go = engine::GameObject::Create("host");
    auto* first = go->AddComponent<Hooked>();
    auto* second = go->AddComponent<Hooked>();
    auto quits = std::make_shared<int>(0);
    second->onQuit = [quits](Hooked&) { ++*quits; };
    first->onQuit = [second](Hooked&) { second->SetEnabled(false); };
    Step();
    runtime.Quit();
    EXPECT_EQ(*quits, 0) << "a disabled component heard OnApplicationQuit";
}

}  // namespace
}  // namespace stresstest
