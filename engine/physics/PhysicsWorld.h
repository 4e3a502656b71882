#pragma once
// Private to engine/physics (the public headers never include it): the Bullet side of the physics
// system. Each collider in the simulation has a record. Static colliders, triggers and character
// controllers are collision objects of their own; the solid colliders of a rigid body make up that
// body's shape (triggers stay separate objects so that one body can carry both kinds). Every
// collision object gets an explicit filter group (the layer bits of its colliders) and mask (the
// layers those collide with). Records listen to their transforms and queue themselves when these
// move, change parent or change layer, so each sync touches only what changed.
//  - conversions and records
//  - World: registration, transform sync, the fixed step, contacts, queries, the controller sweep

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

namespace detail {

class ContactTracker;
class World;

// --- conversions and records ---------------------------------------------------------------------

inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// The shape a collider builds for itself (see Collider::CreateShape).
struct Shape {
    std::unique_ptr<btCollisionShape> bullet;
};

struct BodyRecord;

// What records share: they hear their transform's changes and queue themselves on the world's
// dirty list once until the next sync.
struct TransformMirror : Transform::Listener {
    // Takes note of the changes; true when the record must go on the dirty list.
    bool Note(unsigned changes);

    World* world = nullptr;
    unsigned pending = 0;  // the changes heard since the last sync
    bool queued = false;   // on the world's dirty list
    bool muted = false;    // the world itself is writing the transform: nothing to sync back

protected:
    ~TransformMirror() = default;
};

struct ColliderRecord final : TransformMirror {
    void OnTransformChanged(unsigned changes) override;

    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* object = nullptr;
    bool controller = false;
    bool trigger = false;
    // A collider without a body that has been seen moving: Bullet simulates it as kinematic, so
    // moving it needs no search for sleeping neighbours (its contacts wake them).
    bool mover = false;
    bool awake = false;  // a mover moved since the last step
    int layer = 0;
    glm::vec3 scale{1.0f};  // the lossy scale the shape was built for
    std::unique_ptr<Shape> shape;
    BodyRecord* body = nullptr;                     // the body simulating it, if any
    std::unique_ptr<btCollisionObject> standalone;  // null for a child of a body's compound
    int childIndex = -1;                            // index in the body's compound
    glm::vec3 controllerPosition{0.0f};             // a controller's own idea of its pivot
    std::size_t slot = 0;                           // index in World::colliders_
};

struct BodyRecord final : TransformMirror {
    void OnTransformChanged(unsigned changes) override;

    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    // The body's shape: its one solid collider's own shape when that sits on the pivot (cheaper
    // to collide), else a compound of all of them (null in the first case).
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;    // the compound's children, in child order
    std::vector<ColliderRecord*> triggers;  // separate trigger objects that ride with the body
    btTransform written = btTransform::getIdentity();  // the pose last written to the transform
    std::size_t slot = 0;                              // index in World::bodies_
};

// A query hit before it is turned into a RaycastHit.
struct RawHit {
    ColliderRecord* record = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// --- World -------------------------------------------------------------------------------------

class World {
public:
    World(LayerSettings& layers, ContactTracker& contacts);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Registration, from the components' OnEnable and OnDisable.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider's shape, centre or kind changed.
    void Refresh(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    // Kinematic or detect-collisions changed: these change which pairs exist.
    void Reconfigure(BodyRecord& body);
    // Mass, gravity or constraints changed.
    void ApplySettings(BodyRecord& body);

    // Brings moved, rescaled, relayered and reparented colliders and bodies up to date.
    void Sync();
    // Records brought up to date by syncs so far: an untouched world adds none.
    std::uint64_t GetSyncCount() const { return syncCount_; }
    // Puts a record whose transform changed on the dirty list (see TransformMirror).
    void Queue(ColliderRecord& record);
    void Queue(BodyRecord& body);
    // One fixed step of dt seconds: sync, simulate, write poses back, report contacts.
    void Step(float dt);

    // Queries; the direction must be of unit length and the distance clamped by the caller.
    std::optional<RawHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float distance, LayerMask mask, QueryTriggers triggers);
    std::vector<RawHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                   float distance, LayerMask mask, QueryTriggers triggers);
    std::vector<RawHit> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                      QueryTriggers triggers);
    std::vector<RawHit> SphereCastAll(const glm::vec3& origin, float radius,
                                      const glm::vec3& direction, float distance, LayerMask mask,
                                      QueryTriggers triggers);

    // Moves a controller by `motion`, sliding along what blocks it.
    void Move(CharacterController& controller, const glm::vec3& motion);

    // The record of a collision object's collider; index picks the child of a body's compound.
    static ColliderRecord* Resolve(const btCollisionObject& object, int index);

private:
    class PairFilter;
    class PairWatch;

    // Which two collision objects may form a pair (beyond their filter groups and masks).
    static bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b);

    BodyRecord* FindBody(const Collider& collider) const;
    void Attach(ColliderRecord& record, BodyRecord* body);
    void Detach(ColliderRecord& record);
    void Reattach(ColliderRecord& record, BodyRecord* body);
    void Unqueue(ColliderRecord& record);
    void Unqueue(BodyRecord& body);
    void AddStandalone(ColliderRecord& record);
    void RemoveStandalone(ColliderRecord& record);
    void Rebuild(BodyRecord& body);
    void Place(ColliderRecord& record);
    // Turns a static collider seen moving into a kinematic one.
    void MakeMover(ColliderRecord& record);
    // After a step: movers that were awake for it sleep until they move again.
    void SettleMovers();
    // After a bulk of additions (a scene load, a pool warm-up) has settled in the broadphase,
    // rebuilds its trees balanced; called from the step so that no query pays for it.
    void RebalanceIfBuilt();
    void Teleport(BodyRecord& body);
    void WriteBack();
    void ReportContacts();
    void RefilterAll();
    void WakeAround(const btCollisionObject& object);

    btTransform StandalonePose(const ColliderRecord& record) const;
    btTransform ChildPose(const ColliderRecord& record, const BodyRecord& body) const;
    // True when the collider sits exactly on the body's pivot, unturned.
    bool AtPivot(const ColliderRecord& record, const BodyRecord& body) const;
    int Group(const ColliderRecord& record) const;
    int Mask(const ColliderRecord& record) const;
    // True when the controller is blocked by the record.
    bool Blocks(const ColliderRecord& controller, const ColliderRecord& other) const;

    LayerSettings& layers_;
    ContactTracker& contacts_;
    unsigned layerRevision_;
    // In the order Bullet needs them; the world goes first.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<PairWatch> watch_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<ColliderRecord*> dirtyColliders_;
    std::vector<BodyRecord*> dirtyBodies_;
    std::vector<ColliderRecord*> scratch_;  // the dirty colliders being synced
    std::vector<ColliderRecord*> awakeMovers_;
    std::uint64_t syncCount_ = 0;
    std::size_t addedSinceBalance_ = 0;  // colliders and bodies added since the trees were balanced
    int stepsSinceAdded_ = 0;
};

}  // namespace detail
}  // namespace engine
