#pragma once
// The layout rectangle of a UI object. Its numbers are in canvas units (reference pixels): the
// rectangle is placed against the parent's rectangle by anchors (fractions of the parent's size),
// an anchored position (the pivot's offset from the anchor reference point) and a size delta (what
// the size adds to the anchored span). The layout values are what the rectangle keeps; the object's
// Transform follows them: its local x and y are the pivot's position relative to the parent's
// pivot, worked out against the parent's rectangle as it is now. So a rectangle laid out before its
// parent had one (a scene building a canvas's children before the canvas's creation callback), or
// moved to another parent keeping its local values, lands where its layout says. Code that moves
// the transform of a UI object directly moves the anchored position with it, and a re-parent that
// keeps the world pose keeps the rectangle where it was (one that leaves the local position as it
// was counts as keeping the local values). Under a screen-space canvas, world units are screen
// pixels (origin at the lower left, y up).

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;

// An axis-aligned rectangle.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform final : public Component {
public:
    ENGINE_TYPE_NAME("Engine.RectTransform")

    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // Setters raise ArgumentError for values that are not finite. Changing anchors, pivot or size
    // keeps the anchored positions of this rectangle and of every rectangle below it.
    glm::vec2 GetAnchorMin() const { return anchorMin_; }
    glm::vec2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, anchorMax_); }
    void SetAnchorMax(glm::vec2 anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Fractions of the own rectangle: (0, 0) lower left, (1, 1) upper right.
    glm::vec2 GetPivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    // The pivot's offset from the anchor reference point; a direct move of the transform counts.
    glm::vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // The lower-left corner's offset from the lower-left anchor point, and the upper-right
    // corner's from the upper-right one, in canvas units (an edge inset by 10 inside its anchors
    // is +10 at the lower left, -10 at the upper right). Setting one corner moves that corner
    // only: the size delta and the anchored position change so the other corner stays.
    glm::vec2 GetOffsetMin() const;
    glm::vec2 GetOffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    // Size in canvas units: the parent's size times the anchor span, plus the size delta.
    glm::vec2 GetSize() const;
    // The rectangle in the object's own space, relative to the pivot.
    UiRect GetRect() const;
    // Lower left, upper left, upper right, lower right, in world space.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The screen-space bounds of the world corners (for screen-space canvases).
    UiRect GetScreenRect() const;
    // Maps a screen point into the own space; false when the rectangle is flattened to nothing.
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // The rect transform of the parent object, or nullptr.
    RectTransform* GetParentRect() const;

    // The graphic and the canvas group on this object (nullptr when none), kept by those
    // components themselves so that the hit test finds them without searching.
    Graphic* GetGraphic() const { return graphic_; }
    CanvasGroup* GetCanvasGroup() const { return group_; }

    // Size and rectangle for a known parent size (none: the size delta alone), as the hit test
    // computes them walking down a canvas.
    glm::vec2 SizeFor(const glm::vec2* parentSize) const;
    static UiRect RectFor(glm::vec2 size, glm::vec2 pivot) {
        return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    }

private:
    friend class CanvasGroup;
    friend class Graphic;

    // Where anchoredPosition (0, 0) puts the pivot, in the parent's space relative to its pivot.
    glm::vec2 AnchorReference(const RectTransform* parent) const;
    // Places the transform when it or an ancestor moved, or it was re-parented, since the last
    // placement. The placements above are resolved first and changes of size, anchors or pivot
    // (and a rectangle added above) place the rectangles below at once, so an unchanged transform
    // means the whole chain is in place: one comparison, which the hit test makes per widget.
    void Resolve() const {
        if (placedTransform_ == nullptr || placedTransform_->GetChangeCount() != placedChange_) {
            Place();
        }
    }
    // Takes a direct move of the transform into the anchored position, then puts the transform
    // where the layout says against the parent's current rectangle.
    void Place() const;
    // Place (or, when onlyIfMoved, Resolve) this rectangle and every one below it, parents first.
    void PlaceSubtree(bool onlyIfMoved);
    // Applies a change of size, anchors or pivot, keeping the anchored positions of this subtree.
    template <class Change>
    void ChangeGeometry(Change&& change);
    // Applies a new size delta and anchored position together (both checked first).
    void SetSizeAndPosition(glm::vec2 sizeDelta, glm::vec2 anchoredPosition);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // Readers resolve the placement, so these change behind const accessors.
    mutable glm::vec2 anchoredPosition_{0.0f};
    // The object's transform once placed (it lives as long as the object); nullptr before.
    mutable Transform* placedTransform_ = nullptr;
    mutable glm::vec2 placedLocal_{0.0f};  // the local x and y the last placement left
    mutable int placedParentId_ = 0;       // instance id of the parent object then; 0 for none
    mutable unsigned placedChange_ = 0;    // the transform's change count then
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
};

}  // namespace engine
