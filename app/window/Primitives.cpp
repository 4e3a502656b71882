#include "app/window/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace app::window {

namespace {

// Sides around the y axis and rings from pole to pole of a sphere at each level of detail; the
// sides stay a multiple of four so that every level reaches the renderer's box.
constexpr int kSegments[kDetailLevels] = {24, 12, 8};
constexpr int kRings[kDetailLevels] = {12, 6, 4};

uint16_t Add(MeshData& out, glm::vec3 position, glm::vec3 normal) {
    out.vertices.push_back({position, normal});
    return static_cast<uint16_t>(out.vertices.size() - 1);
}

// Adds the triangle turned so that it faces the way its corners' normals point; a triangle with
// two corners in one place (at a pole) is left out.
void Triangle(MeshData& out, uint16_t a, uint16_t b, uint16_t c) {
    const Vertex& va = out.vertices[a];
    const Vertex& vb = out.vertices[b];
    const Vertex& vc = out.vertices[c];
    const glm::vec3 turn = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(turn, turn) < 1e-12f) {
        return;
    }
    const bool outward = glm::dot(turn, va.normal + vb.normal + vc.normal) > 0.0f;
    for (const uint16_t index : {a, outward ? b : c, outward ? c : b}) {
        out.indices.push_back(index);
    }
}

// A flat four-cornered face, corners in order round its edge.
void Quad(MeshData& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const uint16_t ia = Add(out, a, normal);
    const uint16_t ib = Add(out, b, normal);
    const uint16_t ic = Add(out, c, normal);
    const uint16_t id = Add(out, d, normal);
    Triangle(out, ia, ib, ic);
    Triangle(out, ia, ic, id);
}

void Box(MeshData& out) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const glm::vec3 c = n * h;
            Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

struct ProfilePoint {
    float radius;
    float height;
    glm::vec2 normal;  // outward, in the radius-height plane
};

// A surface of revolution about y through `steps + 1` profile points from `profile(0)` (bottom)
// to `profile(1)` (top), sharing the vertices of neighbouring quads so that it shades smoothly.
template <class Profile>
void Revolve(MeshData& out, int segments, int steps, Profile profile) {
    const auto first = static_cast<uint16_t>(out.vertices.size());
    const int columns = segments + 1;  // the seam's column twice, once for each side
    for (int i = 0; i <= steps; ++i) {
        const ProfilePoint p = profile(static_cast<float>(i) / steps);
        for (int s = 0; s < columns; ++s) {
            const float angle = glm::two_pi<float>() * s / segments;
            const float cos = std::cos(angle);
            const float sin = std::sin(angle);
            Add(out, {p.radius * cos, p.height, p.radius * sin},
                glm::normalize(glm::vec3(p.normal.x * cos, p.normal.y, p.normal.x * sin)));
        }
    }
    for (int i = 0; i < steps; ++i) {
        for (int s = 0; s < segments; ++s) {
            const auto at = [&](int row, int column) {
                return static_cast<uint16_t>(first + row * columns + column);
            };
            Triangle(out, at(i, s), at(i + 1, s), at(i + 1, s + 1));
            Triangle(out, at(i, s), at(i + 1, s + 1), at(i, s + 1));
        }
    }
}

// A half sphere of radius 0.5 around height `centre`, t=0 at its pole, t=1 at its equator.
ProfilePoint Cap(float t, float centre, bool top) {
    const float angle = glm::half_pi<float>() * (1.0f - t);  // from the pole to the equator
    const float sign = top ? 1.0f : -1.0f;
    return {0.5f * std::cos(angle), centre + sign * 0.5f * std::sin(angle),
            glm::vec2(std::cos(angle), sign * std::sin(angle))};
}

void Disc(MeshData& out, int segments, float y, float sign) {
    const glm::vec3 n(0.0f, sign, 0.0f);
    const uint16_t centre = Add(out, {0.0f, y, 0.0f}, n);
    const auto first = static_cast<uint16_t>(out.vertices.size());
    for (int s = 0; s < segments; ++s) {
        const float angle = glm::two_pi<float>() * s / segments;
        Add(out, {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, n);
    }
    for (int s = 0; s < segments; ++s) {
        Triangle(out, centre, static_cast<uint16_t>(first + s),
                 static_cast<uint16_t>(first + (s + 1) % segments));
    }
}

}  // namespace

MeshData BuildPrimitive(engine::PrimitiveMesh mesh, int detail) {
    const int level = std::clamp(detail, 0, kDetailLevels - 1);
    const int segments = kSegments[level];
    const int rings = kRings[level];
    MeshData out;
    switch (mesh) {
        case engine::PrimitiveMesh::Cube:
            Box(out);
            break;
        case engine::PrimitiveMesh::Sphere:
            Revolve(out, segments, rings, [](float t) {
                const float angle = glm::pi<float>() * (t - 0.5f);
                return ProfilePoint{0.5f * std::cos(angle), 0.5f * std::sin(angle),
                                    glm::vec2(std::cos(angle), std::sin(angle))};
            });
            break;
        case engine::PrimitiveMesh::Capsule: {
            // One profile from pole to pole: the lower cap, the straight side, the upper cap.
            const int cap = std::max(2, rings / 2);
            Revolve(out, segments, 2 * cap + 1, [cap](float t) {
                const int step = static_cast<int>(std::lround(t * (2 * cap + 1)));
                if (step <= cap) {
                    return Cap(static_cast<float>(step) / cap, -0.5f, false);
                }
                return Cap(static_cast<float>(2 * cap + 1 - step) / cap, 0.5f, true);
            });
            break;
        }
        case engine::PrimitiveMesh::Cylinder:
            Revolve(out, segments, 1, [](float t) {
                return ProfilePoint{0.5f, -1.0f + 2.0f * t, glm::vec2(1.0f, 0.0f)};
            });
            Disc(out, segments, -1.0f, -1.0f);
            Disc(out, segments, 1.0f, 1.0f);
            break;
        case engine::PrimitiveMesh::Plane:
            Quad(out, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f},
                 {-5.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 0.0f});
            break;
        case engine::PrimitiveMesh::Quad:
            Quad(out, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f},
                 {-0.5f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f});
            break;
    }
    return out;
}

bool HasDetailLevels(engine::PrimitiveMesh mesh) {
    return mesh == engine::PrimitiveMesh::Sphere || mesh == engine::PrimitiveMesh::Capsule ||
           mesh == engine::PrimitiveMesh::Cylinder;
}

bool IsClosed(engine::PrimitiveMesh mesh) {
    return mesh != engine::PrimitiveMesh::Plane && mesh != engine::PrimitiveMesh::Quad;
}

}  // namespace app::window
