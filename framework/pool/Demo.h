#pragma once
// The pool's demo: each frame, key 0 gives everything back; otherwise keys 1 to 4 (the first one
// pressed, in that order) spawn a Cube, Sphere, Capsule or Cylinder at positionToSpawn.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Vorn::Prefab {

class Demo final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Vorn.Prefab.Demo")

    // World position of the spawned shapes.
    glm::vec3 positionToSpawn{0.0f};

protected:
    void OnUpdate() override;
};

}  // namespace Vorn::Prefab
