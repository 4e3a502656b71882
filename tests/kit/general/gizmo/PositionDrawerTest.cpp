// The respawn points' scene-view markers: one sphere per point in the given colour with its alpha
// replaced (and clamped), transforms drawn at their world positions, missing ones at the origin.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"
#include "kit/general/gizmo/PositionDrawer.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::Gizmo::PositionDrawer;

using PositionDrawerTest = enginetest::RuntimeTest;

// The alpha of 0.2 differs from the alphas expected in the tests below, so a drawer that passed
// the colour through unchanged would be caught.
const glm::vec4 kGreen(0.0f, 1.0f, 0.0f, 0.2f);

// Leaves out alpha and radius to pin the defaults: alpha becomes 0.75 and the radius is
// DefaultRadius, while red, green and blue stay as given.
TEST_F(PositionDrawerTest, ASphereAtEveryPositionInTheColourWithItsAlphaReplaced) {
    engine::GizmoCapture capture;
    const std::vector<glm::vec3> points{{1, 2, 3}, {-4, 0, 5}};
    PositionDrawer::DrawPositions(points, kGreen);

    // An ASSERT, because the loop indexes the captured draws and must not run when there are fewer
    // than two. The draws are expected in the order of the points.
    ASSERT_EQ(capture.Draws().size(), 2u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(capture.Draws()[i].center, points[i]);
        EXPECT_EQ(capture.Draws()[i].radius, PositionDrawer::DefaultRadius);
        EXPECT_EQ(capture.Draws()[i].colour, glm::vec4(0.0f, 1.0f, 0.0f, 0.75f));
    }
}

TEST_F(PositionDrawerTest, AlphaIsClampedToZeroToOne) {
    struct Case {
        float alpha;
        float drawn;
    };
    // One alpha inside the range and one beyond each end: 0.3 stays, 1.5 becomes 1 and -0.2
    // becomes 0.
    for (const Case c : {Case{0.3f, 0.3f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}}) {
        // A new capture for each case keeps the count at one and the result at index 0.
        engine::GizmoCapture capture;
        const std::vector<glm::vec3> point{{0, 0, 0}};
        PositionDrawer::DrawPositions(point, kGreen, c.alpha, 2.0f);
        ASSERT_EQ(capture.Draws().size(), 1u);
        EXPECT_EQ(capture.Draws()[0].colour.a, c.drawn) << c.alpha;
        EXPECT_EQ(capture.Draws()[0].radius, 2.0f);
    }
}

// The current gizmo colour is shared state, so a call with nothing to draw must leave it as it
// was. Both overloads are tried, through typed empty vectors.
TEST_F(PositionDrawerTest, AnEmptyListDrawsNothingAndKeepsTheColour) {
    engine::GizmoCapture capture;
    engine::Gizmos::SetColor(glm::vec4(0.5f));
    PositionDrawer::DrawPositions(std::vector<glm::vec3>{}, kGreen);
    PositionDrawer::DrawPositions(std::vector<engine::Transform*>{}, kGreen);
    EXPECT_TRUE(capture.Draws().empty());
    EXPECT_EQ(engine::Gizmos::GetColor(), glm::vec4(0.5f));
}

TEST_F(PositionDrawerTest, TransformsAtTheirWorldPositionsAndMissingOnesAtTheOrigin) {
    engine::GameObject* parent = engine::GameObject::Create("Spawns");
    parent->GetTransform()->SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    engine::GameObject* child = engine::GameObject::Create("Point");
    child->GetTransform()->SetParent(parent->GetTransform());
    // Set after the parenting, so the value is relative to the parent: (10, 0, 0) plus (0, 1, 0)
    // gives the world position (10, 1, 0) expected below.
    child->GetTransform()->SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    // Away from the origin on purpose; otherwise drawing the destroyed transform at its old place
    // would look correct.
    gone->GetTransform()->SetPosition(glm::vec3(5.0f));
    engine::Transform* goneTransform = gone->GetTransform();
    engine::Object::DestroyImmediate(gone);  // still in memory until the frame ends

    engine::GizmoCapture capture;
    const std::vector<engine::Transform*> points{child->GetTransform(), nullptr, goneTransform};
    PositionDrawer::DrawPositions(points, kGreen);

    // Missing transforms still get a sphere, so three entries give three draws and a draw's index
    // matches its entry's.
    ASSERT_EQ(capture.Draws().size(), 3u);
    EXPECT_EQ(capture.Draws()[0].center, glm::vec3(10.0f, 1.0f, 0.0f));
    EXPECT_EQ(capture.Draws()[1].center, glm::vec3(0.0f));
    EXPECT_EQ(capture.Draws()[2].center, glm::vec3(0.0f));
}

}  // namespace
}  // namespace kittest
