/*
 * Runs a projectile from its start to its removal, driven by a lifetime countdown and by
 * collisions, either of which may detonate it. The first collision deals damage and may restart
 * the countdown, while the chosen collision action is applied at every collision. A stuck
 * projectile is not parented to what it hit: a separate anchor object is, and the projectile
 * copies the anchor's pose each frame. Damage and events run listeners that may destroy the
 * projectile, so the update and collision steps keep its memory alive and test IsDestroyed before
 * using its object again.
 */
#include "kit/scripts/Projectile.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pool/PrefabManager.h"
#include "framework/util/FrameworkUtility.h"
#include "framework/util/Layers.h"
#include "kit/general/ObjectNamer.h"
#include "kit/general/console/Logger.h"
#include "kit/scripts/ColliderDamageMultiplier.h"
#include "kit/scripts/Health.h"

namespace Torvane::Scripts {

namespace {

using engine::RigidbodyConstraints;

constexpr float kLandingEffectSeconds = 1.0f;
constexpr const char* kStickPointName = "StickPoint";

// Clears only the rotation bits, so position constraints on the body survive.
RigidbodyConstraints WithoutRotationFreeze(RigidbodyConstraints constraints) {
    return static_cast<RigidbodyConstraints>(
        static_cast<unsigned>(constraints) &
        ~static_cast<unsigned>(RigidbodyConstraints::FreezeRotation));
}

}  // namespace

void Projectile::OnCreate() {
    // Fetched once; StickTo and FollowStickPoint dereference it without a test, relying on the
    // exception below for a missing body.
    RigidbodyProperty = GetComponent<engine::Rigidbody>();
    if (!RigidbodyProperty) {
        Utilities::General::Console::Logger::ThrowException<Projectile>(
            "A projectile needs a Rigidbody on its own object.",
            "Add a Rigidbody beside the Projectile.", GetGameObject(), this);
    }
}

void Projectile::OnStart() {
    // The shorter-lived scheme of two lifetimes applies only when the projectile can outlast its
    // collision. With Despawn, or with the post-collision lifetime off, one countdown covers the
    // whole life.
    const bool lifetimeRestartsAtCollision =
        _CollisionAction != CollisionAction::Despawn && _IsPostCollisionLifetimeEnabled;
    LifetimeCountDown.Start(lifetimeRestartsAtCollision ? _PreCollisionLifetime : _WholeLifetime);
    _OnSpawn.Invoke();
}

void Projectile::OnUpdate() {
    // Listeners may destroy this object; the rest of the step still reads its fields.
    const auto keep = shared_from_this();
    if (LifetimeCountDown.CurrentCount() <= 0.0f && LifetimeCountDown.HasStarted()) {
        if (_WillDetonateOnLifetimeEnd) {
            Detonate();
        }
        _OnLifetimeEnd.Invoke();
        // The anchor hangs under the hit object, not under the projectile, so it has to be
        // destroyed separately.
        if (StickPoint) {
            engine::Object::Destroy(StickPoint.Get());
        }
        if (!IsDestroyed()) {
            engine::Object::Destroy(GetGameObject());
        }
    }
    // Also reached after the destruction above, where its own IsDestroyed test makes it do
    // nothing.
    FollowStickPoint();
    LifetimeCountDown.Update();
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    const auto keep = shared_from_this();
    if (!HasFirstCollisionHappened) {
        // Marked before anything below can run callbacks (damage and detonation listeners, the
        // landing effect's wake-up): a collision re-entering from one of them is not a first one
        // and must not damage or detonate again.
        HasFirstCollisionHappened = true;
        if (collision.gameObject) {
            // The search goes up through the parents, so a hit on a body part reaches the Health
            // above it. The collider is passed along so that the part's own damage multiplier
            // applies.
            if (Health* health = collision.gameObject->GetComponentInParent<Health>()) {
                health->InflictDamage(_DamageOnFirstCollision, collision.collider.Get());
            }
        }
        if (_WillDetonateOnCollision) {
            Detonate();
        }
        // Inside the first-collision branch, so later bounces do not extend the projectile's life.
        if (_IsPostCollisionLifetimeEnabled) {
            LifetimeCountDown.Start(_PostCollisionLifetime);
        }
    }
    // Runs at later collisions too: a projectile that has come loose from its anchor can stick
    // again.
    switch (_CollisionAction) {
        case CollisionAction::Stick:
            StickTo(collision);
            break;
        case CollisionAction::Despawn:
            if (!IsDestroyed()) {
                engine::Object::Destroy(GetGameObject());
            }
            break;
        case CollisionAction::Drop:
            break;
    }
    // Works from the collision data alone, so it can still run after the projectile has been
    // destroyed.
    SpawnLandingEffect(collision);
    _OnCollision.Invoke();
}

void Projectile::SpawnLandingEffect(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    // Needs a hit object on a floor layer and at least one contact, because the effect is placed
    // at the first contact point.
    if (other == nullptr || collision.contacts.empty() ||
        !FrameworkUtility::IsInLayerMask(other, Layers::Floor.GetMask())) {
        return;
    }
    auto& pool = Vorn::Prefab::Manager::PrefabManager::Instance();
    engine::GameObject* effect =
        pool.Spawn(Vorn::Prefab::API::PrefabType::FX_Gun_Land, collision.contacts.front().point);
    pool.Recycle(effect, kLandingEffectSeconds);
}

void Projectile::Detonate() {
    // A listener of this collision destroyed the projectile: there is nothing left to go off.
    if (IsDestroyed()) {
        return;
    }
    // Tested before anything is spawned or damaged, so a missing template leaves no half-done
    // detonation.
    if (!_GameObjectToSpawnOnDetonation) {
        throw engine::NullReferenceError(
            "Projectile '" + GetGameObject()->GetName() +
            "' cannot detonate: _GameObjectToSpawnOnDetonation is not set");
    }
    const engine::Transform* transform = GetTransform();
    // Copied up front: a damage listener may destroy the projectile, and the push that follows
    // still needs the centre.
    const glm::vec3 centre = transform->GetPosition();
    engine::GameObject* copy =
        engine::Instantiate(*_GameObjectToSpawnOnDetonation, centre, transform->GetRotation());
    Utilities::General::ObjectNamer::ShortenName(*copy);
    if (_MaximumDetonationAreaDamage > 0.0f) {
        DealAreaDamage(centre);
    }
    // The push makes its own overlap query after the damage, so it works on what the damage
    // listeners left in place.
    if (_DetonationExplosionForce > 0.0f) {
        PushBodies(centre);
    }
    // The copy is tested again because the damage listeners may have destroyed it.
    if (_IsDetonationGameObjectLifetimeLimited && engine::IsAlive(copy)) {
        engine::Object::Destroy(copy, _DetonationGameObjectLifetime);
    }
}

void Projectile::DealAreaDamage(const glm::vec3& centre) {
    const float radius = _DetonationAreaRadius;
    const float maximum = _MaximumDetonationAreaDamage;
    const std::vector<engine::Ref<engine::Collider>> found =
        engine::Physics::Get().OverlapSphere(centre, radius);
    for (const engine::Ref<engine::Collider>& ref : found) {
        // An earlier target's damage listener may have destroyed this one.
        engine::Collider* collider = ref.Get();
        if (collider == nullptr) {
            continue;
        }
        // Looks on the collider's own object only. Colliders on child parts are passed over here
        // and are measured in the loop below, through the Health above them.
        Health* health = collider->GetComponent<Health>();
        if (health == nullptr) {
            continue;
        }
        // The worst-hit part decides the loss; parts are not added up. With maximum 100 and radius
        // 4, a part at distance 1 loses 75, and one at distance 2 with a multiplier of 2 loses 50
        // * 2 = 100, so 100 is dealt. If no part is within the radius this stays 0, which
        // InflictDamage ignores.
        float largest = 0.0f;
        for (engine::Collider* part : health->GetComponentsInChildren<engine::Collider>()) {
            const glm::vec3 pivot = part->GetTransform()->GetPosition();
            // Measured to the pivot, not the surface; a radius of 0 reaches nothing.
            const float distance = glm::distance(centre, pivot);
            // The comparison comes first, so a radius of 0 gives 1 and is never divided by.
            const float t = distance >= radius ? 1.0f : distance / radius;
            float loss = maximum - maximum * t;
            if (const auto* multiplier = part->GetComponent<ColliderDamageMultiplier>()) {
                loss *= multiplier->DamageMultiplication;
            }
            largest = std::max(largest, loss);
        }
        // The factors are in the loss already, so no collider is named.
        health->InflictDamage(largest, nullptr);
    }
}

void Projectile::PushBodies(const glm::vec3& centre) {
    const std::vector<engine::Ref<engine::Collider>> found =
        engine::Physics::Get().OverlapSphere(centre, _DetonationAreaRadius);
    for (const engine::Ref<engine::Collider>& ref : found) {
        engine::Collider* collider = ref.Get();
        // Colliders without an attached body are skipped, as there is nothing to push.
        engine::Rigidbody* body = collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
        if (body != nullptr) {
            body->AddExplosionForce(_DetonationExplosionForce, centre, _DetonationAreaRadius,
                                    RigidbodyExplosionUpwardsModifier, engine::ForceMode::Impulse);
        }
    }
}

void Projectile::StickTo(const engine::Collision& collision) {
    // Nothing to ride on when the hit object went before the message arrived.
    if (HasStuckToCollider || !collision.gameObject || IsDestroyed()) {
        return;
    }
    engine::Rigidbody& body = *RigidbodyProperty;
    // While stuck, the pose comes from the anchor, so the body must neither turn by itself nor
    // collide with what it rides on. FollowStickPoint undoes both settings on release.
    body.SetConstraints(body.GetConstraints() | RigidbodyConstraints::FreezeRotation);
    body.SetDetectCollisions(false);
    // An anchor left from an earlier stick (its object was deactivated) is not needed any more.
    if (StickPoint) {
        engine::Object::Destroy(StickPoint.Get());
    }
    const engine::Transform* transform = GetTransform();
    engine::GameObject* anchor = engine::GameObject::Create(kStickPointName);
    // Posed before it is parented, so the anchor marks where the projectile was at impact and then
    // moves with the hit object.
    anchor->GetTransform()->SetPositionAndRotation(transform->GetPosition(),
                                                   transform->GetRotation());
    anchor->GetTransform()->SetParent(collision.gameObject->GetTransform(), true);
    StickPoint = anchor;
    HasStuckToCollider = true;
}

void Projectile::FollowStickPoint() {
    if (!HasStuckToCollider || IsDestroyed()) {
        return;
    }
    engine::GameObject* anchor = StickPoint.Get();
    if (anchor != nullptr && anchor->IsActiveInHierarchy()) {
        const engine::Transform* anchorTransform = anchor->GetTransform();
        GetTransform()->SetPositionAndRotation(anchorTransform->GetPosition(),
                                               anchorTransform->GetRotation());
        return;
    }
    // The anchor is gone or inactive, so the projectile is released: it can turn and collide
    // again, and clearing the flag lets the next collision stick it anew. An inactive anchor stays
    // in StickPoint until the next stick or the end of the lifetime destroys it.
    engine::Rigidbody& body = *RigidbodyProperty;
    body.SetConstraints(WithoutRotationFreeze(body.GetConstraints()));
    body.SetDetectCollisions(true);
    HasStuckToCollider = false;
}

}  // namespace Torvane::Scripts
