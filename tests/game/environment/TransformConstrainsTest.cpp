// The rotation constraint: world pitch and yaw clamped, read signed, roll removed, after the
// frame's updates.

#include "engine/core/Transform.h"
#include "game/environment/TransformConstrains.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

// Each test puts the constraint on an object, turns it, steps a frame and compares the resulting
// world angles. The clamp takes effect during Step, so the turn has to come before it and the
// reading after. Angles are folded to a signed range first, which lets expectations be written as
// plain negative turns.
class TransformConstrainsTest : public enginetest::RuntimeTest {
protected:
    // One symmetric bound serves both pitch and yaw; roll gets no limit because it is expected to
    // be zero.
    TransformConstrains* Constrained(engine::GameObject* go, float bound) {
        auto* constrains = go->AddComponent<TransformConstrains>();
        constrains->minRotX = -bound;
        constrains->maxRotX = bound;
        constrains->minRotY = -bound;
        constrains->maxRotY = bound;
        return constrains;
    }
    // World Euler angles in (-180, 180].
    static glm::vec3 SignedEuler(const engine::Transform& t) {
        glm::vec3 e = t.GetEulerAngles();
        for (int i = 0; i < 3; ++i) {
            // A reading of 320 becomes -40, while exactly 180 stays as it is.
            if (e[i] > 180.0f) {
                e[i] -= 360.0f;
            }
        }
        return e;
    }
    static void ExpectEuler(const engine::Transform& t, glm::vec3 expected) {
        const glm::vec3 e = SignedEuler(t);
        EXPECT_NEAR(e.x, expected.x, 1e-3f);
        EXPECT_NEAR(e.y, expected.y, 1e-3f);
        EXPECT_NEAR(e.z, expected.z, 1e-3f);
    }
};

TEST_F(TransformConstrainsTest, PitchAndYawAreClampedAndTheRollRemoved) {
    struct Case {
        const char* what;
        glm::vec3 turned;
        glm::vec3 expected;
    };
    // In the last case a pitch of -40 reads as 320; clamped unsigned, it would end at +30 instead
    // of -30.
    const Case cases[] = {
        {"within bounds", {20.0f, 10.0f, 15.0f}, {20.0f, 10.0f, 0.0f}},
        {"above both", {45.0f, 50.0f, 0.0f}, {30.0f, 30.0f, 0.0f}},
        // Below zero the angles read near 360; they must count as small negative turns.
        {"just below zero", {-10.0f, -20.0f, 5.0f}, {-10.0f, -20.0f, 0.0f}},
        {"below both", {-40.0f, -90.0f, 0.0f}, {-30.0f, -30.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = engine::GameObject::Create("Look");
        Constrained(go, 30.0f);
        go->GetTransform()->SetEulerAngles(c.turned);
        Step();
        ExpectEuler(*go->GetTransform(), c.expected);
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(TransformConstrainsTest, TheWorldRotationIsWhatIsBounded) {
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->GetTransform()->SetEulerAngles({0.0f, 20.0f, 0.0f});
    engine::GameObject* head = engine::GameObject::Create("Head");
    head->GetTransform()->SetParent(body->GetTransform(), false);
    Constrained(head, 30.0f);
    // The local yaw of 20 is within bounds, but with the body's 20 the world yaw is 40, so the
    // head must be brought back to 30. A clamp on the local angle would leave it at 40.
    head->GetTransform()->SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    Step();
    ExpectEuler(*head->GetTransform(), {0.0f, 30.0f, 0.0f});
}

// Whatever turns the object during a frame's updates is corrected before the frame ends.
TEST_F(TransformConstrainsTest, ATurnMadeDuringTheUpdatesIsClampedInTheSameFrame) {
    engine::GameObject* go = engine::GameObject::Create("Look");
    Constrained(go, 30.0f);
    auto* turner = go->AddComponent<enginetest::Hooked>();
    turner->onUpdate = [](enginetest::Hooked& self) {
        self.GetTransform()->Rotate({0.0f, 25.0f, 0.0f});
    };
    Step();
    ExpectEuler(*go->GetTransform(), {0.0f, 25.0f, 0.0f});
    Step();
    // The second turn takes the yaw from 25 to 50, and the clamp brings it to 30. Clamping ahead
    // of the update would let 50 show at the end of this frame.
    ExpectEuler(*go->GetTransform(), {0.0f, 30.0f, 0.0f});
}

}  // namespace
