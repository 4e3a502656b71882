#include "app/window/Primitives.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using engine::PrimitiveMesh;

// Each shape fills exactly the box the engine gives its renderer, so what is drawn is what
// visibility and picking measure.
TEST(Primitives, ShapesFillTheRenderersBoxes) {
    engine::Runtime runtime;
    for (const PrimitiveMesh mesh :
         {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
          PrimitiveMesh::Cylinder, PrimitiveMesh::Plane, PrimitiveMesh::Quad}) {
        engine::GameObject* object = engine::GameObject::Create("Shape");
        const engine::Bounds bounds = object->AddComponent<engine::MeshRenderer>(mesh)->GetBounds();
        const std::vector<app::window::Vertex> vertices = app::window::BuildPrimitive(mesh);
        ASSERT_FALSE(vertices.empty());
        EXPECT_EQ(vertices.size() % 3, 0u);
        glm::vec3 min(1e9f);
        glm::vec3 max(-1e9f);
        for (const app::window::Vertex& v : vertices) {
            min = glm::min(min, v.position);
            max = glm::max(max, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(min[axis], bounds.GetMin()[axis], 1e-4f) << static_cast<int>(mesh);
            EXPECT_NEAR(max[axis], bounds.GetMax()[axis], 1e-4f) << static_cast<int>(mesh);
        }
    }
}

TEST(Primitives, TheQuadFacesACameraLookingForward) {
    for (const app::window::Vertex& v : app::window::BuildPrimitive(PrimitiveMesh::Quad)) {
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 0.0f, -1.0f));
    }
}

}  // namespace
