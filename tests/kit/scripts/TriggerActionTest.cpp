// The trigger action: enter, stay (every physics step) and exit are raised for the chosen
// colliders only; others and missing entries match nothing.

#include "kit/scripts/TriggerAction.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Torvane::Scripts::TriggerAction;

class TriggerActionTest : public physicstest::PhysicsTest {
protected:
    // A 2 m trigger at (0, 5, 0) whose events are journaled.
    TriggerAction* MakeAction() {
        engine::BoxCollider* zone = Box("Zone", {0.0f, 5.0f, 0.0f}, glm::vec3(2.0f));
        zone->SetTrigger(true);
        auto* action = zone->GetGameObject()->AddComponent<TriggerAction>();
        action->_OnTriggerEnter.AddListener([this] { journal.push_back("enter"); });
        action->_OnTriggerStay.AddListener([this] { journal.push_back("stay"); });
        action->_OnTriggerExit.AddListener([this] { journal.push_back("exit"); });
        return action;
    }
    // A box that rides a kinematic body: a pair needs a body on one side to be heard.
    engine::BoxCollider* Mover(const std::string& name, const glm::vec3& position) {
        engine::BoxCollider* box = Box(name, position, glm::vec3(0.5f));
        box->GetGameObject()->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        return box;
    }
    static void MoveTo(engine::Collider* collider, const glm::vec3& position) {
        collider->GetTransform()->SetPosition(position);
    }
    long Stays() const { return std::count(journal.begin(), journal.end(), "stay"); }
};

TEST_F(TriggerActionTest, ATargetRaisesEnterThenStayEachPhysicsStepThenExit) {
    TriggerAction* action = MakeAction();
    engine::BoxCollider* player = Mover("Player", {10.0f, 5.0f, 0.0f});
    action->_TargetColliders = {player};
    Step(2);
    MoveTo(player, {0.0f, 5.0f, 0.0f});
    Step(6);  // 0.1 s: five fixed steps of 0.02 s
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "enter");
    EXPECT_GE(Stays(), 3);
    const long staysInside = Stays();
    Step(30);
    EXPECT_NEAR(static_cast<double>(Stays() - staysInside), 25.0, 1.0)
        << "one stay per fixed step over half a second";
    MoveTo(player, {10.0f, 5.0f, 0.0f});
    Step(3);
    EXPECT_EQ(journal.back(), "exit");
    const auto size = journal.size();
    Step(10);
    EXPECT_EQ(journal.size(), size) << "nothing while outside";
}

TEST_F(TriggerActionTest, OtherCollidersAndMissingEntriesMatchNothing) {
    TriggerAction* action = MakeAction();
    engine::BoxCollider* target = Mover("Target", {10.0f, 5.0f, 0.0f});
    engine::BoxCollider* stranger = Mover("Stranger", {10.0f, 5.0f, 3.0f});
    engine::BoxCollider* gone = Mover("Gone", {10.0f, 5.0f, 6.0f});
    action->_TargetColliders = {nullptr, gone, target};
    engine::Object::DestroyImmediate(gone->GetGameObject());
    Step(2);
    MoveTo(stranger, {0.0f, 5.0f, 0.0f});
    Step(10);
    EXPECT_THAT(journal, IsEmpty());
    MoveTo(target, {0.0f, 5.0f, 0.5f});
    Step(2);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "enter") << "the listed target still counts";
}

}  // namespace
}  // namespace kittest
