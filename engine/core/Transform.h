#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy seen from
// the transform. Conventions: y up, z forward, x right; Euler angles in degrees applied z, then x,
// then y; a positive angle about +y turns forward toward +x.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Transform")

    // Told when the transform's world pose may have changed (its own or an ancestor's move),
    // when it or an ancestor moved to another parent, and when its object's layer changed: the
    // physics world's records listen so that queries and steps sync only what changed. Called
    // from inside the change, so a listener only takes note. A listener unlinks itself before it
    // or the transform goes.
    class Listener {
    public:
        enum Change : unsigned { Pose = 1u << 0, Parent = 1u << 1, Layer = 1u << 2 };
        virtual void OnTransformChanged(unsigned changes) = 0;

    protected:
        ~Listener() = default;

    private:
        friend class Transform;
        Listener* next_ = nullptr;
    };

    glm::vec3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    // Degrees in [0, 360).
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& p);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale as far as a scale-and-rotate hierarchy can express it.
    glm::vec3 GetLossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }

    // Turns by Euler degrees about the object's own axes (Self) or the world axes (World).
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float angleDegrees, Space space = Space::Self);
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    // Turns forward toward the point, up as close to worldUp as it can.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return GetRotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // Hierarchy.
    Transform* GetParent() const;
    // Moves under a new parent (nullptr: to the root of its scene), keeping the world pose when
    // worldPositionStays, else keeping the local values. Refuses cycles with ArgumentError.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    // Raises ArgumentError when the index is out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* GetRoot() const;
    bool IsChildOf(const Transform* ancestor) const;
    // Child by name or by slash path below this transform (inactive ones included); nullptr if
    // none.
    Transform* Find(std::string_view path) const;

    // Bumped whenever this transform's world pose may have changed (its own or an ancestor's move),
    // so that mirrors such as physics bodies can tell when to resync.
    unsigned GetChangeCount() const { return changeCount_; }

    // Not owned; see Listener.
    void AddListener(Listener& listener);
    void RemoveListener(Listener& listener);
    // GameObject::SetLayer reports a new layer through this.
    void NotifyLayerChanged();

    // Euler (degrees, z then x then y) to quaternion and back; angles come back in [0, 360).
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    // Invalidates the cached world pose of this transform and its subtree, counting and telling
    // each of them.
    void MarkDirty(unsigned changes = Listener::Pose);
    // Brings the cached world pose up to date from the parent's.
    void Refresh() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The world pose, worked out together when first asked for after a change.
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    mutable bool dirty_ = true;
    unsigned changeCount_ = 0;
    Listener* listeners_ = nullptr;
};

}  // namespace engine
