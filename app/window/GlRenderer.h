#pragma once
// Draws a frame's draw lists with OpenGL 3.3 core (through libepoxy): the sky, the shaded
// primitives of each camera, then the canvases and the debug GUI's labels over everything. It
// counts what it drew for the profiler. Needs a current GL context for its whole life.
//
// The frame is made to be cheap on a software renderer, where every shaded pixel costs: the sky
// and the meshes are lit per vertex so that a pixel costs one interpolated colour, opaque meshes
// are drawn without blending, nearest first and with their back faces culled, and the meshes of
// one shape are one instanced draw.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/DrawList.h"
#include "app/window/Font.h"
#include "engine/render/Profiler.h"
#include "engine/ui/DebugGui.h"

namespace app::window {

class GlRenderer {
public:
    // `sprites`: the folder of the sprites' PNG files (a sprite without one is a plain rect).
    // `font`: a .ttf; without it texts are not drawn. Raises std::runtime_error when a shader
    // does not build.
    GlRenderer(std::filesystem::path sprites, const std::filesystem::path& font);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws into the current framebuffer of `screen` pixels and returns what it drew.
    engine::RenderStats Draw(const SceneDrawList& scene, const std::vector<UiDraw>& ui,
                             const std::vector<engine::GuiLabel>& gui, glm::ivec2 screen);

    // The pixels of the current framebuffer, RGBA rows from the top.
    static std::vector<uint8_t> ReadPixels(glm::ivec2 screen);

private:
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // One mesh's placement and colour, as the instanced draw reads it.
    struct MeshInstance {
        glm::mat4 model;
        glm::mat3 normal;  // turns the shape's normals into the world's
        glm::vec4 color;
    };
    struct MeshBuffer {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        int vertexCount = 0;
        int indexCount = 0;
    };
    // The UI's fragment programs, each shading only what it needs.
    enum class UiMode { Plain, Sprite, Text };
    struct UiProgram {
        unsigned program = 0;
        int screen = -1;
        int texture = -1;
    };

    unsigned SpriteTexture(const std::string& name);
    void DrawSky(const SceneDrawList& scene, const CameraView& camera);
    void DrawMeshes(const SceneDrawList& scene, const CameraView& camera, glm::vec3 ambient);
    // Widgets are drawn in batches of one texture and mode; a change draws what was gathered.
    void Batch(unsigned texture, UiMode mode);
    void FlushUi();
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin = {0, 0},
                 glm::vec2 uvMax = {1, 1});
    void AddText(const UiDraw& draw);

    std::filesystem::path sprites_;
    Font font_;
    unsigned meshProgram_ = 0;
    int meshViewProjection_ = -1;
    int meshLightDirection_ = -1;
    int meshLightColor_ = -1;
    int meshAmbient_ = -1;
    unsigned instanceBuffer_ = 0;
    std::vector<MeshInstance> instances_;
    std::map<std::pair<engine::PrimitiveMesh, int>, MeshBuffer> meshes_;  // by shape and detail

    unsigned skyProgram_ = 0;
    int skyViewProjection_ = -1;
    MeshBuffer sky_;
    size_t skyOpaqueIndices_ = 0;
    glm::vec4 skyTint_{-1.0f};  // what the sky's colours were made for

    std::array<UiProgram, 3> uiPrograms_;
    unsigned uiVao_ = 0;
    unsigned uiVbo_ = 0;
    unsigned fontTexture_ = 0;
    unsigned whiteTexture_ = 0;
    std::map<std::string, unsigned> spriteTextures_;
    std::vector<UiVertex> uiVertices_;
    unsigned batchTexture_ = 0;
    UiMode batchMode_ = UiMode::Plain;

    engine::RenderStats stats_;
    glm::ivec2 screen_{1};
};

}  // namespace app::window
