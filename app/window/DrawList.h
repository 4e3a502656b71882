#pragma once
// What one frame draws, read from the engine's render data without touching GL: the cameras in
// depth order, every mesh renderer with its shape, placement and colour, the light, the sky, and
// the canvas widgets in drawing order. The GL renderer only turns these lists into draw calls.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace app::window {

struct CameraView {
    glm::mat4 view{1.0f};        // world to the camera's space (x right, y up, z forward)
    glm::mat4 projection{1.0f};  // to GL clip space, with the camera's vertical field of view
    glm::ivec4 viewport{0};      // screen pixels: x, y from the lower left, width, height
};

struct MeshDraw {
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Cube;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // the material's "_Color" (a property block's wins), else white
};

struct SkyDraw {
    glm::vec4 tint{0.5f, 0.7f, 0.95f, 1.0f};  // the sky material's "_Tint" when it has one
    float rotationDegrees = 0.0f;             // its "_Rotation": turns the sun and hills about y
};

struct SceneDrawList {
    std::vector<CameraView> cameras;  // increasing depth: later ones draw over earlier ones
    int mainCamera = -1;              // index of engine::Camera::Main() in `cameras`, or -1
    std::vector<MeshDraw> meshes;
    glm::vec3 lightDirection{0.3f, -1.0f, 0.5f};  // unit, the way the light shines
    glm::vec3 lightColor{0.0f};                   // colour times intensity; black with no light
    std::optional<SkyDraw> sky;
};

// The render data of the current runtime's loaded scenes, for a screen of `screen` pixels.
SceneDrawList BuildSceneDrawList(glm::ivec2 screen);

// The level of detail to draw the mesh at through `camera` (see BuildPrimitive): the smaller
// it stands on the screen, the coarser, keeping its outline within two pixels of the true
// one.
int DetailLevel(const MeshDraw& mesh, const CameraView& camera);

// Whether the placement turns the shape inside out (a negative scale on an odd number of axes).
bool IsMirrored(const glm::mat4& model);

// Meshes drawn as one instanced draw: one shape at one level of detail and handedness, all
// opaque or all see-through.
struct MeshBatch {
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Cube;
    int detail = 0;
    bool mirrored = false;
    bool seeThrough = false;
    size_t first = 0;  // the batch's meshes are order[first .. first + count)
    size_t count = 0;
};

// How one camera draws the meshes: `order` lists indices into the meshes, the opaque ones
// grouped into batches, nearest first within a batch so that the depth test turns away what they
// hide before it is shaded; then the see-through ones (alpha below 1) farthest first, so that
// each blends over what lies behind it, batched where neighbours in that order can be.
struct MeshDrawPlan {
    std::vector<size_t> order;
    std::vector<MeshBatch> batches;  // in drawing order
};

MeshDrawPlan PlanMeshDraws(const std::vector<MeshDraw>& meshes, const CameraView& camera);

// One canvas widget's drawing, in screen pixels (origin lower left).
struct UiDraw {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec4 color{1.0f};  // alpha includes the canvas groups above
    // Rect: the sprite to texture it with (empty: plain) and the fill, already applied to the
    // bounds for bars; a radial fill keeps the bounds and names its amount.
    std::string sprite;
    engine::FillMethod fill = engine::FillMethod::None;
    float fillAmount = 1.0f;
    // Text: coloured runs, font size in screen pixels, placement in the rectangle.
    std::vector<engine::RichTextRun> runs;
    float fontSize = 0.0f;
    engine::TextAlignment alignment = engine::TextAlignment::UpperLeft;
    // Screen pixels outside this rectangle are not drawn (scroll views clip to their viewport).
    std::optional<glm::vec4> clip;  // min x, min y, max x, max y
};

// The widgets of every canvas, canvases in sort order (a higher order later, so on top), each
// hierarchy depth first: a parent before its children, earlier siblings first. What is wholly
// transparent (a hidden canvas group's panels) is left out. World-space canvases are placed
// through `camera` (nullptr: they are left out).
std::vector<UiDraw> BuildUiDrawList(const CameraView* camera);

}  // namespace app::window
