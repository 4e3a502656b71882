// Layout rules of the UI: rectangles against their parents, transforms that follow them, canvases
// fitted to the screen, canvas groups combining down a tree, and world-space canvases.

#include <optional>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRaycast.h"

namespace uitest {
namespace {

using engine::RectTransform;
using engine::UiRect;

// Builds small widget trees and compares the rectangles that come out with ones worked out by
// hand. The tests set layout values through RectTransform and read GetScreenRect, often with no
// step in between, so a layout change has to show at once; a new screen size is read after a Step.
// Several tests also ask the event system for a hit at the same spot, because layout and pointer
// handling must agree on where a widget is. ExpectRect leaves a thousandth of a unit for rounding,
// and y grows upwards throughout.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

// Puts the screen back after a test that changes it.
struct ScreenSizeScope {
    ScreenSizeScope(int w, int h) { engine::Screen::SetSize(w, h); }
    // Runs on every way out of the test, an exception included, so the next test in the process
    // starts from the default size that the fixture's positions rely on.
    ~ScreenSizeScope() {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
};

// The layout values are in canvas units and `screen` is the expected result, lower left corner
// first. sizeDelta is added to the span between the anchors, so it is the plain size only where
// the two anchors coincide.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    UiRect screen;
};
// Names the case in test names and failure messages.
void PrintTo(const RectCase& c, std::ostream* out) {
    *out << c.name;
}

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<RectCase> {};

// The parent is a 400 x 200 panel in the middle of the screen: x 340..740, y 860..1060.
TEST_P(RectLayoutTest, ScreenRectFollowsAnchorsPivotAndSize) {
    const RectCase& c = GetParam();
    engine::GameObject* panel = Widget("panel", {0, 0}, {400, 200});
    // Child starts out stretched over the panel with zero offsets; the setters below replace those
    // values with the ones of the case.
    engine::GameObject* child = Child("child", panel);
    RectTransform& rect = RectTransform::Of(*child);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchored);
    ExpectRect(rect.GetScreenRect(), c.screen);
}

// UpperLeft: the anchor is the panel corner (340, 1060), the offset (10, -10) puts the pivot at
// (350, 1050), and a pivot of (0, 1) makes the 50 x 30 run right and down, to x 400 and y 1020.
// Inset: the span of 400 x 200 plus (-20, -20) leaves 380 x 180, which the centred pivot shares
// out as 10 on each side. BottomBarPivotLow: the low pivot sits 5 above the edge at 860, so the
// bar covers y 865 to 905.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        RectCase{"Centred",
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {100, 50},
                 {0, 0},
                 {{490, 935}, {590, 985}}},
        RectCase{"Offset",
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {100, 50},
                 {30, -20},
                 {{520, 915}, {620, 965}}},
        RectCase{
            "Stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{340, 860}, {740, 1060}}},
        RectCase{
            "Inset", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {{350, 870}, {730, 1050}}},
        RectCase{
            "UpperLeft", {0, 1}, {0, 1}, {0, 1}, {50, 30}, {10, -10}, {{350, 1020}, {400, 1050}}},
        RectCase{
            "RightHalf", {.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{540, 860}, {740, 1060}}},
        RectCase{"BottomBarPivotLow",
                 {0, 0},
                 {1, 0},
                 {.5f, 0},
                 {0, 40},
                 {0, 5},
                 {{340, 865}, {740, 905}}}),
    ::testing::PrintToStringParamName());

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, TransformAndAnchoredPositionAreOnePlace) {
    engine::GameObject* w = Widget("w", {0, 0}, {100, 100});
    RectTransform& rect = RectTransform::Of(*w);

    // The anchor is the canvas centre (540, 960), so this offset gives the position (570, 1000).
    rect.SetAnchoredPosition({30, 40});
    EXPECT_EQ(w->GetTransform()->GetPosition(), glm::vec3(570, 1000, 0))
        << "under a screen-space canvas world units are screen pixels";

    // Code that moves the transform (a toast rising to a world height) moves the rectangle too.
    w->GetTransform()->SetPosition({600, 900, 0});
    // The offset is worked back from the anchor: (600, 900) less (540, 960). The 100 x 100
    // rectangle then reaches 50 to each side of the new place.
    EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(60, -60));
    ExpectRect(rect.GetScreenRect(), {{550, 850}, {650, 950}});
}

TEST_F(LayoutTest, ResizingAParentKeepsTheAnchoredPositionsBelow) {
    engine::GameObject* panel = Widget("panel", {0, 0}, {400, 200});
    engine::GameObject* corner = Child("corner", panel);
    RectTransform& cornerRect = RectTransform::Of(*corner);
    cornerRect.SetAnchors({0, 1}, {0, 1});
    cornerRect.SetPivot({0, 1});
    cornerRect.SetSizeDelta({50, 30});
    cornerRect.SetAnchoredPosition({10, -10});
    engine::GameObject* fill = Child("fill", corner);
    RectTransform& fillRect = RectTransform::Of(*fill);
    fillRect.SetAnchors({0, 0}, {1, 1});
    fillRect.SetSizeDelta({0, 0});

    RectTransform::Of(*panel).SetSizeDelta({600, 300});  // now x 240..840, y 810..1110

    EXPECT_EQ(cornerRect.GetAnchoredPosition(), glm::vec2(10, -10));
    // The panel's upper left corner is now (240, 1110); the unchanged offset leads to (250, 1100),
    // and the 50 x 30 run right and down from there. `fill` has to arrive at the same rectangle
    // although only its grandparent was changed.
    ExpectRect(cornerRect.GetScreenRect(), {{250, 1070}, {300, 1100}});
    ExpectRect(fillRect.GetScreenRect(), {{250, 1070}, {300, 1100}});

    // A pivot change keeps the anchored position too, so the rectangle moves around it.
    cornerRect.SetPivot({0.5f, 0.5f});
    // The pivot point stays at (250, 1100), but it is now the middle of the rectangle, which
    // reaches 25 to each side and 15 up and down.
    ExpectRect(cornerRect.GetScreenRect(), {{225, 1085}, {275, 1115}});
    ExpectRect(fillRect.GetScreenRect(), {{225, 1085}, {275, 1115}});
}

// Every refused call pairs the bad number with a finite one, so the reads at the end would also
// catch a setter that stores the good half before it throws.
TEST_F(LayoutTest, BadGeometryIsRefused) {
    RectTransform& rect = RectTransform::Of(*Widget("w", {20, 30}, {100, 50}));
    EXPECT_THROW(rect.SetSizeDelta({NAN, 1}), engine::ArgumentError);
    EXPECT_THROW(rect.SetAnchors({0, 0}, {INFINITY, 1}), engine::ArgumentError);
    EXPECT_THROW(rect.SetAnchoredPosition({1, INFINITY}), engine::ArgumentError);
    EXPECT_EQ(rect.GetSizeDelta(), glm::vec2(100, 50)) << "a refused change loses nothing";
    EXPECT_EQ(rect.GetAnchorMax(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(20, 30));
}

// A screen's corner readout as a scene builds it: a panel that fills the canvas, holding a label
// anchored to the panel's upper right corner, 40 units in from both edges.
engine::GameObject* AddCornerReadout(engine::GameObject& canvas) {
    engine::GameObject* panel = engine::GameObject::Create("Home");
    panel->GetTransform()->SetParent(canvas.GetTransform(), false);
    RectTransform& panelRect = RectTransform::Of(*panel);
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetSizeDelta({0, 0});
    engine::GameObject* money = engine::GameObject::Create("Money");
    money->GetTransform()->SetParent(panel->GetTransform(), false);
    RectTransform& rect = RectTransform::Of(*money);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({400, 100});
    rect.SetAnchoredPosition({-40, -40});
    // The image is what the hit test can find; the panel around it has none.
    money->AddComponent<engine::Image>();
    return money;
}

struct BuildOrderCase {
    const char* name;
    bool inBuildScope;  // as a scene load builds it: creation callbacks wait for the scope's end
    bool canvasFirst;   // the canvas component is added before the children are laid out
};

void PrintTo(const BuildOrderCase& c, std::ostream* out) {
    *out << c.name;
}

class BuildOrderTest : public UiTest, public ::testing::WithParamInterface<BuildOrderCase> {};

// Four build orders must lead to one rectangle. It is checked straight after the build and again
// after a step, so the layout has to be right at once and must not be shifted by the first frame.
TEST_P(BuildOrderTest, WidgetRectDoesNotDependOnWhenTheCanvasWasMade) {
    const BuildOrderCase& c = GetParam();
    canvasObject->SetActive(false);  // the fixture's canvas stays out of the hit test
    engine::GameObject* money = nullptr;
    {
        // The optional opens a scope only for the cases that want one, while its end stays tied to
        // the closing brace of this block. The creation callbacks have therefore run before the
        // rectangle is read.
        std::optional<engine::Runtime::BuildScope> scope;
        if (c.inBuildScope) {
            scope.emplace(runtime);
        }
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        if (c.canvasFirst) {
            root->AddComponent<engine::Canvas>();
        }
        money = AddCornerReadout(*root);
        if (!c.canvasFirst) {
            // Here the children were laid out while their root had no canvas, so adding it late
            // has to bring them to their final place.
            root->AddComponent<engine::Canvas>();
        }
    }
    // The canvas corner (1080, 1920) less 40 on both axes is (1040, 1880), the upper right of the
    // rectangle; 400 x 100 to the left and down ends at (640, 1780).
    const UiRect expected{{640, 1780}, {1040, 1880}};
    ExpectRect(RectTransform::Of(*money).GetScreenRect(), expected);
    EXPECT_EQ(RectTransform::Of(*money).GetAnchoredPosition(), glm::vec2(-40, -40));
    Step();
    ExpectRect(RectTransform::Of(*money).GetScreenRect(), expected);
    EXPECT_EQ(Events().RaycastUi(expected.Center()), money);
}

INSTANTIATE_TEST_SUITE_P(Orders, BuildOrderTest,
                         ::testing::Values(BuildOrderCase{"OneByOneCanvasFirst", false, true},
                                           BuildOrderCase{"OneByOneChildrenFirst", false, false},
                                           BuildOrderCase{"BuildScopeCanvasFirst", true, true},
                                           BuildOrderCase{"BuildScopeChildrenFirst", true, false}),
                         ::testing::PrintToStringParamName());

TEST_F(LayoutTest, ReparentedWidgetIsLaidOutAgainstItsNewParent) {
    // Laid out at the scene root, where no rectangle is around it, then moved under the canvas
    // keeping its layout values: it lands where the same values put a widget made in place.
    engine::GameObject* loose = engine::GameObject::Create("loose");
    RectTransform& rect = RectTransform::Of(*loose);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({400, 100});
    rect.SetAnchoredPosition({-40, -40});
    loose->AddComponent<engine::Image>();
    loose->GetTransform()->SetParent(canvasObject->GetTransform(), false);
    const UiRect corner{{640, 1780}, {1040, 1880}};
    ExpectRect(rect.GetScreenRect(), corner);
    EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(-40, -40));
    EXPECT_EQ(Events().RaycastUi(corner.Center()), loose);

    // Into a smaller panel, still keeping its values: the panel's corner now.
    engine::GameObject* panel = Widget("panel", {100, 50}, {600, 400});  // x 340..940, y 810..1210
    loose->GetTransform()->SetParent(panel->GetTransform(), false);
    // The panel's upper right corner is (940, 1210). The offset (-40, -40) puts the pivot at (900,
    // 1170), and the size of 400 x 100 gives the other corner.
    const UiRect panelCorner{{500, 1070}, {900, 1170}};
    ExpectRect(rect.GetScreenRect(), panelCorner);
    EXPECT_EQ(Events().RaycastUi(panelCorner.Center()), loose);

    // Back under the canvas keeping its place on screen: the anchored position follows.
    loose->GetTransform()->SetParent(canvasObject->GetTransform(), true);
    ExpectRect(rect.GetScreenRect(), panelCorner);
    // The pivot stays at (900, 1170) on screen while the anchor moves to the canvas corner (1080,
    // 1920), so the offset becomes the difference between them.
    EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(-180, -750));
    EXPECT_EQ(Events().RaycastUi(panelCorner.Center()), loose);
}

// `scale` is the number of screen pixels per canvas unit: the matched side of the screen divided
// by the same side of the 1080 x 1920 reference.
struct ScreenCase {
    int width, height;
    engine::ScreenMatch match;
    float scale;
};
// Names the case by its screen and the side that the canvas matches, e.g. 540x960_Width.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.width << 'x' << c.height << '_'
         << (c.match == engine::ScreenMatch::Width ? "Width" : "Height");
}

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaleTest, CanvasFitsTheReferenceLayoutToTheScreen) {
    const ScreenCase& c = GetParam();
    canvas->match = c.match;
    engine::GameObject* w = Widget("w", {100, 0}, {100, 100});
    // The screen changes after the widget is made, so an existing layout has to follow it. The
    // scope lasts to the end of the test, which keeps the new size in force for all the checks.
    ScreenSizeScope screen(c.width, c.height);
    Step();  // canvases follow the screen in the next input step

    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), c.scale);
    // The canvas size is in canvas units, so times the scale it must give back the whole screen.
    // At 1440 x 3200 the scale is 4/3 and the canvas measures 1080 x 2400: the side that is not
    // matched gets longer.
    const glm::vec2 size = RectTransform::Of(*canvasObject).GetSize();
    EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.height), 1e-2f);
    const glm::vec2 centre(c.width / 2.0f, c.height / 2.0f);
    // The widget covers 50 to 150 units right of the centre and 50 above and below it. At 540 x
    // 960 with scale 0.5 the centre is (270, 480), which gives x 295 to 345 and y 455 to 505.
    ExpectRect(RectTransform::Of(*w).GetScreenRect(),
               {centre + glm::vec2(50, -50) * c.scale, centre + glm::vec2(150, 50) * c.scale});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScreenCase{1080, 1920, engine::ScreenMatch::Width, 1.0f},
                      ScreenCase{540, 960, engine::ScreenMatch::Width, 0.5f},
                      ScreenCase{1440, 3200, engine::ScreenMatch::Width, 1440.0f / 1080.0f},
                      ScreenCase{1920, 1080, engine::ScreenMatch::Height, 1080.0f / 1920.0f}),
    ::testing::PrintToStringParamName());

// The settings of the two groups come first; the last three fields are the combined values
// expected at the leaf.
struct GroupCase {
    const char* name;
    float outerAlpha;
    bool outerInteractable, outerBlocks;
    float innerAlpha;
    bool innerInteractable, innerBlocks, innerIgnoresParents, innerEnabled;
    float alpha;
    bool interactable, blocks;
};
// Names the case in test names and failure messages.
void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasGroupTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

// outer group > middle object > inner group > leaf with an image of alpha 0.5.
TEST_P(CanvasGroupTest, NestedGroupsCombine) {
    const GroupCase& c = GetParam();
    engine::GameObject* outer = Child("outer");
    auto* og = outer->AddComponent<engine::CanvasGroup>();
    og->SetAlpha(c.outerAlpha);
    og->interactable = c.outerInteractable;
    og->blocksRaycasts = c.outerBlocks;
    // `middle` carries no group, so the combination has to reach past an object without one to
    // find the outer group.
    engine::GameObject* inner = Child("inner", Child("middle", outer));
    auto* ig = inner->AddComponent<engine::CanvasGroup>();
    ig->SetAlpha(c.innerAlpha);
    ig->interactable = c.innerInteractable;
    ig->blocksRaycasts = c.innerBlocks;
    ig->ignoreParentGroups = c.innerIgnoresParents;
    ig->SetEnabled(c.innerEnabled);
    engine::GameObject* leaf = Widget("leaf", {0, 0}, {100, 100}, inner);
    // The image's own alpha differs from 1 to keep two values apart: EffectiveAlpha covers the
    // groups alone, and the image multiplies its own alpha in.
    leaf->GetComponent<engine::Image>()->SetAlpha(0.5f);

    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*leaf), c.alpha);
    EXPECT_FLOAT_EQ(leaf->GetComponent<engine::Image>()->GetEffectiveAlpha(), 0.5f * c.alpha);
    EXPECT_EQ(engine::CanvasGroup::EffectiveInteractable(*leaf), c.interactable);
    EXPECT_EQ(engine::CanvasGroup::EffectiveBlocksRaycasts(*leaf), c.blocks);
    EXPECT_EQ(Events().RaycastUi(kCentre) == leaf, c.blocks)
        << "the hit test agrees with the combined blocking flag";
}

// AlphasMultiply: 0.5 times 0.5 is 0.25, and the image ends at 0.125. IgnoringParentsStopsThere:
// the inner 0.8 stands alone, and the outer group's two false flags do not count either.
// DisabledGroupTakesNoPart: the inner 0.1 and its false flags drop out, which leaves the outer
// 0.5. OuterNotInteractable still expects a hit, since blocking and interaction are separate
// flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasGroupTest,
    ::testing::Values(
        GroupCase{"AlphasMultiply", 0.5f, true, true, 0.5f, true, true, false, true, 0.25f, true,
                  true},
        GroupCase{"OuterNotInteractable", 1, false, true, 1, true, true, false, true, 1, false,
                  true},
        GroupCase{"InnerNotBlocking", 1, true, true, 1, true, false, false, true, 1, true, false},
        GroupCase{"OuterNotBlocking", 1, true, false, 1, true, true, false, true, 1, true, false},
        GroupCase{"IgnoringParentsStopsThere", 0.5f, false, false, 0.8f, true, true, true, true,
                  0.8f, true, true},
        GroupCase{"DisabledGroupTakesNoPart", 0.5f, true, true, 0.1f, false, false, false, false,
                  0.5f, true, true}),
    ::testing::PrintToStringParamName());

TEST_F(LayoutTest, WorldSpaceCanvasPlacesTextInTheWorldAndTakesNoPointers) {
    engine::GameObject* board = engine::GameObject::Create("board");
    board->GetTransform()->SetPosition({0, 2, 5});
    // One canvas unit becomes 0.01 world units, so the 400 x 200 board is 4 x 2 in the world.
    board->GetTransform()->SetLocalScale(glm::vec3(0.01f));
    board->AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace);
    RectTransform::Of(*board).SetSizeDelta({400, 200});
    engine::GameObject* text = Child("score", board);
    text->AddComponent<engine::Label>()->SetText("+10");
    RectTransform& textRect = RectTransform::Of(*text);
    textRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    textRect.SetSizeDelta({200, 50});
    textRect.SetAnchoredPosition({100, 0});
    // Canvases are fitted to the screen during a step, so the board's place is checked after one
    // has had the chance to move it.
    Step();

    EXPECT_EQ(board->GetTransform()->GetPosition(), glm::vec3(0, 2, 5))
        << "a world-space canvas keeps its own place";
    const glm::vec3 at = text->GetTransform()->GetPosition();
    // 100 units right of the board's centre are 100 x 0.01 = 1 world unit; y and z are the board's
    // own.
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    EXPECT_NEAR(at.z, 5.0f, 1e-5f);
    // In world units the text covers x 0 to 2 and y 1.75 to 2.25, so this point lies on it, yet no
    // hit may come back.
    EXPECT_EQ(Events().RaycastUi({0.5f, 2.0f}), nullptr);
}

}  // namespace
}  // namespace uitest
