// FrameworkUtility geometry helpers: launch velocities, tangents, angle wrapping, the camera
// tests, the tap on a plane, the rating draw and the debug square.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Plane.h"
#include "engine/render/Screen.h"
#include "framework/util/FrameworkUtility.h"
#include "tests/framework/util/UtilFixture.h"

namespace utiltest {
namespace {

using engine::GameObject;
using engine::Transform;

// Compares the length of the difference, so the tolerance bounds the whole error, not each axis.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class GeometryTest : public RuntimeTest {
protected:
    Transform* Place(const char* name, const glm::vec3& position) {
        Transform* t = GameObject::Create(name)->GetTransform();
        t->SetPosition(position);
        return t;
    }
};

TEST_F(GeometryTest, BallisticVelocityAimsAtTheAngleWithTheSpeedThatLandsOnTheTarget) {
    // Read from the engine, so the expected speeds follow whatever gravity is set.
    const float g = glm::length(engine::Physics::GetGravity());
    Transform* gun = Place("gun", {1, 0, 1});
    // Ten units from the gun along z at the same height.
    Transform* level = Place("level", {1, 0, 11});
    // Level with the start at distance r and 45 degrees: speed sqrt(r g), raised 45 degrees.
    const glm::vec3 v = FrameworkUtility::BallisticVelocity(gun, level, 45.0f);
    // With g at 9.81 this would be about 9.9.
    EXPECT_NEAR(glm::length(v), std::sqrt(10.0f * g), 1e-3f);
    ExpectNear(glm::normalize(v), glm::normalize(glm::vec3(0, 1, 1)), "45 degrees up, toward it");
    // The launch speed's flight lands on the target: range v^2 sin 2a / g.
    EXPECT_NEAR(glm::dot(v, v) / g, 10.0f, 1e-3f);

    // Height 2 over tan 45 = 1 turns the range of 10 into 12, while the direction stays at 45
    // degrees.
    Transform* raised = Place("raised", {1, 2, 11});
    ExpectNear(FrameworkUtility::BallisticVel(gun, raised, 45.0f),
               std::sqrt(12.0f * g) * glm::normalize(glm::vec3(0, 1, 1)),
               "a height difference adds h / tan a to the range", 1e-3f);
    // The offset is zero and has no direction to normalise, so the result is the zero vector and
    // not an error or NaN.
    ExpectNear(FrameworkUtility::CalcBallisticVelocityVector(gun, gun, 45.0f), {0, 0, 0},
               "no distance, no launch");

    struct Unreachable {
        const char* name;
        glm::vec3 target;
        float angle;
    };
    // None of these has a real launch speed. At 20 below, the range term is 10 - 20 = -10, which
    // has no square root. At 0 degrees the tangent is 0 and cannot divide the height. At 135
    // degrees sin 2a is -1, so the squared speed would be negative.
    const Unreachable cases[] = {
        {"far below the launch line", {1, -20, 11}, 45.0f},
        {"flat launch", {1, 0, 11}, 0.0f},
        {"launch backwards over the top", {1, 0, 11}, 135.0f},
    };
    for (const Unreachable& c : cases) {
        Transform* target = Place(c.name, c.target);
        EXPECT_THROW(FrameworkUtility::BallisticVelocity(gun, target, c.angle),
                     engine::ArgumentError)
            << c.name;
    }
    // Caught by hand because the text of the error is checked, which EXPECT_THROW does not hand
    // over.
    try {
        FrameworkUtility::BallisticVelocity(gun, level, 135.0f);
        ADD_FAILURE() << "135 degrees launches away from the target";
    } catch (const engine::ArgumentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("no launch at 135 degrees")) << "names the angle";
    }
    EXPECT_THROW(FrameworkUtility::BallisticVelocity(nullptr, level, 45.0f), engine::ArgumentError);
}

TEST_F(GeometryTest, AngleWrapAndUnwrapKeepTheirSigns) {
    struct Case {
        float angle;
        float wrapped;
        float unwrapped;
    };
    // Wrapping brings an angle into (-180, 180]: 181 gives -179, 540 gives 180. Unwrapping leaves
    // angles from 0 up as they are, even 540, and lifts negative ones into (0, 360]: -450 leaves
    // -90 after whole turns and gives 270, while -360 and -720 give 360, not 0.
    const Case cases[] = {
        {0, 0, 0},        {90, 90, 90},   {180, 180, 180},  {181, -179, 181},
        {270, -90, 270},  {360, 0, 360},  {540, 180, 540},  {-90, -90, 270},
        {-270, -270, 90}, {-360, 0, 360}, {-450, -90, 270}, {-720, 0, 360},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(FrameworkUtility::WrapAngle(c.angle), c.wrapped) << c.angle;
        EXPECT_FLOAT_EQ(FrameworkUtility::UnwrapAngle(c.angle), c.unwrapped) << c.angle;
    }
    // The angles pass through a rotation and are read back from it, hence the wider tolerance.
    const glm::vec3 wrapped = FrameworkUtility::WrapRotation(Transform::FromEuler({10, 270, -20}));
    ExpectNear(wrapped, {10, -90, -20}, "each angle in (-180, 180]", 1e-3f);
}

TEST_F(GeometryTest, TangentIsTheLongerOfTheTwoCrossProducts) {
    const glm::vec3 up(0, 1, 0), forward(0, 0, 1), right(1, 0, 0);
    // The cross product with up itself is zero here, so the one with forward has to win.
    EXPECT_EQ(FrameworkUtility::GetTangentVector(up), glm::cross(up, forward));
    EXPECT_EQ(FrameworkUtility::GetTangentVector(forward), glm::cross(forward, up));
    // Both products have length 1, so this row fixes which one is taken on a tie.
    EXPECT_EQ(FrameworkUtility::GetTangentVector(right), glm::cross(right, up))
        << "a tie: the up one";
    EXPECT_EQ(FrameworkUtility::GetTangentVector(2.0f * up), glm::vec3(2, 0, 0))
        << "not normalised";
}

TEST_F(GeometryTest, FrontIsPositiveZInTheObjectsOwnSpace) {
    Transform* hunter = Place("hunter", {5, 0, 0});
    // Both "ahead" and "behind" have world z 0, so a test on world z could not tell them apart;
    // only the hunter's own axis does. "beside" differs in world z alone and lands at 0 on that
    // axis.
    hunter->SetEulerAngles({0, 90, 0});  // facing +x
    EXPECT_TRUE(FrameworkUtility::IsInFrontOFObject(hunter, Place("ahead", {9, 3, 0})));
    EXPECT_FALSE(FrameworkUtility::IsInFrontOFObject(hunter, Place("behind", {1, 0, 0})));
    EXPECT_FALSE(FrameworkUtility::IsInFrontOFObject(hunter, Place("beside", {5, 0, 4})))
        << "level with it is not in front";
    // Keeps x and y and drops z.
    EXPECT_EQ(FrameworkUtility::position2D(Place("p", {1, 2, 3})), glm::vec2(1, 2));
}

class CameraGeometryTest : public GeometryTest {
protected:
    CameraGeometryTest() {
        // Square, with a 90 degree view: at depth d the view spans -d..d.
        engine::Screen::SetSize(1000, 1000);
        camera = GameObject::Create("eye")->AddComponent<engine::Camera>();
        camera->SetFieldOfView(90.0f);
        // The far plane at 100 is what puts the sphere at z 101 out of view below.
        camera->SetClipPlanes(0.5f, 100.0f);
    }
    // The square screen would otherwise carry over into later tests, as the size is static.
    ~CameraGeometryTest() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    engine::Camera* camera = nullptr;
};

TEST_F(CameraGeometryTest, VisibleIncludesTheViewportEdgesAndNeedsThePointInFront) {
    struct Case {
        const char* name;
        glm::vec3 position;
        bool visible;
    };
    // At depth 10, x = 10 is viewport 1.0, which still counts, and 10.01 is 1.0005, which does
    // not. For (1, 1, -10) the division by a negative depth gives a position inside the viewport,
    // so only the sign of the depth rules it out.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, true},
        {"on the right edge", {10, 0, 10}, true},
        {"on the bottom left corner", {-10, -10, 10}, true},
        {"just past the right edge", {10.01f, 0, 10}, false},
        {"behind", {0, 0, -10}, false},
        {"behind, mirrored into view", {1, 1, -10}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameworkUtility::IsVisible(camera, c.position), c.visible) << c.name;
    }
}

TEST_F(CameraGeometryTest, ObjectIsVisibleWhileItsBoxTouchesTheViewVolume) {
    auto* duck = GameObject::Create("duck")->AddComponent<engine::MeshRenderer>(
        engine::PrimitiveMesh::Sphere);
    struct Case {
        const char* name;
        glm::vec3 position;
        bool visible;
    };
    // The view widens with depth, so the far corner of the box on the side towards the view
    // decides. For half a side h, it is inside when 10.4 - h <= 10 + h, so from h = 0.2 on; at
    // 11.2 that would take h = 0.6.
    const Case cases[] = {
        {"in view", {0, 0, 10}, true},
        {"centre outside, edge inside", {10.4f, 0, 10}, true},
        {"wholly beside the view", {11.2f, 0, 10}, false},
        {"behind", {0, 0, -3}, false},
        {"beyond the far plane", {0, 0, 101}, false},
    };
    for (const Case& c : cases) {
        // One sphere is moved through all rows, so its box has to follow the transform.
        duck->GetTransform()->SetPosition(c.position);
        EXPECT_EQ(FrameworkUtility::IsObjectVisible(camera, duck), c.visible) << c.name;
    }
}

TEST_F(CameraGeometryTest, TapMeetsThePlaneAheadOrGivesZero) {
    camera->GetTransform()->SetPosition({0, 10, 0});
    camera->GetTransform()->SetEulerAngles({90, 0, 0});  // looking straight down
    engine::Input::Get().QueueMouseMove(750, 500);       // halfway to the right edge
    // The queued mouse move takes effect in a step, so the tap position is read only after it.
    Step();
    const engine::Plane ground(glm::vec3(0, 1, 0), glm::vec3(0, 0, 0));
    // The camera is 10 above the ground and sees 10 to each side, so halfway to the edge is x = 5.
    ExpectNear(FrameworkUtility::GetTapPosition(camera, ground), {5, 0, 0}, "on the ground");
    const engine::Plane ceiling(glm::vec3(0, 1, 0), glm::vec3(0, 20, 0));
    // Looking down from y = 10, the ray meets a plane at y = 20 only backwards. That counts as a
    // miss, which is reported as the zero vector.
    EXPECT_EQ(FrameworkUtility::GetTapPosition(camera, ceiling), glm::vec3(0.0f))
        << "the plane is behind the camera";

    camera->GetTransform()->SetEulerAngles({0, 0, 0});
    // The centre pixel gives a level ray, at right angles to the ground's normal, so there is no
    // meeting point to compute.
    engine::Input::Get().QueueMouseMove(500, 500);
    Step();
    EXPECT_EQ(FrameworkUtility::GetTapPosition(camera, ground), glm::vec3(0.0f))
        << "looking along the ground: the ray runs parallel to it";
}

TEST_F(GeometryTest, RatingDrawsFromTheGamesOneStream) {
    engine::Random::InitState(42);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        hits += FrameworkUtility::GetRating(0.3f) ? 1 : 0;
    }
    // The standard deviation over 10000 draws is about 0.0046, so 0.02 leaves more than four of
    // them, and the fixed seed makes the count repeatable.
    EXPECT_NEAR(hits / 10000.0, 0.3, 0.02);

    engine::Random::InitState(7);
    std::vector<bool> ratings;
    for (int i = 0; i < 50; ++i) {
        ratings.push_back(FrameworkUtility::GetRating(0.5f));
    }
    // Seeding again replays the stream. The match on all 50 draws shows that a rating uses exactly
    // one value and hits when it is at or below the chance; one extra draw anywhere would shift
    // the rest.
    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ratings[static_cast<std::size_t>(i)], engine::Random::Value() <= 0.5f)
            << "a seeded stream replays the ratings, draw " << i;
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(FrameworkUtility::GetRating(1.0f));
        // A negative chance is used because the comparison includes equality: a chance of 0 would
        // still hit on a draw of exactly 0.
        EXPECT_FALSE(FrameworkUtility::GetRating(-0.1f));
    }
}

TEST_F(GeometryTest, DrawPlaneLeavesAGreenSquareAcrossTheNormalAndARedNormalForAFrame) {
    struct Case {
        const char* name;
        glm::vec3 normal;
    };
    // The lengths are 2, 1 and the root of 3, so a square of fixed size would fail. The first
    // normal is parallel to forward, where a cross product with forward gives no direction.
    const Case cases[] = {
        {"facing forward, the special case", {0, 0, 2}},
        {"facing up", {0, 1, 0}},
        {"slanted", {1, 1, 1}},
    };
    const glm::vec3 centre(3, 4, 5);
    for (const Case& c : cases) {
        FrameworkUtility::DrawPlane(c.normal, centre);
        const auto& lines = engine::DebugLines::Get().GetLines();
        // Six green lines, two diagonals and four sides, then the red normal. An ASSERT, as the
        // checks below index up to 6.
        ASSERT_EQ(lines.size(), 7u) << c.name;
        const float m = glm::length(c.normal);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(lines[i].colour, glm::vec4(0, 1, 0, 1)) << c.name;
            // Each end has to be a corner: at the normal's length from the centre and in the plane
            // at right angles to the normal.
            for (const glm::vec3& corner : {lines[i].start, lines[i].end}) {
                EXPECT_NEAR(glm::distance(corner, centre), m, 1e-4f) << c.name;
                EXPECT_NEAR(glm::dot(corner - centre, c.normal), 0.0f, 1e-4f) << c.name;
            }
        }
        EXPECT_NEAR(glm::distance(lines[0].start, lines[0].end), 2 * m, 1e-4f) << "a diagonal";
        EXPECT_NEAR(glm::distance(lines[2].start, lines[2].end), std::sqrt(2.0f) * m, 1e-4f)
            << "a side";
        EXPECT_EQ(lines[6].colour, glm::vec4(1, 0, 0, 1));
        // The red line ends one full normal from the centre, not at unit length.
        ExpectNear(lines[6].end, centre + c.normal, c.name);
        Step();
        EXPECT_EQ(engine::DebugLines::Get().GetLines().size(), 6u)
            << "the red normal lasts a frame";
        // Also empties the list for the next row; leftover lines would break its count of seven.
        Run(100.0);
        EXPECT_TRUE(engine::DebugLines::Get().GetLines().empty()) << "the square lasts 100 s";
    }
}

}  // namespace
}  // namespace utiltest
