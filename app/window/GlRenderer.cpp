#include "app/window/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/Primitives.h"

namespace app::window {

namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
})";

// Lambert with a sky-coloured ambient term, so faces turned from the light still read.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = abs(dot(n, -uLightDirection)) * 0.25 + max(dot(n, -uLightDirection), 0.0) * 0.75;
    // Kept below white in full light, so a bright colour keeps its shading.
    vec3 light = uAmbient * 0.55 + uLightColor * diffuse * 0.6;
    fragColor = vec4(uColor.rgb * min(light, vec3(1.1)), uColor.a);
})";

constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
})";

// A gradient sky with a sun, a band of clouds and a line of hills, all at fixed bearings that
// "_Rotation" turns about the vertical axis.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uTint;
uniform float uRotation;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w);
    float bearing = atan(d.x, d.z) - radians(uRotation);
    vec3 horizon = mix(uTint.rgb, vec3(1.0), 0.55);
    vec3 sky = mix(horizon, uTint.rgb * 0.8, pow(clamp(d.y, 0.0, 1.0), 0.6));
    vec3 sun = vec3(sin(radians(35.0)) * cos(radians(18.0)), sin(radians(18.0)),
                    cos(radians(35.0)) * cos(radians(18.0)));
    vec3 flat_d = vec3(sin(bearing) * length(d.xz), d.y, cos(bearing) * length(d.xz));
    float sunAmount = max(dot(flat_d, sun), 0.0);
    sky += vec3(1.0, 0.9, 0.6) * (pow(sunAmount, 600.0) * 2.0 + pow(sunAmount, 12.0) * 0.25);
    float cloud = sin(bearing * 5.0) * 0.5 + sin(bearing * 11.0 + 1.3) * 0.3 + 0.2;
    float band = smoothstep(0.08, 0.16, d.y) * (1.0 - smoothstep(0.22, 0.34, d.y));
    sky = mix(sky, vec3(1.0), clamp(cloud, 0.0, 1.0) * band * 0.75);
    float hills = 0.035 + 0.03 * sin(bearing * 3.0) + 0.018 * sin(bearing * 8.0 + 2.0);
    if (d.y < hills) {
        sky = mix(vec3(0.22, 0.38, 0.2), uTint.rgb * 0.5, 0.25);
    }
    fragColor = vec4(sky, 1.0);
})";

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

// Mode 0: the colour; 1: a sprite tinted by it; 2: font coverage in its alpha.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uMode == 1) {
        fragColor = t * vColor;
    } else if (uMode == 2) {
        fragColor = vec4(vColor.rgb, vColor.a * t.r);
    } else {
        fragColor = vColor;
    }
})";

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

GLint At(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

unsigned MakeTexture(int width, int height, GLenum format, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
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
    const float reach = std::max(std::abs(dir.x), std::abs(dir.y));
    return (min + max) * 0.5f + half * dir / reach;
}

}  // namespace

GlRenderer::GlRenderer(std::filesystem::path sprites, const std::filesystem::path& font)
    : sprites_(std::move(sprites)) {
    meshProgram_ = Link(kMeshVertex, kMeshFragment);
    skyProgram_ = Link(kFullScreenVertex, kSkyFragment);
    uiProgram_ = Link(kUiVertex, kUiFragment);
    glGenVertexArrays(1, &emptyVao_);
    for (const engine::PrimitiveMesh kind :
         {engine::PrimitiveMesh::Cube, engine::PrimitiveMesh::Sphere,
          engine::PrimitiveMesh::Capsule, engine::PrimitiveMesh::Cylinder,
          engine::PrimitiveMesh::Plane, engine::PrimitiveMesh::Quad}) {
        const std::vector<Vertex> vertices = BuildPrimitive(kind);
        MeshBuffer& buffer = meshes_[kind];
        buffer.count = static_cast<int>(vertices.size());
        glGenVertexArrays(1, &buffer.vao);
        glGenBuffers(1, &buffer.vbo);
        glBindVertexArray(buffer.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
    }
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = MakeTexture(1, 1, GL_RGBA, white);
    if (font_.Load(font)) {
        fontTexture_ =
            MakeTexture(Font::kBitmapSide, Font::kBitmapSide, GL_RED, font_.Bitmap().data());
    }
}

GlRenderer::~GlRenderer() {
    for (auto& [kind, buffer] : meshes_) {
        glDeleteBuffers(1, &buffer.vbo);
        glDeleteVertexArrays(1, &buffer.vao);
    }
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
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(uiProgram_);
}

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
    spriteTextures_[name] = texture;
    return texture;
}

void GlRenderer::DrawSky(const SceneDrawList& scene, const CameraView& camera) {
    glUseProgram(skyProgram_);
    ++stats_.setPassCalls;
    // The sky is infinitely far: only the camera's turn counts.
    const glm::mat4 turn = glm::mat4(glm::mat3(camera.view));
    const glm::mat4 inverse = glm::inverse(camera.projection * turn);
    glUniformMatrix4fv(At(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform4fv(At(skyProgram_, "uTint"), 1, glm::value_ptr(scene.sky->tint));
    glUniform1f(At(skyProgram_, "uRotation"), scene.sky->rotationDegrees);
    // Behind everything: drawn first, without touching the depth buffer.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    ++stats_.drawCalls;
    stats_.vertices += 3;
    stats_.triangles += 1;
}

engine::RenderStats GlRenderer::Draw(const SceneDrawList& scene, const std::vector<UiDraw>& ui,
                                     const std::vector<engine::GuiLabel>& gui, glm::ivec2 screen) {
    stats_ = {};
    screen_ = screen;
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.08f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec3 ambient =
        scene.sky ? glm::vec3(scene.sky->tint) * 0.45f + 0.1f : glm::vec3(0.35f);
    for (const CameraView& camera : scene.cameras) {
        glViewport(camera.viewport.x, camera.viewport.y, camera.viewport.z, camera.viewport.w);
        glClear(GL_DEPTH_BUFFER_BIT);
        if (scene.sky) {
            DrawSky(scene, camera);
        }
        glUseProgram(meshProgram_);
        ++stats_.setPassCalls;
        const glm::mat4 viewProjection = camera.projection * camera.view;
        glUniformMatrix4fv(At(meshProgram_, "uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform3fv(At(meshProgram_, "uLightDirection"), 1, glm::value_ptr(scene.lightDirection));
        glUniform3fv(At(meshProgram_, "uLightColor"), 1, glm::value_ptr(scene.lightColor));
        glUniform3fv(At(meshProgram_, "uAmbient"), 1, glm::value_ptr(ambient));
        glm::vec4 lastColor(-1.0f);
        for (const size_t index : MeshDrawOrder(scene.meshes, camera)) {
            const MeshDraw& mesh = scene.meshes[index];
            // What can be seen through does not hide what is drawn after it.
            glDepthMask(mesh.color.a < 1.0f ? GL_FALSE : GL_TRUE);
            const MeshBuffer& buffer = meshes_.at(mesh.mesh);
            if (mesh.color != lastColor) {
                glUniform4fv(At(meshProgram_, "uColor"), 1, glm::value_ptr(mesh.color));
                lastColor = mesh.color;
                ++stats_.setPassCalls;
            }
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(mesh.model)));
            glUniformMatrix4fv(At(meshProgram_, "uModel"), 1, GL_FALSE, glm::value_ptr(mesh.model));
            glUniformMatrix3fv(At(meshProgram_, "uNormalMatrix"), 1, GL_FALSE,
                               glm::value_ptr(normal));
            glBindVertexArray(buffer.vao);
            glDrawArrays(GL_TRIANGLES, 0, buffer.count);
            ++stats_.drawCalls;
            stats_.vertices += buffer.count;
            stats_.triangles += buffer.count / 3;
        }
        glDepthMask(GL_TRUE);
    }

    // The canvases and the GUI, in screen pixels over the whole screen.
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(uiProgram_);
    ++stats_.setPassCalls;
    glUniform2f(At(uiProgram_, "uScreen"), static_cast<float>(screen.x),
                static_cast<float>(screen.y));
    glUniform1i(At(uiProgram_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    std::optional<glm::vec4> clip;
    for (const UiDraw& draw : ui) {
        if (draw.clip != clip) {
            FlushUi();
            clip = draw.clip;
            if (clip) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(clip->x), static_cast<GLint>(clip->y),
                          std::max(0, static_cast<GLint>(clip->z - clip->x)),
                          std::max(0, static_cast<GLint>(clip->w - clip->y)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (draw.kind == UiDraw::Kind::Text) {
            Batch(fontTexture_, 2);
            AddText(draw);
            continue;
        }
        const unsigned texture = draw.sprite.empty() ? 0 : SpriteTexture(draw.sprite);
        Batch(texture, texture != 0 ? 1 : 0);
        if (draw.fill == engine::FillMethod::Radial360) {
            // A pie from the bottom edge's middle, sweeping clockwise.
            const int steps = std::max(1, static_cast<int>(std::ceil(48 * draw.fillAmount)));
            const glm::vec2 centre = (draw.min + draw.max) * 0.5f;
            const float start = -glm::half_pi<float>();
            for (int i = 0; i < steps; ++i) {
                const float a0 = start - glm::two_pi<float>() * draw.fillAmount * i / steps;
                const float a1 = start - glm::two_pi<float>() * draw.fillAmount * (i + 1) / steps;
                for (const glm::vec2& p : {centre, EdgePoint(draw.min, draw.max, a0),
                                           EdgePoint(draw.min, draw.max, a1)}) {
                    const glm::vec2 uv = (p - draw.min) / glm::max(draw.max - draw.min, 1e-3f);
                    uiVertices_.push_back({p, {uv.x, 1.0f - uv.y}, draw.color});
                }
            }
        } else {
            AddRect(draw.min, draw.max, draw.color);
        }
    }
    FlushUi();
    glDisable(GL_SCISSOR_TEST);
    Batch(fontTexture_, 2);
    for (const engine::GuiLabel& label : gui) {
        // The GUI measures from the upper-left corner, y down.
        UiDraw draw;
        draw.kind = UiDraw::Kind::Text;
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
    std::vector<std::vector<Piece>> lines(1);
    for (const engine::RichTextRun& run : draw.runs) {
        size_t start = 0;
        for (size_t end; (end = run.text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.back().push_back({run.text.substr(start, end - start), run.color});
            lines.emplace_back();
        }
        lines.back().push_back({run.text.substr(start), run.color});
    }
    using engine::TextAlignment;
    const int column = static_cast<int>(draw.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(draw.alignment) / 3;     // upper, middle, lower
    const float block = lineHeight * static_cast<float>(lines.size());
    float top = draw.max.y;
    if (row == 1) {
        top = (draw.min.y + draw.max.y + block) * 0.5f;
    } else if (row == 2) {
        top = draw.min.y + block;
    }
    float baseline = top - size * 0.9f;
    std::vector<GlyphQuad> quads;
    for (const std::vector<Piece>& line : lines) {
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

void GlRenderer::Batch(unsigned texture, int mode) {
    if (texture != batchTexture_ || mode != batchMode_) {
        FlushUi();
        batchTexture_ = texture;
        batchMode_ = mode;
    }
}

void GlRenderer::FlushUi() {
    if (uiVertices_.empty()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_ != 0 ? batchTexture_ : whiteTexture_);
    glUniform1i(At(uiProgram_, "uMode"), batchMode_);
    ++stats_.setPassCalls;
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)),
                 uiVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices_.size()));
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int64_t>(uiVertices_.size());
    stats_.triangles += static_cast<int64_t>(uiVertices_.size() / 3);
    uiVertices_.clear();
}

std::vector<uint8_t> GlRenderer::ReadPixels(glm::ivec2 screen) {
    std::vector<uint8_t> pixels(static_cast<size_t>(screen.x) * screen.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom row; images are stored from the top.
    const size_t row = static_cast<size_t>(screen.x) * 4;
    for (int y = 0; y < screen.y / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((screen.y - 1 - y) * row));
    }
    return pixels;
}

}  // namespace app::window
