// FrameworkUtility's rect-transform helpers: the pivot change that keeps the rectangle in place,
// the edge setters that move one edge only, and the sprite setter.

#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/FrameworkUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace utiltest {
namespace {

// Expects two rectangles to match to a thousandth of a canvas unit.
void ExpectRect(const engine::UiRect& actual, glm::vec2 min, glm::vec2 max) {
    // EXPECT rather than ASSERT lets one failure report all the edges that are off.
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

// A 400 x 200 panel at the centre of the screen-space canvas (canvas units are pixels here).
class LayoutTest : public uitest::UiTest {
protected:
    // The panel's centre is at (540, 960) on screen. Half its size either way gives x 540 - 200 =
    // 340 to 740 and y 960 - 100 = 860 to 1060, the two constants below.
    LayoutTest() { panel = Widget("Panel", {0.0f, 0.0f}, {400.0f, 200.0f}); }

    // Makes a child of the panel from its layout values. The anchored position is set last and to
    // zero, so the rectangle's place follows from the anchors, pivot and size alone.
    engine::RectTransform& Rect(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                glm::vec2 sizeDelta, glm::vec2 pivot = glm::vec2(0.5f)) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(panel->GetTransform(), false);
        engine::RectTransform& rect = engine::RectTransform::Of(*go);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition({0.0f, 0.0f});
        return rect;
    }

    // The panel spans x 340..740 and y 860..1060 on screen.
    static constexpr glm::vec2 kPanelMin{340.0f, 860.0f};
    static constexpr glm::vec2 kPanelMax{740.0f, 1060.0f};
    engine::GameObject* panel = nullptr;
};

TEST_F(LayoutTest, SetPivotMovesTheLocalPositionSoTheRectangleStays) {
    // The expected move is (to - from) times the size. From the centre to the lower left of 100 x
    // 50 that is (0 - 0.5) * 100 = -50 and (0 - 0.5) * 50 = -25.
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, sizeDelta;  // all give a 100 x 50 rectangle
        glm::vec2 from, to;
        glm::vec2 move;
    };
    // With stretched anchors the size delta is added to the span between them: 400 - 300 = 100 and
    // 200 - 150 = 50. The last case therefore has the same rectangle as the first, and the same
    // move.
    const Case cases[] = {
        {"centre to lower left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0.5f, 0.5f},
         {0, 0},
         {-50, -25}},
        {"centre to right middle",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0.5f, 0.5f},
         {1, 0.5f},
         {50, 0}},
        {"lower left to upper right", {0, 0}, {0, 0}, {100, 50}, {0, 0}, {1, 1}, {100, 50}},
        {"stretched, centre to lower left",
         {0, 0},
         {1, 1},
         {-300, -150},
         {0.5f, 0.5f},
         {0, 0},
         {-50, -25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& rect = Rect(c.name, c.anchorMin, c.anchorMax, c.sizeDelta, c.from);
        // Both readings must be taken before the call, as they are the only record of the old
        // state.
        const engine::UiRect before = rect.GetScreenRect();
        const glm::vec3 local = rect.GetTransform()->GetLocalPosition();

        FrameworkUtility::SetPivot(&rect, c.to);

        EXPECT_EQ(rect.GetPivot(), c.to);
        const glm::vec3 moved = rect.GetTransform()->GetLocalPosition() - local;
        EXPECT_NEAR(moved.x, c.move.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.move.y, 1e-3f);
        EXPECT_EQ(moved.z, 0.0f);
        ExpectRect(rect.GetScreenRect(), before.min, before.max);
        // The second comparison comes after a step, so a rectangle that held only until the next
        // update would fail.
        Step();
        ExpectRect(rect.GetScreenRect(), before.min, before.max);
    }
    FrameworkUtility::SetPivot(nullptr, {0, 0});  // absent: nothing
}

TEST_F(LayoutTest, EachEdgeSetterMovesItsEdgeOnly) {
    // Whatever the pivot, an edge counts from its anchor, inwards positive.
    for (glm::vec2 pivot : {glm::vec2(0.5f), glm::vec2(0.2f, 0.7f), glm::vec2(1.0f, 0.0f)}) {
        SCOPED_TRACE(::testing::PrintToString(pivot.x) + "," + ::testing::PrintToString(pivot.y));
        engine::RectTransform& rect = Rect("Fill", {0, 0}, {1, 1}, {0, 0}, pivot);
        // A zero size delta between full anchors fills the panel whatever the pivot. This is the
        // baseline that the edge checks below add to.
        ExpectRect(rect.GetScreenRect(), kPanelMin, kPanelMax);

        // The edges are set one after another on the same rectangle, and each check covers all
        // four sides. A setter that disturbed an edge set earlier would fail at once.
        FrameworkUtility::SetLeft(&rect, 10);
        ExpectRect(rect.GetScreenRect(), kPanelMin + glm::vec2(10, 0), kPanelMax);
        // The first argument may be null; the second is the rectangle that gets changed.
        FrameworkUtility::SetRight(nullptr, &rect, 20);
        ExpectRect(rect.GetScreenRect(), kPanelMin + glm::vec2(10, 0),
                   kPanelMax - glm::vec2(20, 0));
        // Screen y grows upwards, so the top inset lowers max.y and the bottom inset raises min.y.
        FrameworkUtility::SetTop(&rect, 30);
        ExpectRect(rect.GetScreenRect(), kPanelMin + glm::vec2(10, 0),
                   kPanelMax - glm::vec2(20, 30));
        FrameworkUtility::SetBottom(&rect, 40);
        ExpectRect(rect.GetScreenRect(), kPanelMin + glm::vec2(10, 40),
                   kPanelMax - glm::vec2(20, 30));

        // Offsets are signed along the axes while the setters count inwards. Left 10 and bottom 40
        // are stored as they are, right 20 and top 30 as negatives. The size is 400 - 10 - 20 =
        // 370 by 200 - 40 - 30 = 130.
        EXPECT_EQ(rect.GetOffsetMin(), glm::vec2(10, 40));
        EXPECT_EQ(rect.GetOffsetMax(), glm::vec2(-20, -30));
        EXPECT_EQ(rect.GetSize(), glm::vec2(370, 130));
        // Negative values push the edge outside the anchors.
        FrameworkUtility::SetLeft(&rect, -5);
        // The left edge goes to 340 - 5 = 335, and the other three keep the insets set above.
        ExpectRect(rect.GetScreenRect(), kPanelMin + glm::vec2(-5, 40),
                   kPanelMax - glm::vec2(20, 30));
        // Removes this rectangle so that the next pivot starts with a fresh one under the panel.
        engine::Object::DestroyImmediate(rect.GetGameObject());
    }
}

TEST_F(LayoutTest, EdgesOfAPointAnchoredRectangleCountFromTheAnchor) {
    // 100 x 50 around the panel's centre (540, 960).
    engine::RectTransform& rect = Rect("Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    FrameworkUtility::SetLeft(&rect, -30);
    // Both anchors are at x 540, so a left inset of -30 puts the edge at 540 - 30 = 510. It was at
    // 490, and the right edge stays at 590, which leaves a width of 80.
    ExpectRect(rect.GetScreenRect(), {510, 935}, {590, 985});
    // The top inset is taken off the anchor's y: 960 - (-40) = 1000.
    FrameworkUtility::SetTop(&rect, -40);
    ExpectRect(rect.GetScreenRect(), {510, 935}, {590, 1000});

    // A child keeps its own layout against the changed rectangle.
    engine::GameObject* child = engine::GameObject::Create("Dot");
    child->GetTransform()->SetParent(rect.GetTransform(), false);
    engine::RectTransform& dot = engine::RectTransform::Of(*child);
    // Anchored to the parent's lower left corner, so the dot moves when that corner does.
    dot.SetAnchors({0, 0}, {0, 0});
    dot.SetSizeDelta({2, 2});
    dot.SetAnchoredPosition({0, 0});
    // The bottom edge goes to 960 - 5 = 955, which puts the corner at (510, 955). The 2 x 2 dot
    // around it spans 509..511 and 954..956. It is read without a step in between, so the child
    // must follow at once.
    FrameworkUtility::SetBottom(&rect, -5);
    ExpectRect(dot.GetScreenRect(), {509, 954}, {511, 956});
}

TEST_F(LayoutTest, EdgeSettersNeedARectTransform) {
    // A missing rectangle is an error for the edge setters, whereas SetPivot does nothing with
    // one.
    EXPECT_THROW(FrameworkUtility::SetLeft(nullptr, 1), engine::ArgumentError);
    // The second null is the one that matters: the edge test passes null first and a real
    // rectangle second, and that works.
    EXPECT_THROW(FrameworkUtility::SetRight(nullptr, nullptr, 1), engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::SetTop(nullptr, 1), engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::SetBottom(nullptr, 1), engine::ArgumentError);

    engine::RectTransform& rect = Rect("Fill", {0, 0}, {1, 1}, {0, 0});
    // The offset setters refuse values that are not finite. The rectangle check afterwards shows
    // that neither refused call left anything behind.
    EXPECT_THROW(rect.SetOffsetMin({std::nanf(""), 0}), engine::ArgumentError);
    EXPECT_THROW(rect.SetOffsetMax({0, std::numeric_limits<float>::infinity()}),
                 engine::ArgumentError);
    ExpectRect(rect.GetScreenRect(), kPanelMin, kPanelMax);
}

TEST_F(LayoutTest, SetSpriteNeedsAnImageAndASprite) {
    // Relies on Widget() having put an Image on the panel; the pointer is used without a check.
    auto* image = panel->GetComponent<engine::Image>();
    FrameworkUtility::SetSprite(image, "icon_gold");
    EXPECT_EQ(image->sprite, "icon_gold");
    FrameworkUtility::SetSprite(image, "");
    EXPECT_EQ(image->sprite, "icon_gold") << "no sprite: unchanged";
    // With a null image the call has no result to look at; the test passes as long as nothing is
    // thrown.
    FrameworkUtility::SetSprite(nullptr, "icon_gold");
}

}  // namespace
}  // namespace utiltest
