/*
 * Stores the local position, rotation and scale, and works the world pose out from them on demand.
 * Local setters write a value and call MarkDirty, which flags the whole subtree and tells the
 * listeners; the next world getter runs Refresh, which brings the parents up to date first. World
 * setters convert their argument into the parent's space and then follow the same path. The
 * hierarchy calls edit the owning lists held by game objects and scenes, so SetParent has to read
 * the world pose before the move and turn it into new local values afterwards.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 needs the added turn to
// become 270, while 450 is already 90.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // fmod of a value a hair below 0 can round to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // z applies first, then x, then y.
    return qy * qx * qz;
}

// The angles need not be the ones given to FromEuler: (120, 0, 0) comes back as about (60, 180,
// 180), which is the same rotation.
glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column). glm indexes m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only y + z or y - z is defined; put it all in y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With x at 90, an original y of 50 and z of 20 come back as y = 30 and z = 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Does not stop at a transform that is already dirty: each change must still be counted and told,
// even when nobody read the world pose in between.
void Transform::MarkDirty(unsigned changes) {
    // Children's world poses move with ours, so they are dirtied (and counted as changed) too.
    ++changeCount_;
    dirty_ = true;
    // The link is read after the callback returns, so a listener must not unlink itself from
    // inside it; that would clear next_ and cut the walk short.
    for (Listener* listener = listeners_; listener != nullptr; listener = listener->next_) {
        listener->OnTransformChanged(changes);
    }
    for (const auto& child : GetGameObject()->GetChildren()) {
        child->GetTransform()->MarkDirty(changes);
    }
}

void Transform::Refresh() const {
    // A clean transform has clean ancestors, because MarkDirty flags the whole subtree, so there
    // is no need to look further up.
    if (!dirty_) {
        return;
    }
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (const Transform* parent = GetParent()) {
        parent->Refresh();
        world_ = parent->world_ * local;
        // Carried separately from the matrix, whose axes also contain scale and possibly shear.
        // Normalizing at each level keeps rounding errors from building up down a deep hierarchy.
        worldRotation_ = glm::normalize(parent->worldRotation_ * localRotation_);
        // Multiplied axis by axis, ignoring rotation: under a parent scaled (2, 1, 1), an unscaled
        // child turned 90 degrees about z still reports (2, 1, 1).
        lossyScale_ = parent->lossyScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    Refresh();
    return world_;
}

// The link lives inside the listener, so a listener can be in one transform's list at a time, and
// only once. The newest is told first.
void Transform::AddListener(Listener& listener) {
    listener.next_ = listeners_;
    listeners_ = &listener;
}

// Follows the pointers that lead to each entry rather than the entries, so the head needs no
// special case. A listener that is not in the list is ignored.
void Transform::RemoveListener(Listener& listener) {
    for (Listener** link = &listeners_; *link != nullptr; link = &(*link)->next_) {
        if (*link == &listener) {
            *link = listener.next_;
            listener.next_ = nullptr;
            return;
        }
    }
}

// A layer does not affect the pose, so nothing is dirtied or counted and the children are not
// told.
void Transform::NotifyLayerChanged() {
    for (Listener* listener = listeners_; listener != nullptr; listener = listener->next_) {
        listener->OnTransformChanged(Listener::Layer);
    }
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Inverse and product elsewhere rely on unit length.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

glm::vec3 Transform::GetPosition() const {
    Refresh();
    return glm::vec3(world_[3]);
}

// The parent's full matrix is undone, scale included: under an unrotated parent at x = 10 with
// scale 2, world x = 16 is stored as local x = 3.
void Transform::SetPosition(const glm::vec3& p) {
    Transform* parent = GetParent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(p) : p);
}

glm::quat Transform::GetRotation() const {
    Refresh();
    return worldRotation_;
}

// Solves parent * local = q for local: under a parent turned 90 degrees about y, a wanted 120
// degrees about y is stored as 30.
void Transform::SetRotation(const glm::quat& q) {
    Transform* parent = GetParent();
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->GetRotation()) * q : q);
}

glm::vec3 Transform::GetEulerAngles() const {
    return ToEuler(GetRotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::GetLossyScale() const {
    Refresh();
    return lossyScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // One change for both: the parent's pose they are worked out against is not touched.
    Transform* parent = GetParent();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(p) : p;
    localRotation_ =
        glm::normalize(parent != nullptr ? glm::inverse(parent->GetRotation()) * q : q);
    MarkDirty();
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = FromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * GetRotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float angleDegrees, Space space) {
    // A zero axis cannot be normalized, so the call leaves the rotation alone.
    if (glm::length(axis) == 0.0f) {
        return;
    }
    const glm::quat delta = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * GetRotation());
    }
}

// In Self space the delta is rotated but not scaled, so a delta of length 1 moves one world unit
// whatever the object's scale.
void Transform::Translate(const glm::vec3& delta, Space space) {
    SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldPoint - GetPosition();
    // A target at the object's own position gives no direction, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::length(r) < 1e-6f) {
        // Up and forward are parallel: any right axis will do.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Forward lies along z as well, so the x axis is certain to be perpendicular to it.
        if (glm::length(r) < 1e-6f) {
            r = glm::vec3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of x, y and z, so the matrix takes z to f, the forward direction.
    // Both r and f are unit length and perpendicular, which makes u unit length too.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    Refresh();
    return glm::vec3(world_ * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(p, 1.0f));
}

// Undoes rotation only, so the length of d is kept, unlike InverseTransformPoint, which also
// undoes position and scale.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(GetRotation()) * d;
}

Transform* Transform::GetParent() const {
    GameObject* parent = GetGameObject()->GetParent();
    return parent != nullptr ? parent->GetTransform() : nullptr;
}

namespace {

// The write to the object is passed in as a function: the lambda made in SetParent has Transform's
// access to GameObject, which this free function lacks.
void SetSceneRecursive(GameObject& go, Scene* scene, void (*assign)(GameObject&, Scene*)) {
    assign(go, scene);
    for (const auto& child : go.GetChildren()) {
        SetSceneRecursive(*child, scene, assign);
    }
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = GetGameObject();
    GameObject* newParent = parent != nullptr ? parent->GetGameObject() : nullptr;
    // Asking for the present parent changes nothing: sibling order stays and no listener is told.
    if (newParent == self->parent_) {
        return;
    }
    // Checked before anything is touched, so a refused move leaves the hierarchy intact.
    if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
        throw ArgumentError("cannot parent '" + self->GetNameUnchecked() +
                            "' under itself or its own descendant");
    }
    // Worked out only when the world pose is to stay: re-parenting that keeps the local values
    // (pooled copies going back to their holder) is frequent and needs none of it.
    const glm::vec3 worldPos = worldPositionStays ? GetPosition() : glm::vec3(0.0f);
    const glm::quat worldRot = worldPositionStays ? GetRotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 worldScale = worldPositionStays ? GetLossyScale() : glm::vec3(1.0f);

    Scene* scene = newParent != nullptr ? newParent->scene_ : self->scene_;
    if (newParent == nullptr && (scene == nullptr || !scene->IsLoaded())) {
        // An object whose scene has gone (one held by a destruction that spared it) becomes a root
        // of the active scene rather than of a scene about to be freed.
        scene = Runtime::Current().GetSceneManager().GetActiveScene();
    }
    GameObject* oldParent = self->parent_;
    // This pointer keeps the object owned between leaving the old list and entering the new one,
    // where it becomes the last sibling.
    std::shared_ptr<GameObject> owned = self->DetachFromOwner();
    if (newParent != nullptr) {
        newParent->children_.push_back(std::move(owned));
        self->parent_ = newParent;
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    // The whole subtree changes scene with its top object, since a new parent may belong to
    // another scene.
    SetSceneRecursive(*self, scene, [](GameObject& go, Scene* s) { go.scene_ = s; });

    // Only the new parent's world pose is read here; this transform's own cache still holds the
    // old one until MarkDirty below.
    if (worldPositionStays) {
        if (parent != nullptr) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent->GetRotation()) * worldRot);
            const glm::vec3 ps = parent->GetLossyScale();
            // Divides out the parent's scale: a world scale of 6 under a parent of 2 becomes 3. An
            // axis the parent flattens to 0 gets 0 instead of a division by zero.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f,
                                    ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                                    ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty(Listener::Pose | Listener::Parent);
    // Only a move into or out of a destruction under way needs the runtime's attention.
    const bool nearTeardown =
        self->teardown_ != GameObject::Teardown::None ||
        (newParent != nullptr && newParent->teardown_ != GameObject::Teardown::None);
    Runtime& runtime = Runtime::Current();
    // Both branches come last, when parent, scene and local values are final, so whatever they run
    // sees the finished move. A new root counts as having an active parent.
    if (nearTeardown && runtime.NoteReparented(*self, oldParent, newParent)) {
        runtime.Reconcile(*self);
    } else {
        self->UpdateActiveInHierarchy(newParent == nullptr || newParent->activeInHierarchy_);
    }
}

int Transform::GetChildCount() const {
    return static_cast<int>(GetGameObject()->GetChildren().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject()->GetChildren();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        throw ArgumentError("child index " + std::to_string(index) + " is out of range");
    }
    return children[index]->GetTransform();
}

// Searches the owning list, the parent's children or the scene's roots, so the cost grows with the
// number of siblings; -1 means the object is not in it.
int Transform::GetSiblingIndex() const {
    GameObject* self = GetGameObject();
    const auto& list = self->parent_ != nullptr ? self->parent_->children_ : self->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == self) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = GetGameObject();
    auto& list = self->parent_ != nullptr ? self->parent_->children_ : self->scene_->roots_;
    const int current = GetSiblingIndex();
    if (current < 0) {
        return;
    }
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
    // D. Values outside the list go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Any number past the end would do; SetSiblingIndex clamps it to the last place.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::GetRoot() const {
    const Transform* t = this;
    while (Transform* p = t->GetParent()) {
        t = p;
    }
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->GetParent()) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// Takes one name per round: "Arm/Hand" looks for Arm among the children, then Hand among Arm's.
// The first child with a matching name is followed and its later namesakes are not tried. A
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->GetGameObject()->GetChildren()) {
            if (child->GetNameUnchecked() == part) {
                next = child->GetTransform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves the start, and yields nullptr rather than this transform.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

}  // namespace engine
