#pragma once
// How looking around sways the held gun: the current influence of the two look axes. The hub
// never drives it, so the influence stays (0, 0).

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "kit/scripts/Weapon.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

class MouseBasedInfluencer {
public:
    explicit MouseBasedInfluencer(engine::Animator* animator);

    engine::Ref<engine::Animator> AnimatorProperty;
    // Sideways and vertical look influence.
    glm::vec2 CurrentInfluence{0.0f, 0.0f};

    // Writes the current influence to the gun's two mouse animator floats.
    void Update(const Scripts::Weapon& weapon);
};

}  // namespace Torvane::Utilities::WeaponSystems::Movement
