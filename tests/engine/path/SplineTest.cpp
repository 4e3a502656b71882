// Curve paths: the spline's shape and measure in world space, and the follower that walks it.

#include <cmath>
#include <limits>

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace pathtest {
namespace {

using engine::Spline;
using engine::SplineFollower;
using engine::Transform;

// Checks that a spline maps 0 to 1 onto its curve by arc length in world space, and that a
// follower advances along it at a set speed and reports its arrival. PathTest supplies the
// objects: one helper puts a spline on a new object, the other builds a follower whose end
// listener writes to the inherited journal. Follower tests run frames with Step, then compare the
// transform, the normalised position and the journal. Their expected distances count 60 frames as
// one second at normal time scale.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathTest : public enginetest::RuntimeTest {
protected:
    // The new object starts without offset, turn or scale, so the points double as world positions
    // until a test moves the object.
    Spline* MakeSpline(std::vector<glm::vec3> points, const std::string& name = "path") {
        auto* spline = engine::GameObject::Create(name)->AddComponent<Spline>();
        spline->SetPoints(std::move(points));
        return spline;
    }
    // A straight path along +z, 10 units long, with unevenly spaced points.
    Spline* MakeStraight() { return MakeSpline({{0, 0, 0}, {0, 0, 1}, {0, 0, 4}, {0, 0, 10}}); }
    // Each arrival adds one "end" entry, so the journal's size counts arrivals. The duck is not
    // placed by hand; it takes its position from the path once frames run.
    SplineFollower* MakeFollower(Spline* spline, float speed) {
        auto* follower = engine::GameObject::Create("duck")->AddComponent<SplineFollower>();
        follower->SetSpline(spline);
        follower->SetSpeed(speed);
        follower->AddEndListener([this] { journal.push_back("end"); });
        return follower;
    }
};

// --- The curve
// ------------------------------------------------------------------------------------

TEST_F(PathTest, CurvePassesThroughEveryControlPointInOrder) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {4, 2, 1}, {5, 0, 6}, {-2, 3, 9}, {0, 0, 12}};
    Spline* spline = MakeSpline(points);
    ExpectNear(spline->GetPosition(0.0f), points.front(), 1e-5f);
    ExpectNear(spline->GetPosition(1.0f), points.back(), 1e-5f);
    // Walk the curve finely; each point must be met, and met after the one before it.
    float lastHit = -1.0f;
    // Finds the closest of 4001 samples to each point. Straight lines between the points total
    // about 23 units, so neighbouring samples lie roughly 0.006 apart, and a curve that really
    // meets a point has a sample well within the 0.02 allowed.
    for (const glm::vec3& point : points) {
        float best = std::numeric_limits<float>::max();
        float bestT = 0.0f;
        for (int i = 0; i <= 4000; ++i) {
            const float t = static_cast<float>(i) / 4000.0f;
            const float d = glm::length(spline->GetPosition(t) - point);
            if (d < best) {
                best = d;
                bestT = t;
            }
        }
        EXPECT_LT(best, 0.02f);
        // The comparison is strict, so lastHit has to start below zero: the first point is met at
        // t = 0 and would fail against a start value of 0.
        EXPECT_GT(bestT, lastHit);
        lastHit = bestT;
    }
}

TEST_F(PathTest, PositionIsNormalisedByArcLengthNotBySegment) {
    Spline* spline = MakeStraight();
    EXPECT_NEAR(spline->GetLength(), 10.0f, 1e-3f);
    // The uneven spacing is what gives this loop its force. Counted by segment, t = 0.5 would land
    // inside the middle one, around z = 2.5, while by arc length it must give z = 5.
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        ExpectNear(spline->GetPosition(t), {0, 0, 10.0f * t}, 0.02f);
        ExpectNear(spline->GetTangent(t), {0, 0, 1});
    }
    // Values outside 0 to 1 are clamped to the nearer end; the line is not extended.
    ExpectNear(spline->GetPosition(-1.0f), {0, 0, 0});
    ExpectNear(spline->GetPosition(2.0f), {0, 0, 10});
}

TEST_F(PathTest, LengthPositionAndTangentAreInWorldSpaceAndFollowTheObject) {
    Spline* spline = MakeStraight();
    EXPECT_NEAR(spline->GetLength(), 10.0f, 1e-3f);
    // Moved after it was first measured: the measure must not be stale.
    Transform* t = spline->GetTransform();
    // The far point (0, 0, 10) doubles to (0, 0, 20), the yaw of 90 degrees turns it to (20, 0,
    // 0), and the offset brings it to (25, 1, 0). The tangent turns too but stays at unit length
    // despite the scale.
    t->SetPosition({5, 1, 0});
    t->SetEulerAngles({0, 90, 0});
    t->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(spline->GetLength(), 20.0f, 1e-3f);
    ExpectNear(spline->GetPosition(1.0f), {25, 1, 0});
    ExpectNear(spline->GetTangent(0.5f), {1, 0, 0});
}

TEST_F(PathTest, CopyOfASplineMeasuresItsOwnObject) {
    // The flight-path copy placed at the duck's spawn point.
    Spline* original = MakeSpline({{0, 0, 0}, {0, 0, 10}}, "path");
    // Measured before copying, so a copy that carried over the first object's measure would answer
    // 10 below instead of 30.
    EXPECT_NEAR(original->GetLength(), 10.0f, 1e-3f);
    auto* copy =
        engine::Instantiate(*original->GetGameObject(), glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0));
    auto* spline = copy->GetComponent<Spline>();
    ASSERT_NE(spline, nullptr);
    // Stretching z alone makes the copy 10 * 3 = 30 long and ends it at (3, 0, 30). The original
    // is measured again afterwards to show that the two share nothing.
    copy->GetTransform()->SetLocalScale({1, 1, 3});
    EXPECT_NEAR(spline->GetLength(), 30.0f, 1e-3f);
    ExpectNear(spline->GetPosition(1.0f), {3, 0, 30});
    EXPECT_NEAR(original->GetLength(), 10.0f, 1e-3f);
}

TEST_F(PathTest, DegenerateSplinesStayUsable) {
    // With no points, the length is exactly zero and any position query falls back to the object's
    // own place.
    Spline* none = MakeSpline({}, "none");
    none->GetTransform()->SetPosition({1, 2, 3});
    EXPECT_EQ(none->GetLength(), 0.0f);
    ExpectNear(none->GetPosition(0.5f), {1, 2, 3});
    Spline* one = MakeSpline({{1, 0, 0}}, "one");
    ExpectNear(one->GetPosition(0.7f), {1, 0, 0});
    // The doubled first point makes a segment of zero length. It must add nothing to the measure,
    // and the direction must still come out as a unit vector.
    Spline* repeated = MakeSpline({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}}, "repeated");
    EXPECT_NEAR(repeated->GetLength(), 5.0f, 1e-3f);
    ExpectNear(repeated->GetPosition(1.0f), {0, 0, 5});
    ExpectNear(repeated->GetTangent(0.5f), {0, 0, 1});

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(one->SetPoints({{0, 0, 0}, {nan, 0, 0}}), engine::ArgumentError);
    ExpectNear(one->GetPosition(0.0f), {1, 0, 0});  // a refused set keeps the old points
}

// --- The follower
// ---------------------------------------------------------------------------------

TEST_F(PathTest, FollowerReachesTheEndAfterLengthOverSpeedAndReportsItOnce) {
    Spline* spline = MakeStraight();
    SplineFollower* follower = MakeFollower(spline, 5.0f);  // 10 units at 5 per second: 2 s
    Transform* duck = follower->GetTransform();
    Step(60);
    ExpectNear(duck->GetPosition(), {0, 0, 5}, 0.05f);
    ExpectNear(duck->Forward(), {0, 0, 1});  // it faces along the path
    // At 5 / 60 of a unit per frame, frame 119 leaves the duck near z = 9.92, so nothing may be
    // reported yet; frame 120 covers the last step.
    Step(59);
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_THAT(journal, ::testing::ElementsAre("end"));
    ExpectNear(duck->GetPosition(), {0, 0, 10});
    Step(30);
    EXPECT_EQ(journal.size(), 1u) << "the end is reported once, and the follower waits there";

    // Half the path is 5 units, or 60 frames; the extra frame absorbs rounding.
    follower->SetPosition(0.5f);
    Step(61);
    EXPECT_EQ(journal.size(), 2u) << "sent back, it runs and arrives again";
}

TEST_F(PathTest, StopHoldsTheFollowerUntilItIsEnabledAgain) {
    Spline* spline = MakeStraight();
    SplineFollower* follower = MakeFollower(spline, 5.0f);
    Transform* duck = follower->GetTransform();
    Step(30);
    follower->Stop();
    const glm::vec3 held = duck->GetPosition();
    follower->SetSpeed(8.0f);
    follower->SetSpline(spline);
    Step(30);
    EXPECT_EQ(duck->GetPosition(), held) << "neither the speed nor the spline starts it again";
    EXPECT_TRUE(follower->IsStopped());

    // Switching the component off and on clears the stop without rewinding. The speed set
    // meanwhile now applies: 30 frames at 8 per second add 4 units to the held position.
    follower->SetEnabled(false);
    follower->SetEnabled(true);
    EXPECT_FALSE(follower->IsStopped());
    Step(30);
    ExpectNear(duck->GetPosition(), held + glm::vec3(0, 0, 4), 0.05f);
}

TEST_F(PathTest, ChangingSpeedContinuesFromWhereTheFollowerIs) {
    // The slow effect halves the flight speed mid-path; the duck must not jump back to the start.
    Spline* spline = MakeStraight();
    SplineFollower* follower = MakeFollower(spline, 4.0f);
    Step(60);
    EXPECT_NEAR(follower->GetPosition(), 0.4f, 0.01f);
    // The second leg adds 2 units, taking 0.4 to 0.6. Working the position out again as total time
    // times the new speed would leave it at 0.4.
    follower->SetSpeed(2.0f);
    Step(60);
    EXPECT_NEAR(follower->GetPosition(), 0.6f, 0.01f);
}

TEST_F(PathTest, FollowerRunsInScaledTime) {
    Spline* spline = MakeStraight();
    SplineFollower* follower = MakeFollower(spline, 5.0f);
    engine::Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(follower->GetPosition(), 0.0f);
    // At double speed, 60 frames amount to two scaled seconds, just enough for 10 units at 5 per
    // second.
    engine::Time::SetTimeScale(2.0f);
    Step(60);
    EXPECT_THAT(journal, ::testing::ElementsAre("end"));
}

TEST_F(PathTest, FollowerWithoutAPathStandsStill) {
    Spline* spline = MakeStraight();
    SplineFollower* follower = MakeFollower(spline, 5.0f);
    follower->rotateAlongPath = false;
    Transform* duck = follower->GetTransform();
    duck->SetEulerAngles({0, 45, 0});
    const glm::quat facing = duck->GetRotation();
    Step(30);
    EXPECT_EQ(duck->GetRotation(), facing) << "without rotateAlongPath the heading is left alone";

    // The flight copy is destroyed while the duck is on it.
    engine::Object::Destroy(spline->GetGameObject());
    // One frame passes before the position is sampled, so the loss of the path has been dealt
    // with; after that the duck must not move at all. Losing the path does not count as arriving,
    // so the journal stays empty.
    Step();
    const glm::vec3 where = duck->GetPosition();
    Step(30);
    EXPECT_EQ(duck->GetPosition(), where);
    EXPECT_EQ(follower->GetSpline(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PathTest, EndListenersAreGuardedAndArgumentsChecked) {
    Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 1}});
    auto* follower = engine::GameObject::Create("duck")->AddComponent<SplineFollower>();
    follower->SetSpline(spline);
    follower->SetSpeed(60.0f);
    // The throwing listener is added first, because the test needs to see that the one after it
    // still runs. At 60 units per second a single frame covers the whole path of length 1.
    follower->AddEndListener([] { throw std::runtime_error("listener broke"); });
    follower->AddEndListener([this] { journal.push_back("second"); });
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener broke"));
    EXPECT_THAT(journal, ::testing::ElementsAre("second"));

    // Speeds must be finite and not negative, and positions must lie within 0 to 1. A refused
    // speed leaves the old value of 60 in force.
    EXPECT_THROW(follower->SetSpeed(-1.0f), engine::ArgumentError);
    EXPECT_THROW(follower->SetSpeed(std::numeric_limits<float>::infinity()), engine::ArgumentError);
    EXPECT_THROW(follower->SetPosition(1.5f), engine::ArgumentError);
    EXPECT_THROW(follower->SetPosition(std::nanf("")), engine::ArgumentError);
    EXPECT_THROW(follower->AddEndListener(nullptr), engine::ArgumentError);
    EXPECT_EQ(follower->GetSpeed(), 60.0f);
}

}  // namespace
}  // namespace pathtest
