#pragma once
// A scrolling list that recycles its cells. A data provider says how many cells the list has and
// fills a cell object for an index; the view keeps only as many cell objects as its rectangle can
// show at once (made from the cell template under its content object) and, as the list scrolls,
// binds the ones that come into view to their new indices. Dragging on the view scrolls it.
//
// Geometry (canvas units): the view's own rectangle is the viewport; cells are cellSize long along
// the scroll axis with `spacing` between them, stretched across the other axis. Index 0 is at the
// top (vertical) or the left (horizontal); the scroll offset is how far the list has moved from
// there, from 0 to the content length minus the viewport length.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class GameObject;
class Object;
class Template;

// Implemented by whoever owns the list's data (often the screen that shows it).
class ScrollDataProvider {
public:
    virtual ~ScrollDataProvider() = default;
    virtual int GetCellCount() = 0;
    // Makes `cell` show the entry at `index`.
    virtual void BindCell(GameObject& cell, int index) = 0;
};

enum class ScrollDirection { Vertical, Horizontal };

class ScrollView final : public Component,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
public:
    ENGINE_TYPE_NAME("Engine.ScrollView")

    ScrollDirection direction = ScrollDirection::Vertical;
    // Length of one cell along the scroll axis, and the gap between two, in canvas units.
    float cellSize = 100.0f;
    float spacing = 0.0f;
    // Instantiated for each pooled cell.
    Ref<Template> cellTemplate;

    // (Re)starts the list from `provider`: reads the cell count, sizes the content, makes the
    // pool and binds the visible cells, keeping the scroll offset where the new length allows.
    // The provider must outlive its use (when it is an engine object, the view stops binding once
    // it is destroyed). ArgumentError for a null provider, no cell template, a cellSize that is not
    // positive or a negative spacing.
    void Initialize(ScrollDataProvider* provider);

    // Scrolls so that the cell at `index` is at the start of the viewport (as far as the scroll
    // range allows); the index is clamped to the list.
    void JumpToIndex(int index);
    float GetScrollOffset() const { return offset_; }
    // Clamped to the scroll range; rebinds the cells that come into view.
    void SetScrollOffset(float offset);
    float GetMaxScrollOffset() const;

    int GetCellCount() const { return count_; }
    // The first visible index and how many are visible (bound) now.
    int GetFirstVisibleIndex() const { return first_; }
    int GetVisibleCount() const { return visible_; }
    // The cell object bound to `index`, or nullptr when that index is not in view.
    GameObject* GetCellAt(int index) const;
    // The object that holds the cell objects (made by the first Initialize); nullptr before.
    GameObject* GetContent() const { return content_.Get(); }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    float Stride() const { return cellSize + spacing; }
    float ViewportLength() const;
    float ContentLength() const;
    void EnsurePool(int size);
    void Layout();
    void Place(GameObject& cell, int index) const;
    void Bind(GameObject& cell, int index);

    ScrollDataProvider* provider_ = nullptr;
    Ref<Object> providerObject_;  // assigned when the provider is an engine object
    Ref<GameObject> content_;
    std::vector<Ref<GameObject>> pool_;
    std::vector<int> bound_;  // index bound to each pool slot, -1 for none
    int count_ = 0;
    int first_ = 0;
    int visible_ = 0;
    float offset_ = 0.0f;
};

}  // namespace engine
