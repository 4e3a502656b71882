// The transform tweens: world and local moves, one-axis moves, rotations in both modes, scale,
// punch scale and jump.

#include <algorithm>
#include <cmath>

#include "TweenFixture.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::Transform;
using engine::Tween;
using engine::Tweens;

// A failure is reported per axis but with a line inside this helper, so callers that loop over
// cases need a SCOPED_TRACE to show which case it was.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The parent's values are chosen so that a mix-up of spaces shows. The child's local (1, 1, 1) is
// doubled to (2, 2, 2), turned by 90 degrees about y to (2, 2, -2) and moved by 10 along x, which
// puts it at (12, 2, -2) in the world.
class TransformTweenTest : public TweenTest {
protected:
    // A child under a moved, turned and scaled parent, so world and local values differ.
    Transform* MakeChild(const std::string& name = "child") {
        // The parent is made on first use and then shared by the later children of the same test.
        // Each test has its own fixture object, so the pointer starts out null again.
        if (parent_ == nullptr) {
            parent_ = MakeTransform("parent");
            parent_->SetPosition({10, 0, 0});
            parent_->SetEulerAngles({0, 90, 0});
            parent_->SetLocalScale({2, 2, 2});
        }
        Transform* child = MakeTransform(name);
        child->SetParent(parent_, false);
        child->SetLocalPosition({1, 1, 1});
        return child;
    }

    Transform* parent_ = nullptr;
};

TEST_F(TransformTweenTest, MovesReachTheirEndInTheirOwnSpace) {
    struct Case {
        const char* name;
        std::function<engine::TweenBuilder(Transform*)> make;
        bool local;
        glm::vec3 end;  // in the space the tween works in
    };
    const Case cases[] = {
        {"world",
         [](Transform* t) {
             return Tweens::Move(t, {20, 3, -4}, 0.5f);
         },
         false,
         {20, 3, -4}},
        {"local",
         [](Transform* t) {
             return Tweens::LocalMove(t, {-1, 2, 3}, 0.5f);
         },
         true,
         {-1, 2, 3}},
        // One axis: the other two coordinates stay what they were.
        {"world y",
         [](Transform* t) { return Tweens::MoveAxis(t, Tweens::Axis::Y, -4.0f, 0.5f); },
         false,
         {12, -4, -2}},
        {"local z",
         [](Transform* t) { return Tweens::LocalMoveAxis(t, Tweens::Axis::Z, 30.0f, 0.5f); },
         true,
         {1, 1, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeChild(c.name);
        c.make(t);
        // The default ease shapes the way but not the end, so a check after the full 0.5 s, 30
        // frames, needs no linear ease.
        Step(Frames(0.5));
        ExpectNear(c.local ? t->GetLocalPosition() : t->GetPosition(), c.end);
    }
}

TEST_F(TransformTweenTest, TweensOnDifferentAxesOfOnePositionCombine) {
    Transform* t = MakeTransform();
    Tweens::MoveAxis(t, Tweens::Axis::X, -1.0f, 1.0f);
    // The y tween ends after 30 frames while the x tween goes on writing for 30 more. If the x
    // tween wrote back a whole position remembered from its start, y would return to 0 instead of
    // staying at 5.
    Tweens::MoveAxis(t, Tweens::Axis::Y, 5.0f, 0.5f);
    Step(Frames(1.0));
    ExpectNear(t->GetPosition(), {-1, 5, 0});
}

TEST_F(TransformTweenTest, RotationModesDifferInTheWayTheyTurn) {
    struct Case {
        const char* name;
        Tweens::RotateMode mode;
        glm::vec3 end;
        glm::vec3 forwardAtHalf;
    };
    // This is the sine and cosine of 45 degrees. Turned by -45 degrees about y, the forward axis
    // (0, 0, 1) becomes (-h, 0, h); going the long way to 270 would pass 135 degrees and give (h,
    // 0, -h).
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        // 270 degrees one way is 90 the other: the shortest arc goes through -45.
        {"shortest", Tweens::RotateMode::Shortest, {0, 270, 0}, {-h, 0, h}},
        // The literal difference turns through 180 on the way to a full turn.
        {"literal", Tweens::RotateMode::Literal, {0, 360, 0}, {0, 0, -1}},
        {"shortest full turn", Tweens::RotateMode::Shortest, {0, 360, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeTransform(c.name);
        // With the default OutQuad the turn would be three quarters done at half time, so the
        // halfway directions hold only for a linear ease.
        Tweens::LocalRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(Frames(0.5));
        ExpectNear(t->Forward(), c.forwardAtHalf);
        Step(Frames(0.5));
        // For a full turn the end looks just like the start, so this check alone could not tell
        // turning from standing still; the halfway check does that.
        ExpectNear(t->Forward(), Transform::FromEuler(c.end) * glm::vec3(0, 0, 1));
    }
}

TEST_F(TransformTweenTest, EndlessLiteralSpinTurnsOnceEveryLoop) {
    Transform* model = MakeTransform("model");
    Tweens::LocalRotate(model, {0, 360, 0}, 0.5f, Tweens::RotateMode::Literal)
        .SetLoops(-1)
        .SetEase(Ease::Linear);
    // Frames of an eighth of a second land on the quarter turns.
    for (int loop = 0; loop < 3; ++loop) {
        // Four frames of 0.125 s fill one 0.5 s loop at 90 degrees each. The value is exact in
        // binary, so repeated loops add no rounding, and time lost at a loop's end would show as a
        // wrong direction in the next round.
        runtime.Step(0.125);
        ExpectNear(model->Forward(), {1, 0, 0});  // a positive turn about y faces +x first
        runtime.Step(0.125);
        ExpectNear(model->Forward(), {0, 0, -1});
        runtime.Step(0.125);
        ExpectNear(model->Forward(), {-1, 0, 0});
        runtime.Step(0.125);
    }
}

TEST_F(TransformTweenTest, WorldRotationAndScaleReachTheirEnds) {
    Transform* t = MakeChild();
    const glm::quat end = Transform::FromEuler({0, 0, 0});
    Tweens::Rotate(t, end, 0.5f);
    Tweens::Scale(t, {3, 1, 0.5f}, 0.5f);
    Step(Frames(0.5));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; a size of 1 means the orientations agree.
    EXPECT_NEAR(std::abs(glm::dot(t->GetRotation(), end)), 1.0f, 1e-5f);
    ExpectNear(t->GetLocalScale(), {3, 1, 0.5f});
}

TEST_F(TransformTweenTest, PunchSwingsOutAndEndsExactlyOnTheStartScale) {
    struct Case {
        int vibrato;
        float elasticity;
        bool dipsBelowStart;
    };
    // A swing below the start needs both a vibrato and an elasticity above zero: {0, 1} and {1, 0}
    // stay above it, while {1, 1} and {4, 0.5} dip.
    const Case cases[] = {{0, 1, false}, {1, 1, true}, {1, 0, false}, {4, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("vibrato " + std::to_string(c.vibrato) + ", elasticity " +
                     std::to_string(c.elasticity));
        Transform* t = MakeTransform();
        const glm::vec3 start{1.3f, 0.7f, 1.1f};
        t->SetLocalScale(start);
        Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 1.2f, c.vibrato, c.elasticity)
            .SetEase(Ease::Linear);
        float highest = start.x;
        float lowest = start.x;
        // The scale is sampled once per frame for 72 frames, so the true peak may fall between two
        // samples; the tolerance on the highest value allows for that. One axis is enough, as the
        // punch is the same on all three.
        for (int frame = 0; frame < Frames(1.2); ++frame) {
            Step();
            highest = std::max(highest, t->GetLocalScale().x);
            lowest = std::min(lowest, t->GetLocalScale().x);
        }
        EXPECT_NEAR(highest, start.x + 0.2f, 2e-3f) << "the first swing reaches start + punch";
        // The margin keeps a rounding error just under the start from counting as a dip.
        EXPECT_EQ(lowest < start.x - 1e-3f, c.dipsBelowStart);
        EXPECT_EQ(t->GetLocalScale(), start);
    }
}

TEST_F(TransformTweenTest, PunchAfterAKilledPunchReturnsToTheScaleItInterrupted) {
    // The button pulse: kill the target's tweens, punch again from wherever the last one was.
    Transform* t = MakeTransform();
    Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.15f, 1, 1).SetEase(Ease::Linear);
    Step(2);
    const glm::vec3 interrupted = t->GetLocalScale();
    // If the kill happened to catch the scale at 1, the final check could not tell the interrupted
    // scale from the original one.
    ASSERT_NE(interrupted, glm::vec3(1.0f));
    Tweens::Kill(t);
    Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.15f, 1, 1).SetEase(Ease::Linear);
    Step(Frames(0.15));
    EXPECT_EQ(t->GetLocalScale(), interrupted);
}

TEST_F(TransformTweenTest, JumpHopsAboveTheLineAndLandsOnTheEnd) {
    struct Case {
        int jumps;
        float heightAtHalf;  // above the straight line from start to end
    };
    // The height over the line is a parabola per hop, 4 * height * p * (1 - p). At half time one
    // jump is at its peak, 3; two jumps touch the line between hops, 0; three are midway through
    // the second hop, 3 * 4 * 0.5 * 0.5 = 3.
    const Case cases[] = {{1, 3.0f}, {2, 0.0f}, {3, 3.0f * 4.0f * 0.5f * 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jumps) + " jumps");
        Transform* dog = MakeTransform("dog");
        dog->SetPosition({0, 0, 2});
        Tweens::Jump(dog, {0, -3, -4}, 3.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        Step(Frames(0.5));
        // The straight line from (0, 0, 2) to (0, -3, -4) is at (0, -1.5, -1) halfway, and the hop
        // is added to its y.
        ExpectNear(dog->GetPosition(), glm::vec3(0, -1.5f + c.heightAtHalf, -1));
        Step(Frames(0.5));
        EXPECT_EQ(dog->GetPosition(), glm::vec3(0, -3, -4));
    }
}

}  // namespace
}  // namespace tweentest
