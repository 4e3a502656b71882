// The recycled scroll view: how many cell objects it keeps, which indices it binds as it
// scrolls, where the cells sit, and how it treats its provider.

#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/ScrollView.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a recycled scroll view from a provider that logs each index it is asked to bind and names
// the cell after it. MakeView only configures the view; cells are bound once Initialize gets the
// provider, and scrolling, jumping or initializing again can bind more. TakeBound hands over the
// log and empties it, so a check sees just what was bound since the one before. CellRect then
// shows where a bound cell sits on the screen.
class ListProvider : public engine::Component, public engine::ScrollDataProvider {
public:
    ENGINE_TYPE_NAME("Test.ListProvider")

    explicit ListProvider(int count) : count(count) {}
    int GetCellCount() override { return count; }
    void BindCell(engine::GameObject& cell, int index) override {
        bound.push_back(index);
        cell.SetName("row " + std::to_string(index));
    }
    // Indices bound since the last call.
    std::vector<int> TakeBound() { return std::exchange(bound, {}); }

    // Public so that a test can change the length of the list; the view is told by another
    // Initialize.
    int count;
    std::vector<int> bound;
};

class ScrollViewTest : public UiTest {
protected:
    ScrollViewTest() {
        cell = engine::Resources::Register(
            "Cell", [](engine::GameObject& root) { root.AddComponent<engine::Image>(); });
    }

    // A 400 x 500 view in the middle of the screen: y 710..1210 (top at 1210).
    engine::ScrollView* MakeView(engine::ScrollDirection direction, float cellSize, float spacing,
                                 glm::vec2 size = {400, 500}) {
        view = Widget("view", {0, 0}, size)->AddComponent<engine::ScrollView>();
        // These fields have to be set before Initialize, which throws on a cell size of 0 or a
        // missing template.
        view->direction = direction;
        view->cellSize = cellSize;
        view->spacing = spacing;
        view->cellTemplate = cell;
        return view;
    }
    ListProvider* MakeProvider(int count) {
        return engine::GameObject::Create("data")->AddComponent<ListProvider>(count);
    }
    engine::UiRect CellRect(int index) {
        engine::GameObject* go = view->GetCellAt(index);
        EXPECT_NE(go, nullptr) << "cell " << index << " is not in view";
        // EXPECT_NE does not end the test, so a missing cell gives an empty rectangle here and is
        // not dereferenced.
        return go == nullptr ? engine::UiRect{} : engine::RectTransform::Of(*go).GetScreenRect();
    }

    engine::Template* cell = nullptr;
    engine::ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, VerticalListBindsOnlyTheVisibleCellsAndRebindsAsItScrolls) {
    MakeView(engine::ScrollDirection::Vertical, 100, 0);
    ListProvider* data = MakeProvider(20);
    view->Initialize(data);

    // A view of 500 holds five rows of 100.
    EXPECT_THAT(data->TakeBound(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(view->GetContent()->GetChildren().size(), 6u) << "one spare for a partial row";
    EXPECT_EQ(view->GetCellAt(5), nullptr);
    EXPECT_FLOAT_EQ(CellRect(0).max.y, 1210);
    EXPECT_FLOAT_EQ(CellRect(0).min.x, 340) << "cells stretch across the view";
    EXPECT_FLOAT_EQ(CellRect(0).max.x, 740);

    view->SetScrollOffset(50);  // half a row: row 5 peeks in at the bottom
    EXPECT_THAT(data->TakeBound(), ElementsAre(5));
    view->SetScrollOffset(100);  // row 0 leaves; nothing new comes in
    // The view now covers 100 to 600, rows 1 to 5, and all of them are bound already.
    EXPECT_THAT(data->TakeBound(), IsEmpty());
    EXPECT_EQ(view->GetFirstVisibleIndex(), 1);
    EXPECT_FLOAT_EQ(CellRect(1).max.y, 1210);

    view->JumpToIndex(12);
    EXPECT_THAT(data->TakeBound(), ElementsAre(12, 13, 14, 15, 16));
    EXPECT_FLOAT_EQ(CellRect(12).max.y, 1210);
    EXPECT_EQ(view->GetCellAt(12)->GetName(), "row 12");

    view->JumpToIndex(19);  // the end of the list stops at the bottom
    // The list is 20 x 100 = 2000 long, so the offset ends at 2000 - 500 = 1500, short of the 1900
    // that row 19 asks for. Rows 15 and 16 are still bound from the last jump, which leaves 17 to
    // 19.
    EXPECT_FLOAT_EQ(view->GetScrollOffset(), 1500);
    EXPECT_THAT(data->TakeBound(), ElementsAre(17, 18, 19));
    EXPECT_FLOAT_EQ(CellRect(19).min.y, 710);
}

TEST_F(ScrollViewTest, HorizontalListWithSpacing) {
    MakeView(engine::ScrollDirection::Horizontal, 80, 20, {300, 100});  // x 390..690
    ListProvider* data = MakeProvider(10);
    view->Initialize(data);
    // Cells start every 80 + 20 = 100 units, so three fit in the 300 wide view.
    EXPECT_THAT(data->TakeBound(), ElementsAre(0, 1, 2));
    EXPECT_FLOAT_EQ(CellRect(1).min.x, 490);
    EXPECT_FLOAT_EQ(CellRect(1).max.x, 570);

    view->SetScrollOffset(90);  // row 0 is past the left edge, row 3 comes in
    // The view covers 90 to 390: cell 0 ended at 80, and cell 3 starts at 300.
    EXPECT_THAT(data->TakeBound(), ElementsAre(3));
    EXPECT_EQ(view->GetFirstVisibleIndex(), 1);
    EXPECT_FLOAT_EQ(CellRect(1).min.x, 400);
}

TEST_F(ScrollViewTest, DraggingScrollsWithTheFinger) {
    MakeView(engine::ScrollDirection::Vertical, 100, 0);
    ListProvider* data = MakeProvider(20);
    view->Initialize(data);
    Press(kCentre);
    MoveTo(kCentre + glm::vec2(0, 30));
    MoveTo(kCentre + glm::vec2(0, 160));
    Release(kCentre + glm::vec2(0, 160));
    // The whole way from the press counts, the first 30 included. An upward drag moves on to later
    // rows.
    EXPECT_FLOAT_EQ(view->GetScrollOffset(), 160);
    EXPECT_EQ(view->GetFirstVisibleIndex(), 1);
}

TEST_F(ScrollViewTest, InitializingAgainRebindsAndFitsTheNewLength) {
    MakeView(engine::ScrollDirection::Vertical, 100, 0);
    ListProvider* data = MakeProvider(20);
    view->Initialize(data);
    view->JumpToIndex(10);
    data->count = 3;
    // Drops the rows bound so far, so that the next check sees the second Initialize alone.
    data->TakeBound();
    view->Initialize(data);
    EXPECT_THAT(data->TakeBound(), ElementsAre(0, 1, 2));
    // Three rows take 300 of the 500, so there is nothing to scroll and the old offset of 1000
    // falls to 0.
    EXPECT_FLOAT_EQ(view->GetScrollOffset(), 0);
    Step();  // the spare cells go at the end of the frame
    EXPECT_EQ(view->GetContent()->GetChildren().size(), 3u);
}

TEST_F(ScrollViewTest, BadSetupIsRefusedAndAGoneProviderIsNotCalled) {
    MakeView(engine::ScrollDirection::Vertical, 100, 0);
    EXPECT_THROW(view->Initialize(nullptr), engine::ArgumentError);
    ListProvider* data = MakeProvider(20);
    view->cellSize = 0;
    EXPECT_THROW(view->Initialize(data), engine::ArgumentError);
    // Each bad value is put right before the next one is tried, which gives every throw a single
    // cause.
    view->cellSize = 100;
    view->cellTemplate = nullptr;
    EXPECT_THROW(view->Initialize(data), engine::ArgumentError);

    view->cellTemplate = cell;
    view->Initialize(data);
    engine::Object::Destroy(data->GetGameObject());
    Step();
    view->JumpToIndex(12);  // would bind new rows; the provider is gone
    // Scrolling goes on without a provider: the offset of 1200 is within the 1500 limit, so row 12
    // comes first.
    EXPECT_EQ(view->GetFirstVisibleIndex(), 12);
}

}  // namespace
}  // namespace uitest
