#pragma once
// A damage factor for the collider on the same object (a head collider may double a hit). Ray
// shots and projectile collisions that name that collider, and detonations reaching it, scale
// their loss by it. Only the collider's own object is searched, never its parents.

#include "engine/core/Component.h"

namespace Torvane::Scripts {

class ColliderDamageMultiplier : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.ColliderDamageMultiplier")
    ENGINE_COPYABLE(ColliderDamageMultiplier)

    // Any value is accepted: 0 or a negative factor still lets the hit raise its damage event.
    float DamageMultiplication = 1.0f;
};

}  // namespace Torvane::Scripts
