#pragma once
// How looking around sways the held gun: the current influence of the two look axes. The hub
// never drives it, so the influence stays (0, 0).

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

class MouseBasedInfluencer {
public:
    explicit MouseBasedInfluencer(engine::Animator* animator);

    engine::Ref<engine::Animator> AnimatorProperty;
    // Sideways and vertical look influence.
    glm::vec2 CurrentInfluence{0.0f, 0.0f};
};

}  // namespace Torvane::Utilities::WeaponSystems::Movement
