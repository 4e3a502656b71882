#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

void RequireFinite(glm::vec2 v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        throw ArgumentError(std::string("RectTransform: ") + what + " must be finite");
    }
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    RectTransform& rect = *object.AddComponent<RectTransform>();
    // Rectangles below were laid out against a parent without one; their anchored positions now
    // count from this rectangle.
    rect.PlaceSubtree(false);
    return rect;
}

RectTransform* RectTransform::GetParentRect() const {
    GameObject* parent = GetGameObject()->GetParent();
    return parent == nullptr ? nullptr : parent->GetComponent<RectTransform>();
}

glm::vec2 RectTransform::SizeFor(const glm::vec2* parentSize) const {
    if (parentSize == nullptr) {
        return sizeDelta_;
    }
    return *parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

glm::vec2 RectTransform::GetSize() const {
    if (RectTransform* parent = GetParentRect()) {
        const glm::vec2 parentSize = parent->GetSize();
        return SizeFor(&parentSize);
    }
    return SizeFor(nullptr);
}

UiRect RectTransform::GetRect() const {
    return RectFor(GetSize(), pivot_);
}

glm::vec2 RectTransform::AnchorReference(const RectTransform* parent) const {
    if (parent == nullptr) {
        return glm::vec2(0.0f);
    }
    const UiRect parentRect = parent->GetRect();
    const glm::vec2 anchor = glm::mix(anchorMin_, anchorMax_, pivot_);
    return parentRect.min + parentRect.Size() * anchor;
}

void RectTransform::Place() const {
    // The nearest rectangle above is resolved first, even across plain objects, since its
    // transform moves this one; only the parent's own rectangle places it.
    const GameObject* parentObject = GetGameObject()->GetParent();
    const RectTransform* parent = nullptr;
    for (const GameObject* go = parentObject; go != nullptr; go = go->GetParent()) {
        if (auto* above = go->GetComponent<RectTransform>()) {
            above->Resolve();
            parent = go == parentObject ? above : nullptr;
            break;
        }
    }
    const int parentId = parentObject != nullptr ? parentObject->GetInstanceID() : 0;
    Transform* t = GetTransform();
    const glm::vec3 local = t->GetLocalPosition();
    const glm::vec2 localXy(local);
    const glm::vec2 reference = AnchorReference(parent);
    if (placedTransform_ == nullptr) {
        anchoredPosition_ = localXy - reference;
    } else if (localXy != placedLocal_) {
        // Moved directly since: the move is the new layout. Across a re-parent the transform kept
        // its world pose, so the rectangle stays where it now is.
        anchoredPosition_ = parentId == placedParentId_
                                ? anchoredPosition_ + (localXy - placedLocal_)
                                : localXy - reference;
    }
    const glm::vec2 target = reference + anchoredPosition_;
    if (target != localXy) {
        t->SetLocalPosition({target.x, target.y, local.z});
    }
    placedTransform_ = t;
    placedLocal_ = target;
    placedParentId_ = parentId;
    placedChange_ = t->GetChangeCount();
}

void RectTransform::PlaceSubtree(bool onlyIfMoved) {
    if (onlyIfMoved) {
        Resolve();
    } else {
        Place();
    }
    for (const auto& child : GetGameObject()->GetChildren()) {
        if (child->IsDestroyed()) {
            continue;
        }
        if (auto* rect = child->GetComponent<RectTransform>()) {
            rect->PlaceSubtree(onlyIfMoved);
        }
    }
}

template <class Change>
void RectTransform::ChangeGeometry(Change&& change) {
    // Pending direct moves are taken in against the old geometry; then the reference points below
    // move with this rectangle's size and pivot, and the transforms follow (parents first).
    PlaceSubtree(true);
    change();
    PlaceSubtree(false);
}

glm::vec2 RectTransform::GetAnchoredPosition() const {
    ThrowIfDestroyed();
    Resolve();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    RequireFinite(position, "anchored position");
    Resolve();
    anchoredPosition_ = position;
    Place();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    RequireFinite(min, "anchor min");
    RequireFinite(max, "anchor max");
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    RequireFinite(pivot, "pivot");
    ChangeGeometry([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    RequireFinite(sizeDelta, "size delta");
    ChangeGeometry([&] { sizeDelta_ = sizeDelta; });
}

glm::vec2 RectTransform::GetOffsetMin() const {
    return GetAnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

// With the other corner fixed, the size delta is the span between the two offsets, and the
// pivot sits that span times the pivot past the lower-left offset.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    RequireFinite(offset, "offset min");
    const glm::vec2 sizeDelta = GetOffsetMax() - offset;
    SetSizeAndPosition(sizeDelta, offset + sizeDelta * pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    RequireFinite(offset, "offset max");
    const glm::vec2 min = GetOffsetMin();
    const glm::vec2 sizeDelta = offset - min;
    SetSizeAndPosition(sizeDelta, min + sizeDelta * pivot_);
}

void RectTransform::SetSizeAndPosition(glm::vec2 sizeDelta, glm::vec2 anchoredPosition) {
    RequireFinite(sizeDelta, "size delta");
    RequireFinite(anchoredPosition, "anchored position");
    ChangeGeometry([&] {
        sizeDelta_ = sizeDelta;
        anchoredPosition_ = anchoredPosition;
    });
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Resolve();
    const UiRect r = GetRect();
    const Transform* t = GetTransform();
    return {
        t->TransformPoint({r.min.x, r.min.y, 0.0f}), t->TransformPoint({r.min.x, r.max.y, 0.0f}),
        t->TransformPoint({r.max.x, r.max.y, 0.0f}), t->TransformPoint({r.max.x, r.min.y, 0.0f})};
}

UiRect RectTransform::GetScreenRect() const {
    const auto corners = GetWorldCorners();
    UiRect out{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const glm::vec3& c : corners) {
        out.min = glm::min(out.min, glm::vec2(c));
        out.max = glm::max(out.max, glm::vec2(c));
    }
    return out;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    // The screen plane is the world xy plane; invert the 2D part of the object's world matrix.
    Resolve();
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) {
        return false;
    }
    const glm::vec2 p = screenPoint - glm::vec2(m[3][0], m[3][1]);
    local = glm::vec2(d * p.x - b * p.y, a * p.y - c * p.x) / det;
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return ScreenPointToLocal(screenPoint, local) && GetRect().Contains(local);
}

}  // namespace engine
