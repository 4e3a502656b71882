// Small cases cut down from failing stress seeds: each pins one re-entrant call that the
// stress test found mishandled, so a fix can be checked without replaying a whole seed.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace stresstest {
namespace {

using ::testing::ElementsAre;

// Runs a hook from inside its own OnCreate.
class Hooked : public engine::Component {
    ENGINE_TYPE_NAME("Test.Hooked")

public:
    std::function<void(Hooked&)> onCreate;

protected:
    void OnCreate() override {
        if (onCreate) {
            onCreate(*this);
        }
    }
};

class ReentryCaseTest : public enginetest::RuntimeTest {};

TEST_F(ReentryCaseTest, AComponentThatDestroysItselfInOnCreateDoesNotStopTheNextOneWaking) {
    engine::GameObject* go = engine::GameObject::Create("host");
    go->SetActive(false);
    go->AddComponent<Hooked>()->onCreate = [](Hooked& self) {
        engine::Object::DestroyImmediate(&self);
    };
    Add(go, "next");
    go->SetActive(true);
    EXPECT_THAT(For("next"), ElementsAre("create", "enable"));
}

TEST_F(ReentryCaseTest, ReEnablingAComponentFromItsOwnOnDestroyDoesNotRunOnEnableAgain) {
    engine::GameObject* go = engine::GameObject::Create("host");
    int enables = 0;
    struct Counter : engine::Component {
        explicit Counter(int* count) : enables(count) {}
        int* enables;
        void OnEnable() override { ++*enables; }
        void OnDestroy() override {
            SetEnabled(false);
            SetEnabled(true);
        }
    };
    auto* counter = go->AddComponent<Counter>(&enables);
    ASSERT_EQ(enables, 1);
    engine::Object::DestroyImmediate(counter);
    EXPECT_EQ(enables, 1) << "OnEnable ran after OnDestroy";
}

}  // namespace
}  // namespace stresstest
