// The authoring helper that puts a shop case's top on a hinge.

#include "engine/core/Transform.h"
#include "game/environment/Helper.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

using HelperTest = enginetest::RuntimeTest;

// Calls DO directly on a small case hierarchy and reads the result back without stepping a frame,
// so everything checked has to be finished when DO returns. The first test follows the target as a
// new "Lid" object is slotted between it and the case; the second leaves the target unset and
// checks that the failure leaves no trace.
TEST_F(HelperTest, DoPutsTheTopOnAHingeBesideItAndRemovesItself) {
    engine::GameObject* caseModel = engine::GameObject::Create("Case");
    caseModel->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->GetTransform()->SetParent(caseModel->GetTransform(), false);
    engine::GameObject* top = engine::GameObject::Create("CaseTop");
    top->GetTransform()->SetParent(caseModel->GetTransform(), false);
    // World position, set after parenting: under the case's scale of 2 the local position is (0.5,
    // 1, 1.5), so mixing up the two spaces would show.
    top->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* helper = top->AddComponent<Helper>();
    helper->target = top->GetTransform();

    helper->DO();

    // The helper pointer is dead from here on.
    EXPECT_EQ(top->GetComponent<Helper>(), nullptr);
    EXPECT_EQ(top->GetName(), "Top");
    engine::Transform* lid = top->GetTransform()->GetParent();
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->GetGameObject()->GetName(), "Lid");
    EXPECT_EQ(lid->GetParent(), caseModel->GetTransform());
    EXPECT_EQ(lid->GetLocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(glm::distance(lid->GetPosition(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(top->GetTransform()->GetPosition(), glm::vec3(1.0f, 2.0f, 3.0f)),
                0.0f, 1e-4f);
    const glm::vec3 tilt = top->GetTransform()->GetLocalEulerAngles();
    // Euler angles read from 0 to 360, so a tilt of -17 comes back as 343.
    EXPECT_NEAR(tilt.x, 360.0f - 17.0f, 1e-3f);
    EXPECT_NEAR(tilt.y, 0.0f, 1e-3f);
    EXPECT_NEAR(tilt.z, 0.0f, 1e-3f);
}

TEST_F(HelperTest, DoWithoutATargetFailsAndBuildsNothing) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto* helper = holder->AddComponent<Helper>();
    EXPECT_THROW(helper->DO(), engine::NullReferenceError);
    EXPECT_EQ(engine::GameObject::Find("Lid"), nullptr);
    EXPECT_NE(holder->GetComponent<Helper>(), nullptr);
}

}  // namespace
