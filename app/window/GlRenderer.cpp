/*
 * Draws one frame from prepared lists with OpenGL 3.3 shaders. Each camera gets its viewport, a
 * cleared depth buffer, the sky and then the instanced mesh batches; the widgets and GUI labels
 * follow over the whole screen. UI triangles collect in one vertex queue that is drawn whenever
 * the texture, the shader mode or the clip rectangle changes, so queue order is drawing order. The
 * passes share GL state, and each leaves depth, blending and culling as the next one expects.
 * Every method needs the GL context that the constructor ran in to be current.
 */
#include "app/window/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/Primitives.h"
#include "app/window/SkyDome.h"

namespace app::window {

namespace {

// Lit per vertex, so that a pixel costs one interpolated colour: Lambert with a sky-coloured
// ambient term, so faces turned from the light still read. Each instance brings its placement
// and colour.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
    vec3 n = normalize(aNormalMatrix * aNormal);
    float facing = dot(n, -uLightDirection);
    float diffuse = abs(facing) * 0.25 + max(facing, 0.0) * 0.75;
    // Kept below white in full light, so a bright colour keeps its shading.
    vec3 light = uAmbient * 0.55 + uLightColor * diffuse * 0.6;
    vColor = vec4(aColor.rgb * min(light, vec3(1.1)), aColor.a);
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
})";

// Each of the mesh, sky and plain-widget programs hands its pixel the interpolated colour.
constexpr const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
})";

// The sky's directions seen from the camera's turn alone, on the far plane: infinitely far.
constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    vec4 p = uViewProjection * vec4(aDirection, 1.0);
    gl_Position = vec4(p.xy, p.w * 0.99999, p.w);
})";

// Positions arrive in screen pixels from the lower left. On a 1280 pixel wide screen, x 0 becomes
// -1, 640 becomes 0 and 1280 becomes 1.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// The vertex colour multiplies the sprite, so white shows it unchanged and a lower alpha fades it.
constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
})";

// The font's coverage is its texture's red channel.
constexpr const char* kTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
})";

// Returns a shader the caller must delete, or throws with the driver's log, cut to what the buffer
// holds, after deleting the failed shader.
unsigned Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader did not build: ") + log);
    }
    return shader;
}

unsigned Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A deleted shader lives on while it is attached, so the program keeps both and they go when
    // it does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("a shader program did not link: ") + log);
    }
    return program;
}

// GL gives -1 for a uniform the program does not have, such as the texture in the plain UI
// program, and setting location -1 has no effect.
GLint At(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

// Leaves the new texture bound, so whoever draws next must bind its own. Pixels are tightly packed
// rows with no padding, hence the unpack alignment of 1.
unsigned MakeTexture(int width, int height, GLenum format, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, and GL's default minifying filter would need them for the texture
    // to be usable. Clamping keeps filtering at one edge from mixing in texels from the opposite
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// The point on the rectangle's edge in the direction `angle` (radians, 0 along +x) from its
// centre, as a radial fill sweeps it.
glm::vec2 EdgePoint(glm::vec2 min, glm::vec2 max, float angle) {
    const glm::vec2 half = (max - min) * 0.5f;
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    // Dividing by the larger component carries the direction out to the edge of a square, which is
    // then stretched to the rectangle. At 45 degrees (0.71, 0.71) becomes (1, 1), the corner; at
    // -90 degrees the result is the bottom edge's middle. The divisor is at least about 0.71, so
    // it is never zero.
    const float reach = std::max(std::abs(dir.x), std::abs(dir.y));
    return (min + max) * 0.5f + half * dir / reach;
}

// Fills a vertex array's two buffers, creating them on first use and replacing their contents
// afterwards. It returns with the array and its vertex buffer still bound, and callers rely on
// that to describe the attributes straight after.
template <class VertexType>
void Upload(unsigned vao, unsigned& vertexBuffer, unsigned& indexBuffer,
            const std::vector<VertexType>& vertices, const std::vector<uint16_t>& indices) {
    // The index buffer's binding is stored in the bound vertex array, so the array has to be bound
    // first.
    glBindVertexArray(vao);
    if (vertexBuffer == 0) {
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(VertexType)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
}

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

// Builds the programs, uploads every shape at each of its detail levels and prepares the UI
// buffers. A shader that fails to build throws, while a font that fails to load only leaves the
// renderer without text.
GlRenderer::GlRenderer(std::filesystem::path sprites, const std::filesystem::path& font)
    : sprites_(std::move(sprites)) {
    meshProgram_ = Link(kMeshVertex, kColorFragment);
    meshViewProjection_ = At(meshProgram_, "uViewProjection");
    meshLightDirection_ = At(meshProgram_, "uLightDirection");
    meshLightColor_ = At(meshProgram_, "uLightColor");
    meshAmbient_ = At(meshProgram_, "uAmbient");
    skyProgram_ = Link(kSkyVertex, kColorFragment);
    skyViewProjection_ = At(skyProgram_, "uViewProjection");
    // The order must follow the values of UiMode, since the batch mode is used as the index into
    // these programs.
    const std::array<const char*, 3> uiFragments = {kColorFragment, kSpriteFragment, kTextFragment};
    for (size_t i = 0; i < uiPrograms_.size(); ++i) {
        UiProgram& ui = uiPrograms_[i];
        ui.program = Link(kUiVertex, uiFragments[i]);
        ui.screen = At(ui.program, "uScreen");
        ui.texture = At(ui.program, "uTexture");
    }

    glGenBuffers(1, &instanceBuffer_);
    for (const engine::PrimitiveMesh kind :
         {engine::PrimitiveMesh::Cube, engine::PrimitiveMesh::Sphere,
          engine::PrimitiveMesh::Capsule, engine::PrimitiveMesh::Cylinder,
          engine::PrimitiveMesh::Plane, engine::PrimitiveMesh::Quad}) {
        // Shapes without detail levels are built once, at level 0. DrawMeshes looks up the same
        // pairs of shape and level, so each level the planner can return must be uploaded here.
        for (int detail = 0; detail < (HasDetailLevels(kind) ? kDetailLevels : 1); ++detail) {
            const MeshData data = BuildPrimitive(kind, detail);
            MeshBuffer& buffer = meshes_[{kind, detail}];
            buffer.vertexCount = static_cast<int>(data.vertices.size());
            buffer.indexCount = static_cast<int>(data.indices.size());
            glGenVertexArrays(1, &buffer.vao);
            Upload(buffer.vao, buffer.vertices, buffer.indices, data.vertices, data.indices);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  Offset(offsetof(Vertex, normal)));
            // Locations 2 to 9 are the instance's: they point into the instance buffer at each
            // draw.
            for (GLuint location = 2; location <= 9; ++location) {
                glEnableVertexAttribArray(location);
                // A divisor of 1 moves these attributes on once per instance and not once per
                // vertex. The model matrix takes locations 2 to 5, one per column, the normal
                // matrix 6 to 8 and the colour 9.
                glVertexAttribDivisor(location, 1);
            }
        }
    }

    glGenVertexArrays(1, &sky_.vao);  // filled when the first sky is drawn

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    // The layout is recorded once. Later flushes refill the same buffer object, so the vertex
    // array stays valid.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = MakeTexture(1, 1, GL_RGBA, white);
    // Without a font the texture is not made, and AddText returns before queuing anything.
    if (font_.Load(font)) {
        fontTexture_ =
            MakeTexture(Font::kBitmapSide, Font::kBitmapSide, GL_RED, font_.Bitmap().data());
    }
}

GlRenderer::~GlRenderer() {
    const auto release = [](MeshBuffer& buffer) {
        glDeleteBuffers(1, &buffer.vertices);
        glDeleteBuffers(1, &buffer.indices);
        glDeleteVertexArrays(1, &buffer.vao);
    };
    // The sky's buffers are still 0 if no sky was ever drawn, and GL ignores that name when
    // deleting.
    release(sky_);
    for (auto& [kind, buffer] : meshes_) {
        release(buffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    for (auto& [name, texture] : spriteTextures_) {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
    }
    glDeleteTextures(1, &whiteTexture_);
    if (fontTexture_ != 0) {
        glDeleteTextures(1, &fontTexture_);
    }
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(skyProgram_);
    for (const UiProgram& ui : uiPrograms_) {
        glDeleteProgram(ui.program);
    }
}

// Loads a sprite on first use and answers from the cache afterwards. A result of 0 means the image
// could not be loaded, and the caller then draws a plain rectangle.
unsigned GlRenderer::SpriteTexture(const std::string& name) {
    const auto found = spriteTextures_.find(name);
    if (found != spriteTextures_.end()) {
        return found->second;
    }
    unsigned texture = 0;
    const std::filesystem::path file = sprites_ / (name + ".png");
    int width = 0;
    int height = 0;
    int channels = 0;
    // Rows from the top, as the UI's quads take them (v = 0 at the top edge).
    if (stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4)) {
        texture = MakeTexture(width, height, GL_RGBA, pixels);
        stbi_image_free(pixels);
    }
    // Failures are cached as 0 too, so a missing file is not looked for again on every frame.
    spriteTextures_[name] = texture;
    return texture;
}

// Needs a scene with a sky, which Draw checks. The sky's mesh is rebuilt only when the tint
// changes; rotation is applied in the matrix and costs no upload.
void GlRenderer::DrawSky(const SceneDrawList& scene, const CameraView& camera) {
    if (scene.sky->tint != skyTint_) {
        const SkyMesh sky = BuildSky(scene.sky->tint);
        Upload(sky_.vao, sky_.vertices, sky_.indices, sky.vertices, sky.indices);
        // These calls describe the vertex array and buffer that the upload has just left bound.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                              Offset(offsetof(SkyVertex, color)));
        sky_.vertexCount = static_cast<int>(sky.vertices.size());
        sky_.indexCount = static_cast<int>(sky.indices.size());
        skyOpaqueIndices_ = sky.opaqueIndexCount;
        skyTint_ = scene.sky->tint;
    }
    glUseProgram(skyProgram_);
    ++stats_.setPassCalls;
    // The sky is infinitely far: only the camera's turn counts, and "_Rotation" turns the sky's
    // own frame about the vertical.
    const glm::mat4 turn = glm::mat4(glm::mat3(camera.view));
    const glm::mat4 rotation = glm::rotate(
        glm::mat4(1.0f), glm::radians(scene.sky->rotationDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    // Read from the right: the sky's own rotation comes first, then the camera's turn, then the
    // projection.
    glUniformMatrix4fv(skyViewProjection_, 1, GL_FALSE,
                       glm::value_ptr(camera.projection * turn * rotation));
    // Behind everything: drawn first, without touching the depth buffer.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(sky_.vao);
    // The index list holds the opaque triangles first and the blended ones after them, so two
    // draws cover it. The second starts at a byte offset: 300 opaque indices of two bytes each put
    // it at 600.
    glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyOpaqueIndices_), GL_UNSIGNED_SHORT,
                   nullptr);
    glEnable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sky_.indexCount - skyOpaqueIndices_),
                   GL_UNSIGNED_SHORT, Offset(skyOpaqueIndices_ * sizeof(uint16_t)));
    // The meshes that follow need the depth test again.
    glEnable(GL_DEPTH_TEST);
    stats_.drawCalls += 2;
    stats_.vertices += sky_.vertexCount;
    stats_.triangles += sky_.indexCount / 3;
}

// Draws all meshes for one camera. The plan fixes the order, the instance data is uploaded once in
// that order, and each batch then reads its own stretch of the buffer.
void GlRenderer::DrawMeshes(const SceneDrawList& scene, const CameraView& camera,
                            glm::vec3 ambient) {
    const MeshDrawPlan plan = PlanMeshDraws(scene.meshes, camera);
    if (plan.order.empty()) {
        return;
    }
    instances_.clear();
    for (const size_t index : plan.order) {
        const MeshDraw& mesh = scene.meshes[index];
        // Stored in plan order, so a batch's instances lie next to each other. The inverse
        // transpose keeps normals at right angles to stretched faces: a scale of 2 along x scales
        // the normal's x by 0.5, where the model matrix itself would tilt it the wrong way.
        instances_.push_back(
            {mesh.model, glm::transpose(glm::inverse(glm::mat3(mesh.model))), mesh.color});
    }
    // This buffer has to stay bound through the loop, because the attribute pointers set there
    // refer to it. Binding a vertex array does not change this binding.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    glUseProgram(meshProgram_);
    ++stats_.setPassCalls;
    glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE,
                       glm::value_ptr(camera.projection * camera.view));
    glUniform3fv(meshLightDirection_, 1, glm::value_ptr(scene.lightDirection));
    glUniform3fv(meshLightColor_, 1, glm::value_ptr(scene.lightColor));
    glUniform3fv(meshAmbient_, 1, glm::value_ptr(ambient));
    for (const MeshBatch& batch : plan.batches) {
        // What can be seen through blends and does not hide what is drawn after it.
        glDepthMask(batch.seeThrough ? GL_FALSE : GL_TRUE);
        // The plan puts opaque batches first, so their depths are already in place when the
        // blended ones are tested against them.
        batch.seeThrough ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        // The game's space is left-handed, so a face turned towards the camera runs clockwise on
        // the screen; a mirroring placement turns it the other way.
        if (IsClosed(batch.mesh)) {
            // A closed shape hides its own back faces, so they can be skipped. An open one can be
            // seen from both sides and is drawn without culling.
            glEnable(GL_CULL_FACE);
            glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // Throws if this shape and level were not uploaded by the constructor.
        const MeshBuffer& buffer = meshes_.at({batch.mesh, batch.detail});
        glBindVertexArray(buffer.vao);
        // Core GL 3.3 has no draw call that takes a first instance, so the attribute pointers are
        // moved instead. A batch whose first is 5 starts five whole instances into the buffer.
        const size_t base = batch.first * sizeof(MeshInstance);
        // An attribute location holds at most four floats, so a matrix is passed one column at a
        // time.
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(
                2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                Offset(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
        }
        for (GLuint column = 0; column < 3; ++column) {
            glVertexAttribPointer(
                6 + column, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                Offset(base + offsetof(MeshInstance, normal) + column * sizeof(glm::vec3)));
        }
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(base + offsetof(MeshInstance, color)));
        const auto count = static_cast<GLsizei>(batch.count);
        glDrawElementsInstanced(GL_TRIANGLES, buffer.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
        ++stats_.setPassCalls;
        ++stats_.drawCalls;
        // Widened before multiplying, so that many instances of a detailed shape do not overflow
        // an int.
        stats_.vertices += static_cast<int64_t>(buffer.vertexCount) * count;
        stats_.triangles += static_cast<int64_t>(buffer.indexCount / 3) * count;
    }
    // Clearing the depth buffer obeys the depth mask. If a see-through batch left it off, the next
    // camera's clear would do nothing. The sky and the UI also rely on culling being off, and the
    // UI on blending being on.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

// Renders the whole frame and returns its counters, which start from zero at each call. Cameras
// are drawn in list order, then the widgets, then the GUI labels on top.
engine::RenderStats GlRenderer::Draw(const SceneDrawList& scene, const std::vector<UiDraw>& ui,
                                     const std::vector<engine::GuiLabel>& gui, glm::ivec2 screen) {
    stats_ = {};
    screen_ = screen;
    glViewport(0, 0, screen.x, screen.y);
    // A clear obeys the scissor rectangle, so one left enabled would limit it to that area.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.08f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The ambient light follows the sky's tint: (0.5, 0.7, 0.95) gives about (0.33, 0.42, 0.53).
    // Without a sky it is an even grey.
    const glm::vec3 ambient =
        scene.sky ? glm::vec3(scene.sky->tint) * 0.45f + 0.1f : glm::vec3(0.35f);
    for (const CameraView& camera : scene.cameras) {
        glViewport(camera.viewport.x, camera.viewport.y, camera.viewport.z, camera.viewport.w);
        // Fresh depth for each camera lets a later one draw over what an earlier one left, while
        // the colours stay.
        glClear(GL_DEPTH_BUFFER_BIT);
        if (scene.sky) {
            DrawSky(scene, camera);
        }
        DrawMeshes(scene, camera, ambient);
    }

    // The canvases and the GUI, in screen pixels over the whole screen.
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    // The UI samplers read texture unit 0, so binds must go to that unit.
    glActiveTexture(GL_TEXTURE0);
    std::optional<glm::vec4> clip;
    for (const UiDraw& draw : ui) {
        // Queued triangles belong to the old clip and must be drawn before the scissor changes.
        // Batch compares only texture and mode, so it would not notice.
        if (draw.clip != clip) {
            FlushUi();
            clip = draw.clip;
            if (clip) {
                glEnable(GL_SCISSOR_TEST);
                // The clip stores two corners, whereas GL wants a corner and a size: (10, 20, 110,
                // 70) becomes 100 x 50 at (10, 20). A negative size is a GL error, and clips that
                // do not overlap would give one, hence the floor at 0.
                glScissor(static_cast<GLint>(clip->x), static_cast<GLint>(clip->y),
                          std::max(0, static_cast<GLint>(clip->z - clip->x)),
                          std::max(0, static_cast<GLint>(clip->w - clip->y)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (draw.kind == UiDraw::Kind::Text) {
            // Must come before the vertices are added: it draws whatever was queued under the
            // previous texture and mode.
            Batch(fontTexture_, UiMode::Text);
            AddText(draw);
            continue;
        }
        // A widget without a sprite and one whose sprite failed to load both end up as texture 0
        // and use the plain program.
        const unsigned texture = draw.sprite.empty() ? 0 : SpriteTexture(draw.sprite);
        Batch(texture, texture != 0 ? UiMode::Sprite : UiMode::Plain);
        if (draw.fill == engine::FillMethod::Radial360) {
            // A pie from the bottom edge's middle, sweeping clockwise.
            const int steps = std::max(1, static_cast<int>(std::ceil(48 * draw.fillAmount)));
            const glm::vec2 centre = (draw.min + draw.max) * 0.5f;
            const float start = -glm::half_pi<float>();
            // A full turn takes 48 triangles of 7.5 degrees and a quarter takes 12. At a full turn
            // every sixth step falls on 45 degrees, so the pie reaches the rectangle's corners
            // exactly.
            for (int i = 0; i < steps; ++i) {
                // With y up, a falling angle runs clockwise.
                const float a0 = start - glm::two_pi<float>() * draw.fillAmount * i / steps;
                const float a1 = start - glm::two_pi<float>() * draw.fillAmount * (i + 1) / steps;
                for (const glm::vec2& p : {centre, EdgePoint(draw.min, draw.max, a0),
                                           EdgePoint(draw.min, draw.max, a1)}) {
                    // The floor avoids dividing by zero for a rectangle without width or height.
                    // The v is flipped because the sprite's rows start at the top.
                    const glm::vec2 uv = (p - draw.min) / glm::max(draw.max - draw.min, 1e-3f);
                    uiVertices_.push_back({p, {uv.x, 1.0f - uv.y}, draw.color});
                }
            }
        } else {
            AddRect(draw.min, draw.max, draw.color);
        }
    }
    // The last widgets are still queued and need their clip, so they are drawn before the scissor
    // is switched off.
    FlushUi();
    glDisable(GL_SCISSOR_TEST);
    Batch(fontTexture_, UiMode::Text);
    for (const engine::GuiLabel& label : gui) {
        // The GUI measures from the upper-left corner, y down.
        UiDraw draw;
        draw.kind = UiDraw::Kind::Text;
        // On a screen 720 high, a label at y 10 with height 20 spans 690 to 710 measured from the
        // bottom.
        draw.min = {label.rect.x, static_cast<float>(screen.y) - label.rect.y - label.rect.height};
        draw.max = {label.rect.x + label.rect.width, static_cast<float>(screen.y) - label.rect.y};
        draw.runs = {{label.text, label.style.color}};
        draw.fontSize = static_cast<float>(label.style.fontSize);
        draw.alignment = label.style.alignment;
        AddText(draw);
    }
    FlushUi();
    glBindVertexArray(0);
    return stats_;
}

// Queues two triangles, a b c and a c d, going round from the lower-left corner. The lower corners
// take the larger v, because v runs down the image while y runs up the screen.
void GlRenderer::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin,
                         glm::vec2 uvMax) {
    const UiVertex a{min, {uvMin.x, uvMax.y}, color};
    const UiVertex b{{max.x, min.y}, uvMax, color};
    const UiVertex c{max, {uvMax.x, uvMin.y}, color};
    const UiVertex d{{min.x, max.y}, uvMin, color};
    for (const UiVertex& v : {a, b, c, a, c, d}) {
        uiVertices_.push_back(v);
    }
}

// Lays out a text's coloured runs line by line inside its rectangle and queues one quad per
// visible character. The caller must have selected the font texture and text mode first.
void GlRenderer::AddText(const UiDraw& draw) {
    if (!font_.Loaded() || draw.fontSize <= 0.0f) {
        return;
    }
    const float size = draw.fontSize;
    const float lineHeight = size * 1.15f;
    // Split the coloured runs into lines.
    struct Piece {
        std::string text;
        glm::vec4 color;
    };
    // Starts with one line, so a text without a line break still has somewhere to go.
    std::vector<std::vector<Piece>> lines(1);
    for (const engine::RichTextRun& run : draw.runs) {
        size_t start = 0;
        // A run may cross lines and a line may hold several runs: "Hi\nyou" in red followed by "!"
        // in blue gives the lines [Hi] and [you, !]. A break at the very end leaves an empty last
        // line that still counts towards the height.
        for (size_t end; (end = run.text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.back().push_back({run.text.substr(start, end - start), run.color});
            lines.emplace_back();
        }
        lines.back().push_back({run.text.substr(start), run.color});
    }
    using engine::TextAlignment;
    // The alignment's values run row by row, three to a row: 5 gives column 2 and row 1, the right
    // of the middle row.
    const int column = static_cast<int>(draw.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(draw.alignment) / 3;     // upper, middle, lower
    const float block = lineHeight * static_cast<float>(lines.size());
    float top = draw.max.y;
    if (row == 1) {
        // Centres the block: between 0 and 100, two lines of 23 pixels start at 73 and end at 27.
        top = (draw.min.y + draw.max.y + block) * 0.5f;
    } else if (row == 2) {
        top = draw.min.y + block;
    }
    // The first baseline lies most of a font size below the top, leaving room for tall letters: 18
    // pixels at size 20.
    float baseline = top - size * 0.9f;
    std::vector<GlyphQuad> quads;
    for (const std::vector<Piece>& line : lines) {
        // Each line is measured across all its pieces, so centring and right alignment work per
        // line.
        float width = 0.0f;
        for (const Piece& piece : line) {
            width += font_.Measure(piece.text, size);
        }
        float x = draw.min.x;
        if (column == 1) {
            x = (draw.min.x + draw.max.x - width) * 0.5f;
        } else if (column == 2) {
            x = draw.max.x - width;
        }
        // One pen serves the whole line, so each piece starts where the last one ended.
        glm::vec2 pen(x, baseline);
        for (const Piece& piece : line) {
            quads.clear();
            font_.Layout(piece.text, size, pen, quads);
            for (const GlyphQuad& q : quads) {
                AddRect(q.min, q.max, piece.color, q.uvMin, q.uvMax);
            }
        }
        baseline -= lineHeight;
    }
}

// Selects the texture and mode for the vertices added next. Only neighbouring widgets with the
// same pair share a draw, which keeps the drawing order intact.
void GlRenderer::Batch(unsigned texture, UiMode mode) {
    if (texture != batchTexture_ || mode != batchMode_) {
        FlushUi();
        batchTexture_ = texture;
        batchMode_ = mode;
    }
}

// Draws the queued triangles with the selected batch state and empties the queue. An empty queue
// costs no draw call and no state change.
void GlRenderer::FlushUi() {
    if (uiVertices_.empty()) {
        return;
    }
    const UiProgram& ui = uiPrograms_[static_cast<size_t>(batchMode_)];
    glUseProgram(ui.program);
    glUniform2f(ui.screen, static_cast<float>(screen_.x), static_cast<float>(screen_.y));
    if (batchMode_ != UiMode::Plain) {
        glUniform1i(ui.texture, 0);
        // Bound on every flush, since loading a sprite in between may have left another texture
        // bound.
        glBindTexture(GL_TEXTURE_2D, batchTexture_ != 0 ? batchTexture_ : whiteTexture_);
    }
    ++stats_.setPassCalls;
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // Replacing the whole storage lets the driver hand out fresh memory while earlier draws of
    // this frame may still be reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)),
                 uiVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices_.size()));
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int64_t>(uiVertices_.size());
    stats_.triangles += static_cast<int64_t>(uiVertices_.size() / 3);
    // Without this the next flush would draw these triangles again; the vector keeps its memory
    // for reuse.
    uiVertices_.clear();
}

// Returns four bytes per pixel, with the top row first, from the framebuffer bound for reading.
std::vector<uint8_t> GlRenderer::ReadPixels(glm::ivec2 screen) {
    std::vector<uint8_t> pixels(static_cast<size_t>(screen.x) * screen.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom row; images are stored from the top.
    const size_t row = static_cast<size_t>(screen.x) * 4;
    // Swaps rows from the outside in, so half the height is enough: with 5 rows, 0 trades with 4
    // and 1 with 3, and the middle one stays.
    for (int y = 0; y < screen.y / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((screen.y - 1 - y) * row));
    }
    return pixels;
}

}  // namespace app::window
