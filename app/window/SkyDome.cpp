#include "app/window/SkyDome.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace app::window {

namespace {

constexpr int kBearings = 96;  // columns of the dome: eight or more to each cloud
constexpr int kHillBearings = 128;
constexpr int kSunSides = 20;
constexpr float kSunRadius = glm::radians(2.2f);   // fully bright out to here
constexpr float kSunGlowRim = glm::radians(3.4f);  // then fading to nothing

// Heights (sines of elevation) of the dome's rows: dense where the clouds' band and the horizon
// change the colour fastest. The first row lies under the lowest point of the hill line.
constexpr float kRows[] = {-0.06f, 0.0f,  0.04f, 0.08f, 0.12f, 0.16f, 0.19f, 0.22f, 0.26f,
                           0.30f,  0.34f, 0.42f, 0.52f, 0.64f, 0.78f, 0.9f,  1.0f};

glm::vec3 Direction(float bearing, float height) {
    const float across = std::sqrt(std::max(0.0f, 1.0f - height * height));
    return {std::sin(bearing) * across, height, std::cos(bearing) * across};
}

float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

uint16_t Add(SkyMesh& sky, glm::vec3 direction, glm::vec4 color) {
    sky.vertices.push_back({direction, color});
    return static_cast<uint16_t>(sky.vertices.size() - 1);
}

void Triangle(SkyMesh& sky, uint16_t a, uint16_t b, uint16_t c) {
    for (const uint16_t index : {a, b, c}) {
        sky.indices.push_back(index);
    }
}

}  // namespace

glm::vec3 SunDirection() {
    const float bearing = glm::radians(35.0f);
    const float elevation = glm::radians(18.0f);
    return {std::sin(bearing) * std::cos(elevation), std::sin(elevation),
            std::cos(bearing) * std::cos(elevation)};
}

float HillLine(float bearing) {
    return 0.035f + 0.03f * std::sin(bearing * 3.0f) + 0.018f * std::sin(bearing * 8.0f + 2.0f);
}

glm::vec3 HillColor(glm::vec4 tint) {
    return glm::mix(glm::vec3(0.22f, 0.38f, 0.2f), glm::vec3(tint) * 0.5f, 0.25f);
}

glm::vec3 SkyColor(glm::vec3 direction, glm::vec4 tint) {
    const glm::vec3 top(tint);
    const glm::vec3 horizon = glm::mix(top, glm::vec3(1.0f), 0.55f);
    glm::vec3 sky =
        glm::mix(horizon, top * 0.8f, std::pow(std::clamp(direction.y, 0.0f, 1.0f), 0.6f));
    const float toSun = std::max(glm::dot(direction, SunDirection()), 0.0f);
    sky += glm::vec3(1.0f, 0.9f, 0.6f) * std::pow(toSun, 12.0f) * 0.25f;
    const float bearing = std::atan2(direction.x, direction.z);
    const float cloud =
        std::sin(bearing * 5.0f) * 0.5f + std::sin(bearing * 11.0f + 1.3f) * 0.3f + 0.2f;
    const float band =
        Smoothstep(0.08f, 0.16f, direction.y) * (1.0f - Smoothstep(0.22f, 0.34f, direction.y));
    sky = glm::mix(sky, glm::vec3(1.0f), std::clamp(cloud, 0.0f, 1.0f) * band * 0.75f);
    return glm::min(sky, glm::vec3(1.0f));
}

SkyMesh BuildSky(glm::vec4 tint) {
    SkyMesh sky;
    // The dome, row by row from under the horizon to the zenith; the seam's column twice.
    constexpr int kRowCount = static_cast<int>(std::size(kRows));
    for (const float height : kRows) {
        for (int b = 0; b <= kBearings; ++b) {
            const glm::vec3 d = Direction(glm::two_pi<float>() * b / kBearings, height);
            Add(sky, d, glm::vec4(SkyColor(d, tint), 1.0f));
        }
    }
    for (int row = 0; row + 1 < kRowCount; ++row) {
        for (int b = 0; b < kBearings; ++b) {
            const auto at = [](int r, int column) {
                return static_cast<uint16_t>(r * (kBearings + 1) + column);
            };
            if (row + 2 < kRowCount) {  // the top row is the zenith, one point
                Triangle(sky, at(row, b), at(row + 1, b), at(row + 1, b + 1));
            }
            Triangle(sky, at(row, b), at(row + 1, b + 1), at(row, b + 1));
        }
    }
    // The hills: from the hill line down to the nadir, over the dome's lowest rows.
    const glm::vec4 hills(HillColor(tint), 1.0f);
    const uint16_t nadir = Add(sky, {0.0f, -1.0f, 0.0f}, hills);
    const auto firstHill = static_cast<uint16_t>(sky.vertices.size());
    for (int b = 0; b <= kHillBearings; ++b) {
        const float bearing = glm::two_pi<float>() * b / kHillBearings;
        Add(sky, Direction(bearing, HillLine(bearing)), hills);
    }
    for (int b = 0; b < kHillBearings; ++b) {
        Triangle(sky, nadir, static_cast<uint16_t>(firstHill + b),
                 static_cast<uint16_t>(firstHill + b + 1));
    }
    sky.opaqueIndexCount = sky.indices.size();
    // The sun: a bright disc whose rim fades into the glow around it.
    const glm::vec3 sun = SunDirection();
    const glm::vec3 across = glm::normalize(glm::cross(sun, glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::vec3 up = glm::cross(across, sun);
    const glm::vec4 bright(1.0f, 0.97f, 0.86f, 1.0f);
    const uint16_t centre = Add(sky, sun, bright);
    const auto ring = static_cast<uint16_t>(sky.vertices.size());
    for (int s = 0; s < kSunSides; ++s) {
        const float angle = glm::two_pi<float>() * s / kSunSides;
        const glm::vec3 out = across * std::cos(angle) + up * std::sin(angle);
        Add(sky, glm::normalize(sun + out * std::tan(kSunRadius)), bright);
        Add(sky, glm::normalize(sun + out * std::tan(kSunGlowRim)),
            glm::vec4(glm::vec3(bright), 0));
    }
    for (int s = 0; s < kSunSides; ++s) {
        const auto inner = [&](int k) { return static_cast<uint16_t>(ring + 2 * (k % kSunSides)); };
        const auto outer = [&](int k) { return static_cast<uint16_t>(inner(k) + 1); };
        Triangle(sky, centre, inner(s), inner(s + 1));
        Triangle(sky, inner(s), outer(s), outer(s + 1));
        Triangle(sky, inner(s), outer(s + 1), inner(s + 1));
    }
    return sky;
}

}  // namespace app::window
