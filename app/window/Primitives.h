#pragma once
// The built-in shapes as triangle lists, sized as the engine's mesh renderers measure them: a
// unit cube, sphere and quad, a capsule and cylinder 2 high and 1 across, the plane 10 by 10 on
// the ground facing +y; the quad stands in the x-y plane facing -z (towards a camera looking
// along +z).

#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace app::window {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// Three vertices a triangle.
std::vector<Vertex> BuildPrimitive(engine::PrimitiveMesh mesh);

}  // namespace app::window
