// Scene-view drawing: nothing happens without a sink, an installed sink sees each shape in the
// colour current when it was drawn, and a capture puts back what it found.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Gizmos.h"

namespace rendertest {
namespace {

using engine::GizmoCapture;
using engine::GizmoDraw;
using engine::Gizmos;

TEST(GizmosTest, WithoutASinkDrawingDoesNothing) {
    const std::shared_ptr<engine::GizmoSink> previous = Gizmos::SetSink(nullptr);
    Gizmos::DrawSphere(glm::vec3(1.0f), 2.0f);
    Gizmos::SetSink(previous);
}

TEST(GizmosTest, ShapesCarryTheColourCurrentWhenDrawn) {
    GizmoCapture capture;
    Gizmos::SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    Gizmos::DrawSphere(glm::vec3(1.0f, 2.0f, 3.0f), 0.5f);
    Gizmos::SetColor(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    Gizmos::DrawSphere(glm::vec3(0.0f), 2.0f);

    ASSERT_EQ(capture.Draws().size(), 2u);
    const GizmoDraw& first = capture.Draws()[0];
    EXPECT_EQ(first.shape, engine::GizmoShape::Sphere);
    EXPECT_EQ(first.center, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(first.radius, 0.5f);
    EXPECT_EQ(first.colour, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(capture.Draws()[1].colour, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST(GizmosTest, ACaptureRestoresTheSinkAndColourItFound) {
    GizmoCapture outer;
    Gizmos::SetColor(glm::vec4(0.25f));
    {
        GizmoCapture inner;
        Gizmos::SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        Gizmos::DrawSphere(glm::vec3(0.0f), 1.0f);
        EXPECT_EQ(inner.Draws().size(), 1u);
    }
    EXPECT_EQ(Gizmos::GetColor(), glm::vec4(0.25f));
    Gizmos::DrawSphere(glm::vec3(0.0f), 1.0f);
    ASSERT_EQ(outer.Draws().size(), 1u);
    EXPECT_EQ(outer.Draws()[0].colour, glm::vec4(0.25f));
}

// A sink that takes itself out on its first shape, as a closing scene view might.
class SelfRemovingSink final : public engine::GizmoSink {
public:
    void Draw(const GizmoDraw&) override {
        ++draws;
        Gizmos::SetSink(nullptr);  // drops the last owner but this call
        ++draws;                   // still running on a live object
    }
    int draws = 0;
};

TEST(GizmosTest, ASinkMayUninstallItselfWhileDrawing) {
    GizmoCapture keepsTheOldSinkAside;
    auto sink = std::make_shared<SelfRemovingSink>();
    const std::weak_ptr<SelfRemovingSink> watch = sink;
    Gizmos::SetSink(std::move(sink));
    Gizmos::DrawSphere(glm::vec3(0.0f), 1.0f);
    EXPECT_TRUE(watch.expired());
    Gizmos::DrawSphere(glm::vec3(0.0f), 1.0f);  // no sink now
    EXPECT_TRUE(keepsTheOldSinkAside.Draws().empty());
}

}  // namespace
}  // namespace rendertest
