#pragma once
// The built-in shapes as indexed triangle meshes, sized as the engine's mesh renderers measure
// them: a unit cube, sphere and quad, a capsule and cylinder 2 high and 1 across, the plane 10 by
// 10 on the ground facing +y; the quad stands in the x-y plane facing -z (towards a camera
// looking along +z). Every triangle turns counter-clockwise about its outward normal (right-hand
// rule), so the closed shapes can have their back faces culled.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace app::window {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;  // three a triangle, into `vertices`
};

// Round shapes come in levels of detail, 0 the finest, each coarser one with fewer sides, for
// shapes that stand small on the screen; the others are the same at every level.
constexpr int kDetailLevels = 3;

// `detail` is clamped to 0 .. kDetailLevels - 1.
MeshData BuildPrimitive(engine::PrimitiveMesh mesh, int detail = 0);

// Whether the shape is built coarser at the higher levels of detail.
bool HasDetailLevels(engine::PrimitiveMesh mesh);

// Whether the shape encloses its inside, so that only its outward faces can ever be seen.
bool IsClosed(engine::PrimitiveMesh mesh);

}  // namespace app::window
