/*
 * Checks the wing beat in two stages: first the pure mapping from state name and seconds to an
 * angle, then a component on a small model stepped frame by frame. The second stage takes its
 * expected angles from the mapping, so it relies on the first for their values.
 */
#include "content/templates/WingFlap.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

using content::WingFlap;

TEST(WingFlap, TheWingsFollowTheState) {
    // At four beats a second a beat is 0.25 s: level, top, level, bottom.
    const struct {
        const char* state;
        double seconds;
        // 1.0625 s is four whole beats plus a quarter, so it must give the same 35 degrees as
        // 0.0625 s.
        float degrees;
    } cases[] = {
        {"Fly", 0.0, 0.0f},       {"Fly", 0.0625, 35.0f}, {"Fly", 0.1875, -35.0f},
        {"Fly", 1.0625, 35.0f},   {"Hit", 0.0, 60.0f},    {"Hit", 0.0625, 70.0f},
        {"Dead", 0.0625, -70.0f}, {"Dead", 3.0, -70.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(WingFlap::WingAngle(c.state, c.seconds), c.degrees, 1e-3f)
            << c.state << " at " << c.seconds;
    }
}

class WingFlapTest : public enginetest::RuntimeTest {};

TEST_F(WingFlapTest, TurnsBothWingPivotsOppositeWays) {
    auto controller = std::make_shared<engine::AnimatorController>("Duck");
    // The state has no clip, so the test depends on its name alone.
    controller->AddState("Fly", nullptr);
    engine::GameObject* model = engine::GameObject::Create("Model");
    engine::GameObject* left = engine::GameObject::Create("WingLeft");
    engine::GameObject* right = engine::GameObject::Create("WingRight");
    left->GetTransform()->SetParent(model->GetTransform(), false);
    right->GetTransform()->SetParent(model->GetTransform(), false);
    model->AddComponent<engine::Animator>(controller);
    model->AddComponent<WingFlap>();
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        // Read after the step, so the pivots must already match this frame's time.
        const float angle = WingFlap::WingAngle("Fly", engine::Time::CurrentTime());
        const glm::vec3 tipRight = right->GetTransform()->GetLocalRotation() * glm::vec3(1, 0, 0);
        // The left wing extends along -x, so equal tip heights need opposite turns: at 35 degrees,
        // +35 on the right and -35 on the left both give y of about 0.574.
        const glm::vec3 tipLeft = left->GetTransform()->GetLocalRotation() * glm::vec3(-1, 0, 0);
        EXPECT_NEAR(tipRight.y, std::sin(glm::radians(angle)), 1e-4f) << "a raised wing points up";
        EXPECT_NEAR(tipLeft.y, tipRight.y, 1e-4f) << "both wings beat together";
    }
}

}  // namespace
