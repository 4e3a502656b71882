/*
 * Shows a long list through a small ring of reused cell objects. Initialize reads the count, sizes
 * the pool to the viewport and forgets old bindings; every later scroll, by drag, jump or direct
 * offset, goes through SetScrollOffset, which clamps and calls Layout. Layout moves the content
 * object, works out which indices meet the viewport and places and binds only the slots whose
 * index changed. The pool and its list of bound indices run in parallel and must keep equal
 * length.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Index: set-up (Initialize, the pool) | geometry and scrolling | layout and binding | dragging

void ScrollView::Initialize(ScrollDataProvider* provider) {
    if (provider == nullptr) {
        throw ArgumentError("ScrollView::Initialize needs a data provider");
    }
    if (!cellTemplate) {
        throw ArgumentError("ScrollView::Initialize needs a cell template");
    }
    // Written as negated comparisons so that NaN is refused too.
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize) || !(spacing >= 0.0f) ||
        !std::isfinite(spacing)) {
        throw ArgumentError("ScrollView::Initialize needs a positive cellSize and spacing >= 0");
    }
    provider_ = provider;
    // Null for a provider that is not an engine object; the reference then stays unassigned and
    // Bind skips its check for a destroyed provider.
    providerObject_ = dynamic_cast<Object*>(provider);

    // Stays 0, an empty list, if the guarded call ends before assigning it.
    int count = 0;
    InvokeGuarded(providerObject_.Get(), [&] { count = provider_->GetCellCount(); });
    if (count < 0) {
        Log::Error("ScrollView: the data provider gave a negative cell count", this);
        count = 0;
    }
    count_ = count;

    if (!content_) {
        GameObject* content = GameObject::Create("Content");
        content->GetTransform()->SetParent(GetTransform(), false);
        content_ = content;
    }
    RectTransform& content = RectTransform::Of(*content_);
    // Content is pinned to the edge where index 0 sits and stretched across the other axis, so its
    // anchored position along the scroll axis is the scroll offset itself, up to sign.
    if (direction == ScrollDirection::Vertical) {
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
    } else {
        content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content.SetPivot({0.0f, 0.5f});
    }

    // The extra cell covers a viewport that cuts a cell at both ends. A viewport of 300 with
    // stride 110 gives 3 + 1 = 4 cells, or fewer for a shorter list.
    const int poolSize =
        std::min(count_, static_cast<int>(std::ceil(ViewportLength() / Stride())) + 1);
    EnsurePool(poolSize);
    // A new pool size changes which slot an index maps to, and the provider's data may differ, so
    // no old binding can be kept.
    std::fill(bound_.begin(), bound_.end(), -1);  // every visible cell binds again
    offset_ = std::clamp(offset_, 0.0f, GetMaxScrollOffset());
    Layout();
}

void ScrollView::EnsurePool(int size) {
    while (static_cast<int>(pool_.size()) > size) {
        if (GameObject* extra = pool_.back().Get()) {
            Object::Destroy(extra);
        }
        pool_.pop_back();
        bound_.pop_back();
    }
    Transform* parent = content_->GetTransform();
    while (static_cast<int>(pool_.size()) < size) {
        GameObject* cell = Instantiate(*cellTemplate, parent);
        // Hidden until Layout has given it an index and a position.
        cell->SetActive(false);
        pool_.emplace_back(cell);
        bound_.push_back(-1);
    }
}

float ScrollView::ViewportLength() const {
    const glm::vec2 size = RectTransform::Of(*GetGameObject()).GetSize();
    return std::max(0.0f, direction == ScrollDirection::Vertical ? size.y : size.x);
}

float ScrollView::ContentLength() const {
    // The last cell has no gap after it, hence one spacing less.
    return count_ > 0 ? static_cast<float>(count_) * Stride() - spacing : 0.0f;
}

float ScrollView::GetMaxScrollOffset() const {
    return std::max(0.0f, ContentLength() - ViewportLength());
}

void ScrollView::SetScrollOffset(float offset) {
    // Clamping would let NaN through; infinities simply clamp to an end of the range.
    if (std::isnan(offset)) {
        throw ArgumentError("ScrollView::SetScrollOffset: not a number");
    }
    offset_ = std::clamp(offset, 0.0f, GetMaxScrollOffset());
    if (content_) {
        Layout();
    }
}

void ScrollView::JumpToIndex(int index) {
    if (count_ == 0) {
        return;
    }
    // With stride 110, 10 cells and a viewport of 300, index 5 scrolls to 550, while index 9 asks
    // for 990 and stops at the maximum, 790.
    SetScrollOffset(static_cast<float>(std::clamp(index, 0, count_ - 1)) * Stride());
}

void ScrollView::Layout() {
    RectTransform& content = RectTransform::Of(*content_);
    const float length = ContentLength();
    if (direction == ScrollDirection::Vertical) {
        content.SetSizeDelta({0.0f, length});
        // With y up, a positive offset raises the content and reveals later cells; horizontally
        // the content moves left, hence the minus below.
        content.SetAnchoredPosition({0.0f, offset_});
    } else {
        content.SetSizeDelta({length, 0.0f});
        content.SetAnchoredPosition({-offset_, 0.0f});
    }

    // Cell i spans [i * stride, i * stride + cellSize) and shows when that meets the viewport.
    const float stride = Stride();
    const int poolSize = static_cast<int>(pool_.size());
    // For cellSize 100, spacing 10, offset 250 and viewport 300, first is floor(150 / 110) + 1 = 2
    // and last is ceil(550 / 110) - 1 = 4. Cell 1 ends at 210 and cell 5 starts at 550, so both
    // are out.
    first_ = std::max(0, static_cast<int>(std::floor((offset_ - cellSize) / stride)) + 1);
    const int last = std::min(
        count_ - 1, static_cast<int>(std::ceil((offset_ + ViewportLength()) / stride)) - 1);
    // Capped at the pool size so that no two visible indices share a slot, even if the viewport
    // has grown since Initialize.
    visible_ = std::clamp(last - first_ + 1, 0, poolSize);

    // Index i always lives in slot i % poolSize, so a one-cell scroll rebinds one cell.
    std::vector<bool> used(poolSize, false);
    for (int index = first_; index < first_ + visible_; ++index) {
        const int slot = index % poolSize;
        used[slot] = true;
        GameObject* cell = pool_[slot].Get();
        if (cell == nullptr) {
            continue;
        }
        // A slot that keeps its index needs no work: its cell is placed relative to the content
        // and moves with it.
        if (bound_[slot] != index) {
            Place(*cell, index);
            cell->SetActive(true);
            Bind(*cell, index);
            bound_[slot] = index;
        }
    }
    for (int slot = 0; slot < poolSize; ++slot) {
        if (!used[slot]) {
            if (GameObject* cell = pool_[slot].Get()) {
                cell->SetActive(false);
            }
            // Forgetting the index makes the cell bind afresh when it returns to view.
            bound_[slot] = -1;
        }
    }
}

void ScrollView::Place(GameObject& cell, int index) const {
    RectTransform& rect = RectTransform::Of(cell);
    const float start = static_cast<float>(index) * Stride();
    if (direction == ScrollDirection::Vertical) {
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, cellSize});
        rect.SetAnchoredPosition({0.0f, -start});
    } else {
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rect.SetPivot({0.0f, 0.5f});
        rect.SetSizeDelta({cellSize, 0.0f});
        rect.SetAnchoredPosition({start, 0.0f});
    }
}

void ScrollView::Bind(GameObject& cell, int index) {
    // Tested before provider_ is used, because that raw pointer dangles once the provider object
    // is destroyed.
    if (providerObject_.IsAssigned() && providerObject_.IsMissing()) {
        return;  // the provider is gone; its cells keep what they showed
    }
    InvokeGuarded(providerObject_.Get(), [&] { provider_->BindCell(cell, index); });
}

GameObject* ScrollView::GetCellAt(int index) const {
    if (index < first_ || index >= first_ + visible_ || pool_.empty()) {
        return nullptr;
    }
    return pool_[index % pool_.size()].Get();
}

// Nothing to prepare, as each OnDrag works from its own event's delta. Implementing the interface
// still makes the view take the event instead of an object further up.
void ScrollView::OnBeginDrag(const PointerEventData&) {}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!content_) {
        return;
    }
    // The movement in the view's own units, so a scaled canvas scrolls with the finger.
    const RectTransform& rect = RectTransform::Of(*GetGameObject());
    glm::vec2 now;
    glm::vec2 before;
    if (!rect.ScreenPointToLocal(data.position, now) ||
        !rect.ScreenPointToLocal(data.position - data.delta, before)) {
        return;
    }
    // Subtracting two mapped points cancels the view's position and leaves scale and rotation: at
    // scale 2, a 20 pixel drag scrolls 10 units.
    const glm::vec2 moved = now - before;
    SetScrollOffset(direction == ScrollDirection::Vertical ? offset_ + moved.y : offset_ - moved.x);
}

void ScrollView::OnEndDrag(const PointerEventData&) {}

}  // namespace engine
