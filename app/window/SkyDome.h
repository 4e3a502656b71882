#pragma once
// The sky as geometry at an infinite distance, coloured at its vertices: a dome shading from a
// pale horizon to the tint overhead with a band of clouds and the sun's glow, the sun's disc, and
// a line of hills closing it below. Shading it per vertex keeps a software renderer's cost per
// pixel at one interpolated colour. Directions are in the sky's own frame (bearing 0 along +z,
// rising towards +x); the skybox's "_Rotation" turns that frame about the vertical axis.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace app::window {

struct SkyVertex {
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // unit
    glm::vec4 color{1.0f};
};

struct SkyMesh {
    std::vector<SkyVertex> vertices;
    std::vector<uint16_t> indices;  // three a triangle
    // The dome and the hills come first and cover every direction; the sun's disc after them
    // fades out at its rim, so it alone needs blending.
    size_t opaqueIndexCount = 0;
};

// The sky for the skybox's `tint`.
SkyMesh BuildSky(glm::vec4 tint);

// The dome's colour looking along `direction` (unit): the gradient, the sun's glow and the
// clouds, without the sun's disc and the hills.
glm::vec3 SkyColor(glm::vec3 direction, glm::vec4 tint);

// The height of the hill line at `bearing` (radians), as the sine of its elevation; directions
// below it see the hills.
float HillLine(float bearing);

// The hills' colour under the sky of `tint`.
glm::vec3 HillColor(glm::vec4 tint);

// Where the sun stands (unit).
glm::vec3 SunDirection();

}  // namespace app::window
