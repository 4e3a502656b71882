#include "app/window/Primitives.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace app::window {

namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // pole to pole of a sphere

void Quad(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
          glm::vec3 normal) {
    for (const glm::vec3& p : {a, b, c, a, c, d}) {
        out.push_back({p, normal});
    }
}

void Box(std::vector<Vertex>& out) {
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

// A surface of revolution about y: `profile(t)` gives (radius, height) and the profile's outward
// normal in the x-y plane for t from 0 (bottom) to 1 (top).
template <class Profile>
void Revolve(std::vector<Vertex>& out, int steps, Profile profile) {
    for (int i = 0; i < steps; ++i) {
        const auto [r0, y0, n0] = profile(static_cast<float>(i) / steps);
        const auto [r1, y1, n1] = profile(static_cast<float>(i + 1) / steps);
        for (int s = 0; s < kSegments; ++s) {
            const float a0 = glm::two_pi<float>() * s / kSegments;
            const float a1 = glm::two_pi<float>() * (s + 1) / kSegments;
            const auto at = [](float r, float y, float angle) {
                return glm::vec3(r * std::cos(angle), y, r * std::sin(angle));
            };
            const auto normal = [](glm::vec2 n, float angle) {
                return glm::normalize(glm::vec3(n.x * std::cos(angle), n.y, n.x * std::sin(angle)));
            };
            const Vertex a{at(r0, y0, a0), normal(n0, a0)};
            const Vertex b{at(r0, y0, a1), normal(n0, a1)};
            const Vertex c{at(r1, y1, a1), normal(n1, a1)};
            const Vertex d{at(r1, y1, a0), normal(n1, a0)};
            for (const Vertex& v : {a, b, c, a, c, d}) {
                out.push_back(v);
            }
        }
    }
}

struct ProfilePoint {
    float radius;
    float height;
    glm::vec2 normal;
};

// A half sphere of radius 0.5 around height `centre`, t=0 at its pole, t=1 at its equator.
ProfilePoint Cap(float t, float centre, bool top) {
    const float angle = glm::half_pi<float>() * (1.0f - t);  // from the pole to the equator
    const float sign = top ? 1.0f : -1.0f;
    return {0.5f * std::cos(angle), centre + sign * 0.5f * std::sin(angle),
            glm::vec2(std::cos(angle), sign * std::sin(angle))};
}

void Disc(std::vector<Vertex>& out, float y, float sign) {
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = glm::two_pi<float>() * s / kSegments;
        const float a1 = glm::two_pi<float>() * (s + 1) / kSegments;
        const glm::vec3 n(0.0f, sign, 0.0f);
        out.push_back({{0.0f, y, 0.0f}, n});
        out.push_back({{0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n});
        out.push_back({{0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n});
    }
}

}  // namespace

std::vector<Vertex> BuildPrimitive(engine::PrimitiveMesh mesh) {
    std::vector<Vertex> out;
    switch (mesh) {
        case engine::PrimitiveMesh::Cube:
            Box(out);
            break;
        case engine::PrimitiveMesh::Sphere:
            Revolve(out, kRings, [](float t) {
                const float angle = glm::pi<float>() * (t - 0.5f);
                return ProfilePoint{0.5f * std::cos(angle), 0.5f * std::sin(angle),
                                    glm::vec2(std::cos(angle), std::sin(angle))};
            });
            break;
        case engine::PrimitiveMesh::Capsule:
            Revolve(out, kRings / 2, [](float t) { return Cap(t, -0.5f, false); });
            Revolve(out, 1, [](float t) {
                return ProfilePoint{0.5f, -0.5f + t, glm::vec2(1.0f, 0.0f)};
            });
            Revolve(out, kRings / 2, [](float t) { return Cap(1.0f - t, 0.5f, true); });
            break;
        case engine::PrimitiveMesh::Cylinder:
            Revolve(out, 1, [](float t) {
                return ProfilePoint{0.5f, -1.0f + 2.0f * t, glm::vec2(1.0f, 0.0f)};
            });
            Disc(out, -1.0f, -1.0f);
            Disc(out, 1.0f, 1.0f);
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

}  // namespace app::window
