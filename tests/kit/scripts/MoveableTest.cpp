// The sliding object: out and back in its parent's space at the duration's rate, reversing from
// where it is, clamped at both ends, and a duration of 0 logged as the kit's error every frame
// with the object left in place.

#include "kit/scripts/Moveable.h"

#include "engine/core/Transform.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using Torvane::Scripts::Moveable;

class MoveableTest : public enginetest::RuntimeTest {
protected:
    // A door under a parent at (100, 0, 0), starting at local (0, 1, 0) and heading for local
    // (6, 1, 0) over one second.
    Moveable* MakeDoor(float duration = 1.0f) {
        engine::GameObject* parent = engine::GameObject::Create("Frame");
        parent->GetTransform()->SetPosition({100.0f, 0.0f, 0.0f});
        engine::GameObject* door = engine::GameObject::Create("Door");
        door->GetTransform()->SetParent(parent->GetTransform());
        door->GetTransform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* moveable = door->AddComponent<Moveable>();
        moveable->_TargetPosition = {6.0f, 1.0f, 0.0f};
        moveable->_TransitionDuration = duration;
        return moveable;
    }
    static float X(const Moveable* moveable) {
        return moveable->GetTransform()->GetLocalPosition().x;
    }
};

TEST_F(MoveableTest, ItSlidesOutAtTheDurationsRateAndStopsAtTheTarget) {
    Moveable* door = MakeDoor();
    Step();
    EXPECT_EQ(door->InitialPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(X(door), 0.0f) << "it stays while not sent";
    door->SetIsMovingTowardsTarget(true);
    Step(30);
    EXPECT_NEAR(door->CurrentInterpolation(), 0.5f, 1e-4f);
    EXPECT_NEAR(X(door), 3.0f, 1e-3f);
    EXPECT_NEAR(door->GetTransform()->GetPosition().x, 103.0f, 1e-3f) << "in the parent's space";
    Step(60);
    EXPECT_FLOAT_EQ(door->CurrentInterpolation(), 1.0f);
    EXPECT_FLOAT_EQ(X(door), 6.0f);
}

TEST_F(MoveableTest, ReversingMidwayGoesBackFromWhereItIsAtTheSameRate) {
    Moveable* door = MakeDoor(2.0f);
    Step();
    door->SetIsMovingTowardsTarget(true);
    Step(60);
    EXPECT_NEAR(X(door), 3.0f, 1e-3f);
    door->SetIsMovingTowardsTarget(false);
    Step(30);
    EXPECT_NEAR(X(door), 1.5f, 1e-3f);
    Step(60);
    EXPECT_FLOAT_EQ(door->CurrentInterpolation(), 0.0f);
    EXPECT_FLOAT_EQ(X(door), 0.0f);
}

TEST_F(MoveableTest, ADurationOfZeroIsLoggedEveryFrameAndTheObjectStays) {
    Moveable* door = MakeDoor(0.0f);
    door->SetIsMovingTowardsTarget(true);
    Step(3);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Variable 'Transition Duration' cannot be equal to 0."),
        3);
    EXPECT_FLOAT_EQ(X(door), 0.0f);
    EXPECT_FLOAT_EQ(door->CurrentInterpolation(), 0.0f);
}

}  // namespace
}  // namespace kittest
