/*
 * Casts view rays from the origin at the sky's triangles and reads the colour they meet, so the
 * mesh is checked without drawing anything. Each test builds the mesh from the same tint, makes a
 * direction from a bearing and a height, and asks for the last triangle that covers it. The
 * indices come in two runs split at opaqueIndexCount: sky and hills before it, the sun's disc
 * after it.
 */
#include "app/window/SkyDome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>

namespace {

using app::window::SkyMesh;

constexpr glm::vec4 kTint{0.3f, 0.5f, 0.9f, 1.0f};

// Gives a unit vector: height is its y, and across is the length left for x and z. Bearing 0 looks
// along +z and a quarter turn along +x. The height must stay within -1 to 1, or the square root is
// not a number.
glm::vec3 Direction(float bearing, float height) {
    const float across = std::sqrt(1.0f - height * height);
    return {std::sin(bearing) * across, height, std::cos(bearing) * across};
}

// The colour the triangles from `first` to `last` (indices) show looking along `d`: the last one
// that covers it wins, as the drawing order makes it; none when no triangle covers it.
std::optional<glm::vec4> Seen(const SkyMesh& sky, glm::vec3 d, size_t first, size_t last) {
    std::optional<glm::vec4> seen;
    for (size_t i = first; i < last; i += 3) {
        const app::window::SkyVertex& a = sky.vertices[sky.indices[i]];
        const app::window::SkyVertex& b = sky.vertices[sky.indices[i + 1]];
        const app::window::SkyVertex& c = sky.vertices[sky.indices[i + 2]];
        // Where the view's ray meets the triangle's plane, in the triangle's own weights.
        const glm::vec3 normal = glm::cross(b.direction - a.direction, c.direction - a.direction);
        const float along = glm::dot(d, normal);
        // A ray almost parallel to the plane has no usable meeting point, and the division by
        // along below would blow up.
        if (std::abs(along) < 1e-9f) {
            continue;
        }
        // Points p of the plane satisfy dot(p, normal) = dot(a, normal), which gives t for p = d *
        // t. A t of 0 or less lies behind the viewer.
        const float t = glm::dot(a.direction, normal) / along;
        if (t <= 0.0f) {
            continue;
        }
        const glm::vec3 p = d * t;
        const float area = glm::dot(normal, normal);
        // Each weight is the signed area of the part opposite its corner, divided by the whole
        // area; inside the triangle none is negative. The small slack below keeps a ray on a
        // shared edge from slipping between two triangles.
        const float wa = glm::dot(glm::cross(b.direction - p, c.direction - p), normal) / area;
        const float wb = glm::dot(glm::cross(c.direction - p, a.direction - p), normal) / area;
        const float wc = 1.0f - wa - wb;
        if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) {
            seen = a.color * wa + b.color * wb + c.color * wc;
        }
    }
    return seen;
}

std::optional<glm::vec4> SeenOpaque(const SkyMesh& sky, glm::vec3 d) {
    return Seen(sky, d, 0, sky.opaqueIndexCount);
}

TEST(SkyDome, EveryDirectionSeesSkyOrHills) {
    const SkyMesh sky = app::window::BuildSky(kTint);
    for (int b = 0; b < 72; ++b) {
        for (const float height : {-0.999f, -0.5f, -0.1f, -0.01f, 0.0f, 0.02f, 0.05f, 0.1f, 0.2f,
                                   0.33f, 0.5f, 0.8f, 0.97f, 0.9995f}) {
            const float bearing = glm::two_pi<float>() * (b + 0.37f) / 72.0f;
            EXPECT_TRUE(SeenOpaque(sky, Direction(bearing, height)).has_value())
                << "a gap at bearing " << bearing << ", height " << height;
        }
    }
}

TEST(SkyDome, TheHillsCloseTheViewUnderTheirLine) {
    const SkyMesh sky = app::window::BuildSky(kTint);
    const glm::vec3 hills = app::window::HillColor(kTint);
    for (int b = 0; b < 24; ++b) {
        const float bearing = glm::two_pi<float>() * (b + 0.5f) / 24.0f;
        const float line = app::window::HillLine(bearing);
        const glm::vec4 below = *SeenOpaque(sky, Direction(bearing, line - 0.01f));
        const glm::vec4 above = *SeenOpaque(sky, Direction(bearing, line + 0.01f));
        EXPECT_NEAR(glm::distance(glm::vec3(below), hills), 0.0f, 1e-4f) << bearing;
        EXPECT_GT(glm::distance(glm::vec3(above), hills), 0.2f) << bearing;
    }
}

TEST(SkyDome, PaleAtTheHorizonDeepOverheadWithTheSunsDiscFadingAtItsRim) {
    const SkyMesh sky = app::window::BuildSky(kTint);
    const glm::vec3 overhead = *SeenOpaque(sky, {0.0f, 1.0f, 0.0f});
    const glm::vec3 horizon = *SeenOpaque(sky, Direction(glm::pi<float>(), 0.06f));
    EXPECT_NEAR(glm::distance(overhead, glm::vec3(kTint) * 0.8f), 0.0f, 0.02f);
    // The overhead channels add up to about 0.8 * (0.3 + 0.5 + 0.9) = 1.36, so the horizon must
    // exceed roughly 1.86.
    EXPECT_GT(horizon.r + horizon.g + horizon.b, overhead.r + overhead.g + overhead.b + 0.5f);

    const glm::vec3 sun = app::window::SunDirection();
    const glm::vec3 across = glm::normalize(glm::cross(sun, glm::vec3(0.0f, 1.0f, 0.0f)));
    const auto off = [&](float degrees) {
        // across is a unit vector at right angles to the sun, so adding tan(angle) of it turns the
        // direction by exactly that angle.
        return glm::normalize(sun + across * std::tan(glm::radians(degrees)));
    };
    const size_t all = sky.indices.size();
    // Starting at opaqueIndexCount leaves only the disc: full alpha at its centre, partly faded
    // 2.8 degrees out, and no triangle at all at 4 degrees.
    EXPECT_NEAR(Seen(sky, sun, sky.opaqueIndexCount, all)->a, 1.0f, 1e-4f);
    const float rim = Seen(sky, off(2.8f), sky.opaqueIndexCount, all)->a;
    EXPECT_GT(rim, 0.1f);
    EXPECT_LT(rim, 0.9f);
    EXPECT_FALSE(Seen(sky, off(4.0f), sky.opaqueIndexCount, all).has_value());
}

}  // namespace
