#pragma once
// The component of the projectile templates that the fire step launches. It lives for a set
// lifetime, damages what it first hits, then despawns, drops or sticks by its collision action;
// it may detonate (a spawned effect, area damage with a linear fall-off, an explosion impulse) at
// its first collision, at its lifetime end or both, and it marks every contact with the floor with
// the pooled landing effect. Its object must carry a rigid body. Its event listeners may re-enter
// it (another collision) or destroy its object; their exceptions reach the caller.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "kit/general/time/DownCounter.h"

namespace engine {
class Rigidbody;
}

namespace Torvane::Scripts {

class Projectile : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Projectile")

    // What a collision does to the projectile itself.
    enum class CollisionAction : std::int32_t { Despawn = 0, Drop = 1, Stick = 2 };

    CollisionAction _CollisionAction = CollisionAction::Despawn;
    // The first collision restarts the lifetime at _PostCollisionLifetime (it also makes Drop and
    // Stick start with _PreCollisionLifetime; Despawn always starts with _WholeLifetime).
    bool _IsPostCollisionLifetimeEnabled = false;
    // Seconds of scaled time, like the two below.
    float _WholeLifetime = 3.0f;
    float _PreCollisionLifetime = 3.0f;
    float _PostCollisionLifetime = 3.0f;
    bool _WillDetonateOnCollision = false;
    bool _WillDetonateOnLifetimeEnd = false;
    // Instantiated at each detonation; must be set when either detonation flag is.
    engine::Ref<engine::Template> _GameObjectToSpawnOnDetonation;
    bool _IsDetonationGameObjectLifetimeLimited = true;
    // Seconds (scaled) the detonation's copy lives when limited.
    float _DetonationGameObjectLifetime = 4.0f;
    float _DamageOnFirstCollision = 0.0f;
    // Area damage at the centre, falling linearly to none at the radius.
    float _MaximumDetonationAreaDamage = 0.0f;
    // World units; the reach of the area damage and the impulse.
    float _DetonationAreaRadius = 3.0f;
    float _DetonationExplosionForce = 0.0f;
    // Raised when the projectile starts, at every collision, and when its lifetime ends.
    engine::Event _OnSpawn;
    engine::Event _OnCollision;
    engine::Event _OnLifetimeEnd;

    // Metres the detonation impulse's centre is lowered by, so that it lifts what it pushes.
    float RigidbodyExplosionUpwardsModifier = 1.0f;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    // Finds the rigid body; a projectile without one is a content error (ArgumentError).
    void OnCreate() override;
    // Starts the lifetime, then raises _OnSpawn.
    void OnStart() override;
    // Lifetime end, following the stick point, then the lifetime countdown's frame.
    void OnUpdate() override;

private:
    // The spawned copy, the area damage and the impulse, about the projectile's current pose.
    void Detonate();
    void DealAreaDamage(const glm::vec3& centre);
    void PushBodies(const glm::vec3& centre);
    void StickTo(const engine::Collision& collision);
    void FollowStickPoint();
    void SpawnLandingEffect(const engine::Collision& collision);

    engine::Ref<engine::Rigidbody> RigidbodyProperty;
    bool HasFirstCollisionHappened = false;
    bool HasStuckToCollider = false;
    Utilities::General::Time::DownCounter LifetimeCountDown;
    engine::Ref<engine::GameObject> StickPoint;
};

}  // namespace Torvane::Scripts
