#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine::detail {

// ---------------------------------------------------------------------------------------------
// Index
//  - constants and small helpers
//  - pair filter and query callbacks
//  - construction
//  - registration: colliders, bodies, attaching colliders to bodies
//  - poses, filters, transform sync
//  - the fixed step: write-back and contacts
//  - queries
//  - character controller
// ---------------------------------------------------------------------------------------------

namespace {

constexpr int kStandaloneTag = 1;  // user index of a collider's own collision object
constexpr int kBodyTag = 2;        // user index of a rigid body

// Surfaces this close count as touching, so a body resting on the floor stays in contact while
// the solver lets it hover by a hair.
constexpr float kContactOffset = 0.01f;
// The gap a controller keeps to what blocks it, so the next sweep does not start in contact.
constexpr float kSkinWidth = 0.01f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// cos 60 degrees: the steepest surface that still counts as ground under a controller.
constexpr float kGroundNormalY = 0.5f;
const btVector3 kGravity = ToBullet(Physics::GetGravity());

constexpr unsigned Bits(RigidbodyConstraints c) {
    return static_cast<unsigned>(c);
}

bool Frozen(RigidbodyConstraints all, RigidbodyConstraints axis) {
    return (Bits(all) & Bits(axis)) != 0;
}

glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : v;
}

// What a collision object is to the pair filter.
struct Role {
    bool moving = false;   // a body, a trigger riding one, or a controller
    bool dynamic = false;  // a non-kinematic body or a trigger riding one
    bool trigger = false;
    bool detect = true;
    const BodyRecord* body = nullptr;
};

Role RoleOf(const btCollisionObject& object) {
    Role role;
    if (object.getUserIndex() == kBodyTag) {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        role.body = body;
    } else {
        const auto* record = static_cast<const ColliderRecord*>(object.getUserPointer());
        role.trigger = record->trigger;
        role.body = record->body;
        role.moving = record->controller;
    }
    if (role.body != nullptr) {
        const Rigidbody& rb = *role.body->rigidbody;
        role.moving = true;
        role.dynamic = !rb.IsKinematic();
        role.detect = rb.GetDetectCollisions();
    }
    return role;
}

// Transforms a query's hit normal into world space.
glm::vec3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorld) {
    return Normalized(ToGlm(inWorld ? normal : object.getWorldTransform().getBasis() * normal));
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info != nullptr ? info->m_triangleIndex : 0;
}

}  // namespace

// --- pair filter and query callbacks -----------------------------------------------------------

class World::PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        return ShouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                          *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Hears the broadphase drop pairs. A mover that leaves a sleeping body behind in one jump can lose
// their pair before the step's narrow phase sees them apart, and then nothing would wake the body
// (a static collider's move searched for such bodies itself).
class World::PairWatch final : public btOverlappingPairCallback {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*) override {
        return nullptr;
    }
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1,
                                btDispatcher*) override {
        WakeLeftBehind(*p0, *p1);
        WakeLeftBehind(*p1, *p0);
        return nullptr;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

private:
    static void WakeLeftBehind(const btBroadphaseProxy& mover, const btBroadphaseProxy& other) {
        const auto& object = *static_cast<const btCollisionObject*>(mover.m_clientObject);
        if (object.getUserIndex() != kStandaloneTag) {
            return;
        }
        const auto& record = *static_cast<const ColliderRecord*>(object.getUserPointer());
        if (!record.mover || record.body != nullptr) {
            return;
        }
        if (btRigidBody* body =
                btRigidBody::upcast(static_cast<btCollisionObject*>(other.m_clientObject));
            body != nullptr && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
    }
};

bool World::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) {
    const Role ra = RoleOf(a);
    const Role rb = RoleOf(b);
    if ((ra.body != nullptr && ra.body == rb.body) || !ra.detect || !rb.detect) {
        return false;
    }
    // Triggers need one moving side; solid pairs need a dynamic side, since nothing else would
    // respond to their contact.
    if (ra.trigger || rb.trigger) {
        return ra.moving || rb.moving;
    }
    return ra.dynamic || rb.dynamic;
}

namespace {

// Queries test only the layers they ask for: an object's own filter mask says what it collides
// with in the simulation, not which queries may see it.
bool MaskSees(const btBroadphaseProxy* proxy, LayerMask mask) {
    return (static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) != 0;
}

struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const btCollisionObject& probe, LayerMask mask, QueryTriggers triggers)
        : probe(probe), triggers(triggers) {
        m_collisionFilterGroup = static_cast<int>(kAllLayers);
        m_collisionFilterMask = static_cast<int>(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MaskSees(proxy, static_cast<LayerMask>(m_collisionFilterMask));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override;

    const btCollisionObject& probe;
    QueryTriggers triggers;
    std::vector<RawHit> hits;
};

struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    SweepQuery(LayerMask mask, QueryTriggers triggers, std::vector<RawHit>* hits)
        : triggers(triggers), hits(hits) {
        m_collisionFilterGroup = static_cast<int>(kAllLayers);
        m_collisionFilterMask = static_cast<int>(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MaskSees(proxy, static_cast<LayerMask>(m_collisionFilterMask));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorld) override;

    QueryTriggers triggers;
    std::vector<RawHit>* hits;  // appended to; colliders already listed are skipped
};

// True when a query with this mask and trigger rule reports the collider.
bool Accepts(const ColliderRecord& record, LayerMask mask, QueryTriggers triggers) {
    return (mask & (1u << record.layer)) != 0 &&
           (triggers == QueryTriggers::Hit || !record.trigger);
}

bool AlreadyListed(const std::vector<RawHit>& hits, const ColliderRecord* record) {
    return std::any_of(hits.begin(), hits.end(),
                       [&](const RawHit& h) { return h.record == record; });
}

// Walks the broadphase along a ray and tests each collider whose box it crosses by its own shape:
// closed forms for spheres, capsules and boxes, the general convex test for any other shape.
class RayWalk final : public btBroadphaseRayCallback {
public:
    // Collects every hit into `all` when given, else keeps the closest.
    RayWalk(const glm::vec3& origin, const glm::vec3& direction, float distance, LayerMask mask,
            QueryTriggers triggers, std::vector<RawHit>* all)
        : origin_(origin),
          direction_(direction),
          distance_(distance),
          mask_(mask),
          triggers_(triggers),
          all_(all) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
        }
        m_lambda_max = distance;  // the direction is of unit length: lambdas are metres
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!MaskSees(proxy, mask_)) {
            return true;
        }
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape& shape = *object.getCollisionShape();
        if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                Test(object, i, object.getWorldTransform() * compound.getChildTransform(i),
                     *compound.getChildShape(i));
            }
        } else {
            Test(object, 0, object.getWorldTransform(), shape);
        }
        return true;
    }

    const std::optional<RawHit>& Closest() const { return closest_; }

private:
    void Test(const btCollisionObject& object, int index, const btTransform& pose,
              const btCollisionShape& shape) {
        ColliderRecord* record = World::Resolve(object, index);
        if (record == nullptr || !Accepts(*record, mask_, triggers_)) {
            return;
        }
        // Nothing beyond the closest hit so far can win.
        const double reach = all_ == nullptr && closest_ ? closest_->distance : distance_;
        double distance = 0.0;
        glm::dvec3 normal(0.0);
        if (!Cast(object, pose, shape, reach, distance, normal)) {
            return;
        }
        if (all_ == nullptr && closest_ && distance >= closest_->distance) {
            return;
        }
        const glm::dvec3 point = glm::dvec3(origin_) + glm::dvec3(direction_) * distance;
        const RawHit hit{record, glm::vec3(point), Normalized(glm::vec3(normal)),
                         static_cast<float>(distance)};
        if (all_ != nullptr) {
            all_->push_back(hit);
        } else {
            closest_ = hit;
        }
    }

    // The distance along the ray to the shape at `pose` and the world normal there.
    bool Cast(const btCollisionObject& object, const btTransform& pose,
              const btCollisionShape& shape, double reach, double& distance,
              glm::dvec3& normal) const {
        const btMatrix3x3& basis = pose.getBasis();
        const glm::dvec3 offset = glm::dvec3(origin_) - glm::dvec3(ToGlm(pose.getOrigin()));
        LocalRay ray;
        ray.length = reach;
        for (int i = 0; i < 3; ++i) {
            const glm::dvec3 axis(basis[0][i], basis[1][i], basis[2][i]);
            ray.origin[i] = glm::dot(axis, offset);
            ray.direction[i] = glm::dot(axis, glm::dvec3(direction_));
        }
        std::optional<ShapeHit> hit;
        switch (shape.getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                hit = RaySphere(ray, static_cast<const btSphereShape&>(shape).getRadius());
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                hit = RayCapsule(ray, capsule.getRadius(), capsule.getHalfHeight(),
                                 capsule.getUpAxis());
                break;
            }
            case BOX_SHAPE_PROXYTYPE:
                hit = RayBox(
                    ray, glm::dvec3(ToGlm(
                             static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin())));
                break;
            default:
                return CastGeneral(object, pose, shape, reach, distance, normal);
        }
        if (!hit) {
            return false;
        }
        distance = hit->distance;
        for (int i = 0; i < 3; ++i) {
            normal[i] = basis[i][0] * hit->normal.x + basis[i][1] * hit->normal.y +
                        basis[i][2] * hit->normal.z;
        }
        return true;
    }

    bool CastGeneral(const btCollisionObject& object, const btTransform& pose,
                     const btCollisionShape& shape, double reach, double& distance,
                     glm::dvec3& normal) const {
        struct First : btCollisionWorld::RayResultCallback {
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                                     bool inWorld) override {
                m_collisionObject = result.m_collisionObject;
                m_closestHitFraction = result.m_hitFraction;
                normal = inWorld ? result.m_hitNormalLocal : basis * result.m_hitNormalLocal;
                return result.m_hitFraction;
            }
            btMatrix3x3 basis;
            btVector3 normal;
        } first;
        first.basis = pose.getBasis();
        // The exact general test (the default one is centimetres out).
        first.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        const btTransform from(btQuaternion::getIdentity(), ToBullet(origin_));
        const btTransform to(btQuaternion::getIdentity(),
                             ToBullet(origin_ + direction_ * static_cast<float>(reach)));
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), &shape,
                                        pose, first);
        if (!first.hasHit()) {
            return false;
        }
        distance = first.m_closestHitFraction * reach;
        normal = glm::dvec3(ToGlm(first.normal));
        return true;
    }

    glm::vec3 origin_;
    glm::vec3 direction_;
    float distance_;
    LayerMask mask_;
    QueryTriggers triggers_;
    std::vector<RawHit>* all_;
    std::optional<RawHit> closest_;
};

btScalar OverlapQuery::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0,
                                       int, int index0, const btCollisionObjectWrapper* w1, int,
                                       int index1) {
    const bool probeFirst = w0->getCollisionObject() == &probe;
    const btCollisionObject& other = *(probeFirst ? w1 : w0)->getCollisionObject();
    ColliderRecord* record = World::Resolve(other, probeFirst ? index1 : index0);
    if (record == nullptr ||
        !Accepts(*record, static_cast<LayerMask>(m_collisionFilterMask), triggers) ||
        AlreadyListed(hits, record)) {
        return 0;
    }
    // The point on the other collider's surface.
    const btVector3& onOther =
        probeFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
    hits.push_back({record, ToGlm(onOther), {}, 0.0f});
    return 0;
}

btScalar SweepQuery::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorld) {
    const btCollisionObject& object = *result.m_hitCollisionObject;
    ColliderRecord* record = World::Resolve(object, ChildIndex(result.m_localShapeInfo));
    if (record == nullptr ||
        !Accepts(*record, static_cast<LayerMask>(m_collisionFilterMask), triggers) ||
        AlreadyListed(*hits, record)) {
        return m_closestHitFraction;
    }
    hits->push_back({record, ToGlm(result.m_hitPointLocal),
                     WorldNormal(object, result.m_hitNormalLocal, inWorld), result.m_hitFraction});
    return m_closestHitFraction;
}

}  // namespace

// --- construction ------------------------------------------------------------------------------

World::World(LayerSettings& layers, ContactTracker& contacts)
    : layers_(layers),
      contacts_(contacts),
      layerRevision_(layers.GetRevision()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      watch_(std::make_unique<PairWatch>()),
      sphereBox_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      boxSphere_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    boxSphere_->m_swapped = true;
    // Bullet ships an exact sphere-box contact but leaves it off by default, so the commonest
    // pair (a ball or shell on a floor box) would run the general convex test at twice the cost.
    // It is on here; the contact tests cover its corner cases (resting contact, a centre inside a
    // box).
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             boxSphere_.get());
    world_->setGravity(kGravity);
    // Static objects are re-boxed when they move (see Place), so each step boxes only what the
    // simulation moves.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(watch_.get());
}

World::~World() {
    // Components have all left by now (OnDisable runs before any object is freed); whatever is
    // still listed leaves Bullet before Bullet goes.
    for (auto& record : colliders_) {
        if (record->standalone) {
            world_->removeCollisionObject(record->standalone.get());
        }
    }
    for (auto& body : bodies_) {
        world_->removeRigidBody(body->body.get());
    }
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    bodies_.clear();
    colliders_.clear();
}

// --- registration ------------------------------------------------------------------------------

void World::Add(Collider& collider) {
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.collider = &collider;
    record.transform = collider.GetTransform();
    record.object = collider.GetGameObject();
    record.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    record.trigger = collider.IsTrigger() && !record.controller;
    record.layer = record.object->GetLayer();
    record.world = this;
    record.scale = record.transform->GetLossyScale();
    record.shape = collider.CreateShape(record.scale);
    record.controllerPosition = record.transform->GetPosition();
    record.slot = colliders_.size();
    collider.record_ = &record;
    colliders_.push_back(std::move(owned));
    record.transform->AddListener(record);
    ++addedSinceBalance_;
    stepsSinceAdded_ = 0;
    Attach(record, record.controller ? nullptr : FindBody(collider));
}

void World::Remove(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) {
        return;
    }
    contacts_.EndPairsOf(collider);
    Detach(*record);
    record->transform->RemoveListener(*record);
    Unqueue(*record);
    collider.record_ = nullptr;
    const std::size_t slot = record->slot;
    if (slot + 1 != colliders_.size()) {
        colliders_[slot] = std::move(colliders_.back());
        colliders_[slot]->slot = slot;
    }
    colliders_.pop_back();
}

void World::Refresh(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) {
        return;
    }
    const bool trigger = collider.IsTrigger() && !record->controller;
    if (trigger != record->trigger) {
        contacts_.EndPairsOf(collider);
    }
    Detach(*record);
    record->trigger = trigger;
    record->shape = collider.CreateShape(record->scale);
    Attach(*record, record->controller ? nullptr : FindBody(collider));
}

BodyRecord* World::FindBody(const Collider& collider) const {
    for (const GameObject* go = collider.GetGameObject(); go != nullptr; go = go->GetParent()) {
        for (Rigidbody* rb : go->GetComponents<Rigidbody>()) {
            if (rb->record_ != nullptr) {
                return rb->record_;
            }
        }
    }
    return nullptr;
}

void World::Attach(ColliderRecord& record, BodyRecord* body) {
    record.body = body;
    if (body != nullptr && !record.trigger) {
        body->solids.push_back(&record);
        Rebuild(*body);
        return;
    }
    if (body != nullptr) {
        body->triggers.push_back(&record);
    }
    AddStandalone(record);
}

void World::Detach(ColliderRecord& record) {
    if (record.standalone) {
        RemoveStandalone(record);
    }
    BodyRecord* body = record.body;
    record.body = nullptr;
    if (body == nullptr) {
        return;
    }
    auto& list = record.trigger ? body->triggers : body->solids;
    list.erase(std::remove(list.begin(), list.end(), &record), list.end());
    if (!record.trigger) {
        record.childIndex = -1;
        Rebuild(*body);  // now, while the compound may still point at this record's shape
    }
}

void World::Reattach(ColliderRecord& record, BodyRecord* body) {
    // A new layer, scale or body: rebuild the shape and put the collider where it now belongs.
    Detach(record);
    record.scale = record.transform->GetLossyScale();
    record.shape = record.collider->CreateShape(record.scale);
    Attach(record, body);
}

void World::Queue(ColliderRecord& record) {
    record.queued = true;
    dirtyColliders_.push_back(&record);
}

void World::Queue(BodyRecord& body) {
    body.queued = true;
    dirtyBodies_.push_back(&body);
}

void World::Unqueue(ColliderRecord& record) {
    if (record.queued) {
        dirtyColliders_.erase(std::find(dirtyColliders_.begin(), dirtyColliders_.end(), &record));
        record.queued = false;
    }
    record.pending = 0;
}

void World::Unqueue(BodyRecord& body) {
    if (body.queued) {
        dirtyBodies_.erase(std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &body));
        body.queued = false;
    }
    body.pending = 0;
}

bool TransformMirror::Note(unsigned changes) {
    if (muted) {
        return false;
    }
    pending |= changes;
    return !queued;
}

void ColliderRecord::OnTransformChanged(unsigned changes) {
    if (Note(changes)) {
        world->Queue(*this);
    }
}

void BodyRecord::OnTransformChanged(unsigned changes) {
    if (Note(changes)) {
        world->Queue(*this);
    }
}

void World::AddStandalone(ColliderRecord& record) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape->bullet.get());
    int flags = record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    const bool isStatic = record.body == nullptr && !record.controller;
    if (isStatic) {
        // Asleep: only a mover's move wakes it, for one step (see Place).
        flags |= record.mover ? btCollisionObject::CF_KINEMATIC_OBJECT
                              : btCollisionObject::CF_STATIC_OBJECT;
        object->setActivationState(ISLAND_SLEEPING);
    } else {
        // Moved by us each step, like a kinematic body.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    }
    object->setCollisionFlags(flags);
    object->setUserPointer(&record);
    object->setUserIndex(kStandaloneTag);
    object->setWorldTransform(StandalonePose(record));
    world_->addCollisionObject(object.get(), Group(record), Mask(record));
    record.standalone = std::move(object);
    if (isStatic) {
        WakeAround(*record.standalone);
    }
}

void World::RemoveStandalone(ColliderRecord& record) {
    // Bodies resting on a vanishing static collider must wake up to fall.
    WakeAround(*record.standalone);
    world_->removeCollisionObject(record.standalone.get());
    record.standalone.reset();
    if (record.awake) {
        record.awake = false;
        awakeMovers_.erase(std::find(awakeMovers_.begin(), awakeMovers_.end(), &record));
    }
}

void World::Add(Rigidbody& rigidbody) {
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& body = *owned;
    body.rigidbody = &rigidbody;
    body.transform = rigidbody.GetTransform();
    body.world = this;
    body.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.GetMass(), nullptr,
                                                  body.compound.get());
    body.body = std::make_unique<btRigidBody>(info);
    const btTransform pose(ToBullet(body.transform->GetRotation()),
                           ToBullet(body.transform->GetPosition()));
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    body.written = pose;
    body.body->setUserPointer(&body);
    body.body->setUserIndex(kBodyTag);
    body.slot = bodies_.size();
    rigidbody.record_ = &body;
    bodies_.push_back(std::move(owned));
    body.transform->AddListener(body);
    ++addedSinceBalance_;
    stepsSinceAdded_ = 0;

    // Colliders below that now have this as their nearest body move into it.
    for (Collider* collider : rigidbody.GetGameObject()->GetComponentsInChildren<Collider>()) {
        ColliderRecord* record = collider->record_;
        if (record != nullptr && !record->controller && record->body != &body &&
            FindBody(*collider) == &body) {
            Detach(*record);
            record->body = &body;
            if (record->trigger) {
                body.triggers.push_back(record);
                AddStandalone(*record);
            } else {
                body.solids.push_back(record);
            }
        }
    }
    Rebuild(body);
    if (!rigidbody.IsKinematic()) {
        body.body->setLinearVelocity(ToBullet(rigidbody.velocity_) * body.body->getLinearFactor());
        body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_) *
                                      body.body->getAngularFactor());
    }
}

void World::Remove(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (body == nullptr) {
        return;
    }
    if (!rigidbody.IsKinematic()) {
        rigidbody.velocity_ = ToGlm(body->body->getLinearVelocity());
        rigidbody.angularVelocity_ = ToGlm(body->body->getAngularVelocity());
    }
    std::vector<ColliderRecord*> riders = body->solids;
    riders.insert(riders.end(), body->triggers.begin(), body->triggers.end());
    for (ColliderRecord* record : riders) {
        if (record->standalone) {
            RemoveStandalone(*record);
        }
        record->body = nullptr;
        record->childIndex = -1;
    }
    WakeAround(*body->body);
    world_->removeRigidBody(body->body.get());
    body->transform->RemoveListener(*body);
    Unqueue(*body);
    rigidbody.record_ = nullptr;
    const std::size_t slot = body->slot;
    if (slot + 1 != bodies_.size()) {
        bodies_[slot] = std::move(bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();  // frees the compound only after the body left the world
    for (ColliderRecord* record : riders) {
        Attach(*record, FindBody(*record->collider));
    }
}

void World::Reconfigure(BodyRecord& body) {
    Rebuild(body);
    // Its riding triggers change role with it.
    for (ColliderRecord* record : body.triggers) {
        RemoveStandalone(*record);
        AddStandalone(*record);
    }
}

void World::Rebuild(BodyRecord& body) {
    // The body leaves the world first, which drops its pairs and the algorithms that point into
    // the old compound.
    if (body.body->isInWorld()) {
        world_->removeRigidBody(body.body.get());
    }
    int group = 0;
    int mask = 0;
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
        ColliderRecord& record = *body.solids[i];
        record.childIndex = static_cast<int>(i);
        group |= Group(record);
        mask |= Mask(record);
    }
    if (body.solids.size() == 1 && AtPivot(*body.solids[0], body)) {
        body.body->setCollisionShape(body.solids[0]->shape->bullet.get());
        body.compound.reset();
    } else {
        // Also for no solid at all: an empty compound still falls and carries riding triggers.
        auto compound = std::make_unique<btCompoundShape>(body.solids.size() > 8);
        for (ColliderRecord* record : body.solids) {
            compound->addChildShape(ChildPose(*record, body), record->shape->bullet.get());
        }
        body.body->setCollisionShape(compound.get());
        body.compound = std::move(compound);
    }
    ApplySettings(body);
    world_->addRigidBody(body.body.get(), group, mask);
    ApplySettings(body);  // adding resets the gravity of bodies that want none
}

void World::ApplySettings(BodyRecord& body) {
    const Rigidbody& rb = *body.rigidbody;
    btRigidBody& bt = *body.body;
    int flags = bt.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.IsKinematic()) {
        bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setMassProps(0.0f, btVector3(0, 0, 0));
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
        bt.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bt.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        if (!body.solids.empty()) {
            bt.getCollisionShape()->calculateLocalInertia(rb.GetMass(), inertia);
        }
        bt.setMassProps(rb.GetMass(), inertia);
        if (bt.getActivationState() == DISABLE_DEACTIVATION) {
            bt.forceActivationState(ACTIVE_TAG);
        }
        bt.activate(true);
    }
    bt.updateInertiaTensor();
    if (rb.GetUseGravity()) {
        bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(kGravity);
    } else {
        bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints c = rb.GetConstraints();
    const btVector3 linear(Frozen(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                           Frozen(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                           Frozen(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
    const btVector3 angular(Frozen(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                            Frozen(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                            Frozen(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
    bt.setLinearFactor(linear);
    bt.setAngularFactor(angular);
    bt.setLinearVelocity(bt.getLinearVelocity() * linear);
    bt.setAngularVelocity(bt.getAngularVelocity() * angular);
}

// --- poses, filters, transform sync ------------------------------------------------------------

btTransform World::StandalonePose(const ColliderRecord& record) const {
    const glm::vec3 center = record.collider->GetCenter();
    if (record.controller) {
        // Always upright, wherever the object turns.
        const glm::vec3 offset = record.transform->GetRotation() * (center * record.scale);
        return btTransform(btQuaternion::getIdentity(),
                           ToBullet(record.controllerPosition + offset));
    }
    return btTransform(ToBullet(record.transform->GetRotation()),
                       ToBullet(record.transform->TransformPoint(center)));
}

btTransform World::ChildPose(const ColliderRecord& record, const BodyRecord& body) const {
    const glm::quat inverse = glm::inverse(body.transform->GetRotation());
    const glm::vec3 world = record.transform->TransformPoint(record.collider->GetCenter());
    return btTransform(ToBullet(inverse * record.transform->GetRotation()),
                       ToBullet(inverse * (world - body.transform->GetPosition())));
}

bool World::AtPivot(const ColliderRecord& record, const BodyRecord& body) const {
    const btTransform pose = ChildPose(record, body);
    return pose.getOrigin().length2() < 1e-12f &&
           std::abs(std::abs(pose.getRotation().w()) - 1.0f) < 1e-6f;
}

int World::Group(const ColliderRecord& record) const {
    return static_cast<int>(1u << record.layer);
}

int World::Mask(const ColliderRecord& record) const {
    return static_cast<int>(layers_.GetCollisionMask(record.layer));
}

void World::RefilterAll() {
    for (auto& record : colliders_) {
        if (record->standalone) {
            world_->removeCollisionObject(record->standalone.get());
            world_->addCollisionObject(record->standalone.get(), Group(*record), Mask(*record));
        }
    }
    for (auto& body : bodies_) {
        Rebuild(*body);
    }
}

void World::WakeAround(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* body = btRigidBody::upcast(object);
                body != nullptr && !body->isStaticOrKinematicObject()) {
                body->activate(true);
            }
            return true;
        }
    } waker;
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 margin(kContactOffset, kContactOffset, kContactOffset);
    broadphase_->aabbTest(min - margin, max + margin, waker);
}

void World::Place(ColliderRecord& record) {
    if (record.standalone) {
        if (record.standalone->isStaticObject()) {
            MakeMover(record);
        }
        if (record.mover && !record.awake) {
            // Awake for the next step only, so that it wakes what it now touches; at rest it is
            // left asleep like a static collider.
            record.awake = true;
            record.standalone->forceActivationState(ACTIVE_TAG);
            awakeMovers_.push_back(&record);
        }
        record.standalone->setWorldTransform(StandalonePose(record));
        world_->updateSingleAabb(record.standalone.get());
        return;
    }
    BodyRecord& body = *record.body;
    if (!body.compound) {
        if (!AtPivot(record, body)) {
            Rebuild(body);  // it left the pivot: the body needs a compound now
        }
        return;
    }
    body.compound->updateChildTransform(record.childIndex, ChildPose(record, body));
    world_->updateSingleAabb(body.body.get());
    body.body->activate(true);
}

void World::MakeMover(ColliderRecord& record) {
    // A static object that moves has to search the broadphase for sleeping bodies around its old
    // and new places on every move; a kinematic one wakes what it touches through its contacts
    // in the step, and PairWatch wakes what it leaves behind. Its pairs stay those of a static
    // collider (see RoleOf), so contacts and trigger messages are as they were.
    record.mover = true;
    btCollisionObject& object = *record.standalone;
    object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
}

void World::RebalanceIfBuilt() {
    // Bullet files new objects in its tree of moving ones and, once they have kept still for a
    // few steps, moves them one at a time into its tree of still ones. Either way objects added
    // one by one leave the trees lopsided (a field of 100 ducks comes out 17 levels deep where 7
    // would do), and every ray walks them. So once a bulk of additions has settled, both trees
    // are rebuilt balanced, here in the step: a query never pays for it.
    constexpr std::size_t kBulk = 32;
    if (addedSinceBalance_ < kBulk || ++stepsSinceAdded_ < btDbvtBroadphase::STAGECOUNT) {
        return;
    }
    addedSinceBalance_ = 0;
    broadphase_->optimize();
}

void World::SettleMovers() {
    for (ColliderRecord* record : awakeMovers_) {
        record->awake = false;
        record->standalone->forceActivationState(ISLAND_SLEEPING);
    }
    awakeMovers_.clear();
}

void World::Teleport(BodyRecord& body) {
    const btTransform pose(ToBullet(body.transform->GetRotation()),
                           ToBullet(body.transform->GetPosition()));
    body.body->setWorldTransform(pose);
    if (!body.rigidbody->IsKinematic()) {
        // A kinematic body keeps its previous pose here so the step derives its velocity.
        body.body->setInterpolationWorldTransform(pose);
        body.body->activate(true);
    }
    body.written = pose;
    world_->updateSingleAabb(body.body.get());
}

void World::Sync() {
    if (layers_.GetRevision() != layerRevision_) {
        layerRevision_ = layers_.GetRevision();
        RefilterAll();
    }
    for (BodyRecord* body : dirtyBodies_) {
        body->queued = false;
        body->pending = 0;
        ++syncCount_;
        Teleport(*body);
    }
    dirtyBodies_.clear();
    // Syncing a collider moves no transform, but work from a copy all the same: a record is
    // queued only through its own list entry.
    scratch_.swap(dirtyColliders_);
    for (ColliderRecord* record : scratch_) {
        const unsigned changes = record->pending;
        record->queued = false;
        record->pending = 0;
        ++syncCount_;
        const int layer = record->object->GetLayerUnchecked();  // records hold live objects only
        const bool relayered = layer != record->layer;
        record->layer = layer;
        // The nearest body changes only with the hierarchy (bodies joining or leaving the chain
        // move their colliders themselves).
        BodyRecord* body = record->body;
        if ((changes & Transform::Listener::Parent) != 0 && !record->controller) {
            body = FindBody(*record->collider);
        }
        if (relayered || body != record->body ||
            record->transform->GetLossyScale() != record->scale) {
            Reattach(*record, body);
        } else {
            Place(*record);
        }
    }
    scratch_.clear();
}

// --- the fixed step ----------------------------------------------------------------------------

void World::Step(float dt) {
    Sync();
    world_->stepSimulation(dt, 0, dt);
    SettleMovers();
    RebalanceIfBuilt();
    WriteBack();
    ReportContacts();
}

void World::WriteBack() {
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        if (body.rigidbody->IsKinematic()) {
            continue;
        }
        const btTransform& pose = body.body->getWorldTransform();
        if (pose.getOrigin() == body.written.getOrigin() &&
            pose.getBasis() == body.written.getBasis()) {
            continue;  // asleep or at rest: leave the transform (and its change count) alone
        }
        body.written = pose;
        // Our own write is not a move to sync back: the body and its solids stay as they are
        // (riding triggers and nested bodies follow at the next sync).
        body.muted = true;
        for (ColliderRecord* record : body.solids) {
            record->muted = true;
        }
        body.transform->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        body.muted = false;
        for (ColliderRecord* record : body.solids) {
            record->muted = false;
        }
    }
}

ColliderRecord* World::Resolve(const btCollisionObject& object, int index) {
    if (object.getUserIndex() == kStandaloneTag) {
        return static_cast<ColliderRecord*>(object.getUserPointer());
    }
    const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
    if (!body->compound) {
        return body->solids.front();
    }
    if (index < 0 || index >= static_cast<int>(body->solids.size())) {
        return nullptr;
    }
    return body->solids[static_cast<std::size_t>(index)];
}

void World::ReportContacts() {
    contacts_.BeginStep();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.getDistance() > kContactOffset) {
                continue;
            }
            ColliderRecord* a = Resolve(*manifold.getBody0(), point.m_index0);
            ColliderRecord* b = Resolve(*manifold.getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b ||
                layers_.GetIgnoreLayerCollision(a->layer, b->layer)) {
                continue;
            }
            ContactPoint contact;
            contact.point =
                ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = ToGlm(point.m_normalWorldOnB);  // points from b toward a
            contact.separation = point.getDistance();
            contacts_.Report(*a->collider, *b->collider, a->trigger || b->trigger, contact);
        }
    }
    contacts_.EndStep();
}

// --- queries -----------------------------------------------------------------------------------

std::optional<RawHit> World::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                     float distance, LayerMask mask, QueryTriggers triggers) {
    Sync();
    if (distance <= 0.0f || mask == 0) {
        return std::nullopt;
    }
    RayWalk walk(origin, direction, distance, mask, triggers, nullptr);
    broadphase_->rayTest(ToBullet(origin), ToBullet(origin + direction * distance), walk);
    return walk.Closest();
}

std::vector<RawHit> World::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                      float distance, LayerMask mask, QueryTriggers triggers) {
    Sync();
    std::vector<RawHit> hits;
    if (distance <= 0.0f || mask == 0) {
        return hits;
    }
    RayWalk walk(origin, direction, distance, mask, triggers, &hits);
    broadphase_->rayTest(ToBullet(origin), ToBullet(origin + direction * distance), walk);
    return hits;
}

std::vector<RawHit> World::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                         QueryTriggers triggers) {
    Sync();
    if (mask == 0) {
        return {};
    }
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapQuery query(probe, mask, triggers);
    world_->contactTest(&probe, query);
    return std::move(query.hits);
}

std::vector<RawHit> World::SphereCastAll(const glm::vec3& origin, float radius,
                                         const glm::vec3& direction, float distance, LayerMask mask,
                                         QueryTriggers triggers) {
    // Colliders the sphere starts in are hits at distance 0 facing back along the cast.
    std::vector<RawHit> hits = OverlapSphere(origin, radius, mask, triggers);
    for (RawHit& hit : hits) {
        hit.normal = -direction;
    }
    if (distance <= 0.0f || mask == 0) {
        return hits;
    }
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * distance));
    const std::size_t overlaps = hits.size();
    SweepQuery query(mask, triggers, &hits);
    world_->convexSweepTest(&sphere, from, to, query);
    for (std::size_t i = overlaps; i < hits.size(); ++i) {
        hits[i].distance *= distance;
    }
    return hits;
}

// --- character controller ----------------------------------------------------------------------

bool World::Blocks(const ColliderRecord& controller, const ColliderRecord& other) const {
    return &other != &controller && !other.trigger &&
           !other.transform->IsChildOf(controller.transform) &&
           !layers_.GetIgnoreLayerCollision(controller.layer, other.layer) &&
           (other.body == nullptr || other.body->rigidbody->GetDetectCollisions());
}

void World::Move(CharacterController& controller, const glm::vec3& motion) {
    Sync();
    ColliderRecord& self = *controller.record_;
    const btConvexShape& capsule = static_cast<const btConvexShape&>(*self.shape->bullet);
    const LayerMask blockers = layers_.GetCollisionMask(self.layer);
    const glm::vec3 start = self.controllerPosition;
    glm::vec3 position = start;
    const btVector3 offset = StandalonePose(self).getOrigin() - ToBullet(start);
    const auto centreAt = [&](const glm::vec3& pivot) {
        return btTransform(btQuaternion::getIdentity(), ToBullet(pivot) + offset);
    };

    // Out of anything it was left inside of (a collider that appeared or moved onto it).
    struct Penetration : btCollisionWorld::ContactResultCallback {
        const World* world = nullptr;
        const ColliderRecord* self = nullptr;
        float depth = 0.0f;
        glm::vec3 normal{0.0f};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return MaskSees(proxy, static_cast<LayerMask>(m_collisionFilterMask));
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            const bool selfFirst = w0->getCollisionObject() == self->standalone.get();
            const ColliderRecord* other = World::Resolve(
                *(selfFirst ? w1 : w0)->getCollisionObject(), selfFirst ? index1 : index0);
            if (other != nullptr && world->Blocks(*self, *other) && -point.getDistance() > depth) {
                depth = -point.getDistance();
                const glm::vec3 n = ToGlm(point.m_normalWorldOnB);  // from b toward a
                normal = selfFirst ? n : -n;
            }
            return 0;
        }
    };
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        self.standalone->setWorldTransform(centreAt(position));
        Penetration penetration;
        penetration.world = this;
        penetration.self = &self;
        penetration.m_collisionFilterGroup = static_cast<int>(kAllLayers);
        penetration.m_collisionFilterMask = static_cast<int>(blockers);
        world_->contactTest(self.standalone.get(), penetration);
        if (penetration.depth <= 0.0f) {
            break;
        }
        position += penetration.normal * (penetration.depth + kSkinWidth);
    }

    // Then along the motion, sliding along each surface it meets.
    struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        Sweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return MaskSees(proxy, static_cast<LayerMask>(m_collisionFilterMask));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool inWorld) override {
            const btCollisionObject& object = *result.m_hitCollisionObject;
            const ColliderRecord* other =
                World::Resolve(object, ChildIndex(result.m_localShapeInfo));
            const glm::vec3 normal = WorldNormal(object, result.m_hitNormalLocal, inWorld);
            // Surfaces it moves away from or along do not stop it.
            if (other == nullptr || !world->Blocks(*self, *other) ||
                glm::dot(normal, direction) >= 0.0f) {
                return m_closestHitFraction;
            }
            hitNormal = normal;
            return ClosestConvexResultCallback::addSingleResult(result, true);
        }
        const World* world = nullptr;
        const ColliderRecord* self = nullptr;
        glm::vec3 direction{0.0f};
        glm::vec3 hitNormal{0.0f};
    };
    bool grounded = false;
    glm::vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) {
            break;
        }
        const glm::vec3 direction = remaining / length;
        const float reach = length + kSkinWidth;
        const btTransform from = centreAt(position);
        const btTransform to = centreAt(position + direction * reach);
        Sweep sweep(from.getOrigin(), to.getOrigin());
        sweep.world = this;
        sweep.self = &self;
        sweep.direction = direction;
        sweep.m_collisionFilterGroup = static_cast<int>(kAllLayers);
        sweep.m_collisionFilterMask = static_cast<int>(blockers);
        world_->convexSweepTest(&capsule, from, to, sweep);
        if (!sweep.hasHit()) {
            position += remaining;
            break;
        }
        const float travel =
            std::clamp(sweep.m_closestHitFraction * reach - kSkinWidth, 0.0f, length);
        position += direction * travel;
        if (sweep.hitNormal.y >= kGroundNormalY) {
            grounded = true;
        }
        remaining = direction * (length - travel);
        remaining -= sweep.hitNormal * glm::dot(remaining, sweep.hitNormal);
    }

    self.controllerPosition = position;
    self.standalone->setWorldTransform(centreAt(position));
    world_->updateSingleAabb(self.standalone.get());
    self.muted = true;  // placed already
    self.transform->SetPosition(position);
    self.muted = false;
    const float dt = Runtime::Current().GetClock().GetDeltaTime();
    controller.velocity_ = dt > 0.0f ? (position - start) / dt : glm::vec3(0.0f);
    controller.grounded_ = grounded;
}

}  // namespace engine::detail
