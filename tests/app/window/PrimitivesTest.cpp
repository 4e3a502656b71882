/*
 * Checks the geometry built for the primitive shapes at their levels of detail. The tests build
 * each mesh afresh and walk its index list three at a time, since three indices make a triangle.
 * Together they cover the size against the engine's bounds, the winding, the closed surface and
 * the triangle count per level. The winding and edge tests depend on the order of the indices
 * within a triangle, so reordering them in the builder shows up here.
 */
#include "app/window/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using app::window::MeshData;
using engine::PrimitiveMesh;

// The tests that loop over shapes take them from this list, so a new shape is covered only once it
// is added here.
constexpr PrimitiveMesh kShapes[] = {PrimitiveMesh::Cube,    PrimitiveMesh::Sphere,
                                     PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
                                     PrimitiveMesh::Plane,   PrimitiveMesh::Quad};

// Each shape fills exactly the box the engine gives its renderer, so what is drawn is what
// visibility and picking measure.
TEST(Primitives, ShapesFillTheRenderersBoxes) {
    engine::Runtime runtime;
    for (const PrimitiveMesh mesh : kShapes) {
        engine::GameObject* object = engine::GameObject::Create("Shape");
        const engine::Bounds bounds = object->AddComponent<engine::MeshRenderer>(mesh)->GetBounds();
        for (int detail = 0; detail < app::window::kDetailLevels; ++detail) {
            const MeshData data = app::window::BuildPrimitive(mesh, detail);
            ASSERT_FALSE(data.indices.empty());
            EXPECT_EQ(data.indices.size() % 3, 0u);
            // The limits start inside out, so the first vertex replaces both of them.
            glm::vec3 min(1e9f);
            glm::vec3 max(-1e9f);
            // Going through the indices rather than the vertices measures only the points that
            // triangles use.
            for (const uint16_t index : data.indices) {
                // This has to stop the test before the index is used to read a vertex below.
                ASSERT_LT(index, data.vertices.size());
                min = glm::min(min, data.vertices[index].position);
                max = glm::max(max, data.vertices[index].position);
                EXPECT_NEAR(glm::length(data.vertices[index].normal), 1.0f, 1e-4f);
            }
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(min[axis], bounds.GetMin()[axis], 1e-4f) << static_cast<int>(mesh);
                EXPECT_NEAR(max[axis], bounds.GetMax()[axis], 1e-4f) << static_cast<int>(mesh);
            }
        }
    }
}

// Culling keeps the triangles that turn counter-clockwise towards the viewer: one turned the
// other way would leave a hole in the shape.
TEST(Primitives, EveryTriangleTurnsAboutItsOutwardNormal) {
    for (const PrimitiveMesh mesh : kShapes) {
        for (int detail = 0; detail < app::window::kDetailLevels; ++detail) {
            const MeshData data = app::window::BuildPrimitive(mesh, detail);
            for (size_t i = 0; i < data.indices.size(); i += 3) {
                const app::window::Vertex& a = data.vertices[data.indices[i]];
                const app::window::Vertex& b = data.vertices[data.indices[i + 1]];
                const app::window::Vertex& c = data.vertices[data.indices[i + 2]];
                // The cross product points to the side from which a, b, c turn by the right-hand
                // rule: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Its length is twice the
                // triangle's area, so zero means a collapsed triangle.
                const glm::vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
                ASSERT_GT(glm::length(turn), 0.0f) << "no degenerate triangles";
                // Only the sign counts, so the three normals are summed without being averaged.
                EXPECT_GT(glm::dot(turn, a.normal + b.normal + c.normal), 0.0f)
                    << "shape " << static_cast<int>(mesh) << ", triangle " << i / 3;
            }
        }
    }
}

// A closed shape has no cracks: every edge one triangle runs along is run back along by another.
TEST(Primitives, ClosedShapesHaveEveryEdgeSharedTheOtherWay) {
    using Point = std::tuple<long, long, long>;
    // Points are compared in steps of 0.0001, so 0.5 and 0.50001 both become 5000. Vertices that
    // share a place but differ in normal, or by a rounding error, then count as one point.
    const auto key = [](glm::vec3 p) {
        return Point{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    for (const PrimitiveMesh mesh : kShapes) {
        // An open shape has border edges that no second triangle runs back along.
        if (!app::window::IsClosed(mesh)) {
            continue;
        }
        for (int detail = 0; detail < app::window::kDetailLevels; ++detail) {
            const MeshData data = app::window::BuildPrimitive(mesh, detail);
            std::map<std::pair<Point, Point>, int> edges;
            for (size_t i = 0; i < data.indices.size(); i += 3) {
                for (int k = 0; k < 3; ++k) {
                    const glm::vec3 from = data.vertices[data.indices[i + k]].position;
                    // The remainder closes the triangle: for k = 2 the edge runs from the third
                    // corner back to the first.
                    const glm::vec3 to = data.vertices[data.indices[i + (k + 1) % 3]].position;
                    ++edges[{key(from), key(to)}];
                }
            }
            for (const auto& [edge, count] : edges) {
                // The key keeps the direction, so the neighbour's edge is found with its ends
                // swapped. Equal counts also catch a triangle listed twice.
                const auto back = edges.find({edge.second, edge.first});
                ASSERT_NE(back, edges.end()) << "a crack in shape " << static_cast<int>(mesh);
                EXPECT_EQ(back->second, count);
            }
        }
    }
    EXPECT_FALSE(app::window::IsClosed(PrimitiveMesh::Plane));
    EXPECT_FALSE(app::window::IsClosed(PrimitiveMesh::Quad));
}

TEST(Primitives, CoarserLevelsHaveFewerTrianglesForRoundShapesOnly) {
    for (const PrimitiveMesh mesh : kShapes) {
        // Starts at 1 because each level is compared with the one before it.
        for (int detail = 1; detail < app::window::kDetailLevels; ++detail) {
            const size_t finer = app::window::BuildPrimitive(mesh, detail - 1).indices.size();
            const size_t coarser = app::window::BuildPrimitive(mesh, detail).indices.size();
            if (app::window::HasDetailLevels(mesh)) {
                EXPECT_LT(coarser, finer) << static_cast<int>(mesh) << " at level " << detail;
            } else {
                EXPECT_EQ(coarser, finer) << static_cast<int>(mesh) << " at level " << detail;
            }
        }
    }
}

TEST(Primitives, TheQuadFacesACameraLookingForward) {
    // The range refers to a member of the temporary mesh, which keeps that mesh alive until the
    // loop ends.
    for (const app::window::Vertex& v : app::window::BuildPrimitive(PrimitiveMesh::Quad).vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 0.0f, -1.0f));
    }
}

}  // namespace
