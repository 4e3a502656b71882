#pragma once
// Draws a frame's draw lists with OpenGL 3.3 core (through libepoxy): the sky, the shaded
// primitives of each camera, then the canvases and the debug GUI's labels over everything. It
// counts what it drew for the profiler. Needs a current GL context for its whole life.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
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
    struct MeshBuffer {
        unsigned vao = 0;
        unsigned vbo = 0;
        int count = 0;
    };
    // 0 when the sprite has no file.
    unsigned SpriteTexture(const std::string& name);
    void DrawSky(const SceneDrawList& scene, const CameraView& camera);
    // Widgets are drawn in batches of one texture and mode; a change draws what was gathered.
    void Batch(unsigned texture, int mode);
    void FlushUi();
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin = {0, 0},
                 glm::vec2 uvMax = {1, 1});
    void AddText(const UiDraw& draw);

    std::filesystem::path sprites_;
    Font font_;
    unsigned meshProgram_ = 0;
    unsigned skyProgram_ = 0;
    unsigned uiProgram_ = 0;
    unsigned emptyVao_ = 0;
    unsigned uiVao_ = 0;
    unsigned uiVbo_ = 0;
    unsigned fontTexture_ = 0;
    unsigned whiteTexture_ = 0;
    std::map<engine::PrimitiveMesh, MeshBuffer> meshes_;
    std::map<std::string, unsigned> spriteTextures_;
    std::vector<UiVertex> uiVertices_;
    unsigned batchTexture_ = 0;
    int batchMode_ = 0;
    engine::RenderStats stats_;
    glm::ivec2 screen_{1};
};

}  // namespace app::window
