/*
 * Flattens the engine's live objects into plain lists that a renderer can walk in order. The scene
 * list gathers cameras, meshes, one light and the sky; the mesh plan then sorts and batches those
 * meshes for a single camera, using the detail level and the handedness as part of the batch key.
 * The UI list sorts the root canvases and sends a walker down each hierarchy, all appending to one
 * vector. Position in the camera and UI lists is drawing order, so the sorts are stable and ties
 * keep the order in which objects were found.
 */
#include "app/window/DrawList.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/window/Primitives.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace app::window {

namespace {

constexpr const char* kColor = "_Color";

// Falls from the property block to the material to opaque white, so a renderer without a material
// still gets a visible colour.
glm::vec4 ColorOf(engine::MeshRenderer& renderer) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    if (block.HasColor(kColor)) {
        return block.GetColor(kColor);
    }
    const std::shared_ptr<engine::Material>& material = renderer.GetMaterial();
    if (material != nullptr && material->HasProperty(kColor)) {
        return material->GetColor(kColor);
    }
    return glm::vec4(1.0f);
}

// The camera's viewport holds fractions of the screen. With (0.5, 0, 0.5, 1) on a 1280 x 720
// screen the result is x 640, y 0, width 640, height 720, and an aspect of about 0.89.
CameraView ViewOf(const engine::Camera& camera, glm::ivec2 screen) {
    const engine::Transform& t = *camera.GetTransform();
    CameraView view;
    // The camera's scale does not stretch what it sees.
    view.view = glm::inverse(glm::translate(glm::mat4(1.0f), t.GetPosition()) *
                             glm::mat4_cast(t.GetRotation()));
    const glm::vec4 rect = camera.GetViewport();
    // Width and height are kept at one pixel or more, because the aspect below divides by the
    // height and a projection cannot be built from a zero aspect.
    view.viewport = glm::ivec4(std::lround(rect.x * screen.x), std::lround(rect.y * screen.y),
                               std::max(1L, std::lround(rect.z * screen.x)),
                               std::max(1L, std::lround(rect.w * screen.y)));
    const float aspect = static_cast<float>(view.viewport.z) / static_cast<float>(view.viewport.w);
    // The game's space is left-handed with +z forward, as the left-handed projection expects.
    view.projection = glm::perspectiveLH_NO(glm::radians(camera.GetFieldOfView()), aspect,
                                            camera.GetNearClipPlane(), camera.GetFarClipPlane());
    return view;
}

// A fill that shows part of the rectangle, as a bar does.
void ApplyBarFill(const engine::Image& image, UiDraw& draw) {
    // An amount outside 0..1 would push the moving edge past the rectangle or turn it inside out.
    const float amount = std::clamp(image.GetFillAmount(), 0.0f, 1.0f);
    switch (image.GetFillMethod()) {
        case engine::FillMethod::Horizontal:
            // The edge at the fill's origin stays put and the other one moves. For x from 100 to
            // 300 and an amount of 0.25, a right origin gives 250..300 and the other case
            // 100..150.
            if (image.GetFillOrigin() == engine::FillOrigin::Right) {
                draw.min.x = draw.max.x - (draw.max.x - draw.min.x) * amount;
            } else {
                draw.max.x = draw.min.x + (draw.max.x - draw.min.x) * amount;
            }
            break;
        case engine::FillMethod::Vertical:
            if (image.GetFillOrigin() == engine::FillOrigin::Top) {
                draw.min.y = draw.max.y - (draw.max.y - draw.min.y) * amount;
            } else {
                draw.max.y = draw.min.y + (draw.max.y - draw.min.y) * amount;
            }
            break;
        case engine::FillMethod::Radial360:
            draw.fill = engine::FillMethod::Radial360;
            draw.fillAmount = amount;
            break;
        case engine::FillMethod::None:
            break;
    }
}

// Walks one canvas's hierarchy and appends what it draws to a vector owned by the caller, which
// must outlive the walker. A null camera means the canvas is laid out in screen pixels already;
// otherwise the rectangles are projected through it. Each canvas needs its own walker, since the
// camera and the fallback text scale belong to the canvas.
class UiWalker {
public:
    UiWalker(std::vector<UiDraw>& out, const CameraView* camera, float textScale)
        : out_(out), camera_(camera), textScale_(textScale) {}

    // The clip is passed by value, so a scroll view narrows it for its own descendants and leaves
    // its siblings alone. An inactive object ends the whole branch.
    void Visit(const engine::GameObject& object, std::optional<glm::vec4> clip) {
        if (!object.IsActiveInHierarchy()) {
            return;
        }
        // An object without a rectangle draws nothing itself, but its children are still visited.
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (rect != nullptr) {
            const auto [min, max] = Bounds(*rect);
            // The components of one object are emitted as image, slider, toggle, then label, so a
            // label lies on top of the image beside it.
            if (auto* image = object.GetComponent<engine::Image>(); image && image->IsEnabled()) {
                UiDraw draw = Base(*image, min, max, clip);
                draw.sprite = image->sprite;
                ApplyBarFill(*image, draw);
                Emit(std::move(draw));
            }
            if (auto* slider = object.GetComponent<engine::Slider>();
                slider && slider->IsEnabled() && !HasGraphicChild(object)) {
                // A slider built without its own fill image still shows where it stands.
                UiDraw draw;
                draw.min = min;
                // For x from 100 to 300 and a normalized value of 0.5 the bar ends at 200.
                draw.max = {min.x + (max.x - min.x) * slider->GetNormalizedValue(), max.y};
                draw.color = {1.0f, 1.0f, 1.0f, 0.8f * engine::CanvasGroup::EffectiveAlpha(object)};
                draw.clip = clip;
                Emit(std::move(draw));
            }
            if (auto* toggle = object.GetComponent<engine::Toggle>();
                toggle && toggle->IsEnabled() && toggle->IsOn() && !HasGraphicChild(object)) {
                UiDraw draw;
                // A quarter off each side leaves the middle half: a 40 x 40 box gets a 20 x 20
                // mark.
                const glm::vec2 inset = (max - min) * 0.25f;
                draw.min = min + inset;
                draw.max = max - inset;
                draw.color = {1.0f, 1.0f, 1.0f, 0.9f * engine::CanvasGroup::EffectiveAlpha(object)};
                draw.clip = clip;
                Emit(std::move(draw));
            }
            if (auto* label = object.GetComponent<engine::Label>(); label && label->IsEnabled()) {
                UiDraw draw = Base(*label, min, max, clip);
                draw.kind = UiDraw::Kind::Text;
                draw.runs = label->GetColorRuns();
                // With rich text off, the coloured runs give way to a single run in the label's
                // own colour.
                if (!label->richText) {
                    draw.runs = {{label->GetPlainText(), label->GetColor()}};
                }
                // Dividing the effective alpha by the label's own leaves the factor to apply to
                // every run. An own alpha of 0.5 and an effective one of 0.25 give 0.5, so a run
                // at alpha 1 ends at 0.5. The small floor avoids dividing by zero for a fully
                // transparent label.
                const float alpha = label->GetEffectiveAlpha();
                for (engine::RichTextRun& run : draw.runs) {
                    run.color.a *= alpha / std::max(label->GetColor().a, 1e-6f);
                }
                draw.fontSize = label->GetFontSize() * Scale(*rect);
                draw.alignment = label->alignment;
                Emit(std::move(draw));
            }
            // This comes after the object's own graphics, so the new clip binds the children only,
            // while the scroll view's own image keeps the clip from above.
            if (object.GetComponent<engine::ScrollView>() != nullptr) {
                glm::vec4 viewport{min, max};
                // Nested scroll views show only what both allow: x from 0 to 100 outside and 50 to
                // 200 inside leaves 50 to 100. Rectangles that do not meet give a maximum below
                // the minimum, which the renderer turns into an empty scissor area.
                if (clip) {
                    viewport = {
                        glm::max(glm::vec2(viewport), glm::vec2(*clip)),
                        glm::min(glm::vec2(viewport.z, viewport.w), glm::vec2(clip->z, clip->w))};
                }
                clip = viewport;
            }
        }
        for (const auto& child : object.GetChildren()) {
            Visit(*child, clip);
        }
    }

private:
    // A text is judged by its runs, because those carry the colours it is drawn with. One visible
    // run keeps the whole label, and a text without runs is dropped.
    void Emit(UiDraw draw) {
        const bool seen =
            draw.kind == UiDraw::Kind::Text
                ? std::any_of(draw.runs.begin(), draw.runs.end(),
                              [](const engine::RichTextRun& run) { return run.color.a > 0.0f; })
                : draw.color.a > 0.0f;
        if (seen) {
            out_.push_back(std::move(draw));
        }
    }

    // Asks the children and not the object itself, so an image on the slider or toggle does not
    // suppress the simple mark drawn for it.
    static bool HasGraphicChild(const engine::GameObject& object) {
        for (const auto& child : object.GetChildren()) {
            if (child->GetComponentInChildren<engine::Graphic>(true) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // The graphic's colour is kept, but its alpha is replaced by the effective one so that fading
    // a canvas group fades the widget.
    UiDraw Base(const engine::Graphic& graphic, glm::vec2 min, glm::vec2 max,
                std::optional<glm::vec4> clip) const {
        UiDraw draw;
        draw.min = min;
        draw.max = max;
        draw.color = graphic.GetColor();
        draw.color.a = graphic.GetEffectiveAlpha();
        draw.clip = clip;
        return draw;
    }

    // Screen pixels per canvas unit at the rectangle.
    float Scale(const engine::RectTransform& rect) const {
        // A rectangle 200 units wide that covers 300 pixels gives 1.5, so a font size of 20
        // becomes 30. One without width has no ratio to measure and falls back to the canvas's
        // scale. One behind the camera has empty bounds and gives 0, and the renderer skips text
        // of that size.
        const auto [min, max] = Bounds(rect);
        const engine::UiRect local = rect.GetRect();
        const float width = local.Size().x;
        return width > 0.0f ? (max.x - min.x) / width : textScale_;
    }

    std::pair<glm::vec2, glm::vec2> Bounds(const engine::RectTransform& rect) const {
        if (camera_ == nullptr) {
            const engine::UiRect screen = rect.GetScreenRect();
            return {screen.min, screen.max};
        }
        // A world-space canvas: its corners through the camera onto the screen.
        glm::vec2 min(1e9f);
        // Both limits start beyond any real pixel, so the first corner replaces them. The result
        // is the upright box around the projected corners, even for a tilted canvas.
        glm::vec2 max(-1e9f);
        const glm::mat4 viewProjection = camera_->projection * camera_->view;
        for (const glm::vec3& corner : rect.GetWorldCorners()) {
            const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
            // Tested before the division, since a w near zero or below would throw the point far
            // off or mirror it. One such corner empties the whole rectangle.
            if (clip.w <= 1e-4f) {
                return {glm::vec2(0.0f), glm::vec2(0.0f)};  // behind the camera: not drawn
            }
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Maps -1..1 onto the camera's viewport: the centre of a viewport at (640, 0) of 640 x
            // 720 lands on pixel (960, 360).
            const glm::vec2 pixel =
                glm::vec2(camera_->viewport.x, camera_->viewport.y) +
                (ndc * 0.5f + 0.5f) * glm::vec2(camera_->viewport.z, camera_->viewport.w);
            min = glm::min(min, pixel);
            max = glm::max(max, pixel);
        }
        return {min, max};
    }

    std::vector<UiDraw>& out_;
    const CameraView* camera_;
    float textScale_;
};

}  // namespace

SceneDrawList BuildSceneDrawList(glm::ivec2 screen) {
    SceneDrawList list;
    std::vector<engine::Camera*> cameras;
    for (engine::Camera* camera : engine::FindObjectsByType<engine::Camera>()) {
        if (camera->IsEnabled()) {
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) {
                         return a->GetDepth() < b->GetDepth();
                     });
    const engine::Camera* main = engine::Camera::Main();
    for (const engine::Camera* camera : cameras) {
        // Read before the push, the size is the index this camera is about to take. A disabled
        // main camera is not among these, so the index then stays -1.
        if (camera == main) {
            list.mainCamera = static_cast<int>(list.cameras.size());
        }
        list.cameras.push_back(ViewOf(*camera, screen));
    }
    for (engine::MeshRenderer* renderer : engine::FindObjectsByType<engine::MeshRenderer>()) {
        if (renderer->IsEnabled()) {
            list.meshes.push_back({renderer->GetMesh(),
                                   renderer->GetTransform()->LocalToWorldMatrix(),
                                   ColorOf(*renderer)});
        }
    }
    for (engine::Light* light : engine::FindObjectsByType<engine::Light>()) {
        if (light->IsEnabled()) {
            list.lightDirection = glm::normalize(light->GetTransform()->Forward());
            list.lightColor = glm::vec3(light->GetColor()) * light->GetIntensity();
            // The first enabled light found is the one used, as the mesh shader takes a single
            // direction and colour.
            break;
        }
    }
    if (const auto& sky = engine::RenderSettings::Get().GetSkybox(); sky != nullptr) {
        SkyDraw draw;
        if (sky->HasProperty("_Tint")) {
            draw.tint = sky->GetColor("_Tint");
        }
        if (sky->HasProperty("_Rotation")) {
            draw.rotationDegrees = sky->GetFloat("_Rotation");
        }
        list.sky = draw;
    }
    return list;
}

// The sign of the determinant tells the handedness: scales (-1, 1, 1) give -1, while (-1, -1, 1)
// give +1 and amount to a half turn. A flattened shape gives 0 and counts as not mirrored.
bool IsMirrored(const glm::mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

int DetailLevel(const MeshDraw& mesh, const CameraView& camera) {
    // Shapes without levels are uploaded at level 0 alone, so any other answer would make the
    // renderer's lookup fail.
    if (!HasDetailLevels(mesh.mesh)) {
        return 0;
    }
    // The radius of the round outline: a capsule's and a cylinder's turn about their y axis.
    const float across = std::max(glm::length(mesh.model[0]), glm::length(mesh.model[2]));
    // The lengths of the model's columns are the scales along its axes. Scales of (2, 3, 2) give a
    // sphere a radius of 1.5 and a cylinder 1.
    const float radius = 0.5f * (mesh.mesh == engine::PrimitiveMesh::Sphere
                                     ? std::max(across, glm::length(glm::vec3(mesh.model[1])))
                                     : across);
    const float depth = (camera.view * mesh.model[3]).z;
    if (depth <= radius) {
        return 0;  // around the camera or behind it
    }
    // The projection's [1][1] is the cotangent of half the vertical field of view. At 60 degrees
    // and 720 pixels high, a radius of 0.5 covers about 125 pixels at depth 5 (level 0), 62 at
    // depth 10 (level 1) and 21 at depth 30 (level 2).
    const float pixels = 2.0f * radius / depth * camera.projection[1][1] * 0.5f *
                         static_cast<float>(camera.viewport.w);
    // The outline of n sides strays from the circle by r (1 - cos(pi / n)): about 1.6 pixels at
    // 12 sides and 96 pixels across, 1.2 at 8 sides and 32 across.
    if (pixels >= 96.0f) {
        return 0;
    }
    return pixels >= 32.0f ? 1 : 2;
}

MeshDrawPlan PlanMeshDraws(const std::vector<MeshDraw>& meshes, const CameraView& camera) {
    struct Entry {
        MeshBatch key;
        float depth;  // along the camera's forward, in the camera's space
        size_t index;
    };
    std::vector<Entry> entries;
    entries.reserve(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshDraw& mesh = meshes[i];
        MeshBatch key;
        key.mesh = mesh.mesh;
        key.detail = DetailLevel(mesh, camera);
        key.mirrored = IsMirrored(mesh.model);
        key.seeThrough = mesh.color.a < 1.0f;
        entries.push_back({key, (camera.view * mesh.model[3]).z, i});
    }
    // Transparency stays out of this key because the sort and the batching below treat it
    // separately.
    const auto group = [](const MeshBatch& key) {
        return std::tuple(static_cast<int>(key.mesh), key.detail, key.mirrored);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.key.seeThrough != b.key.seeThrough) {
            return b.key.seeThrough;
        }
        // Depth alone decides here. Grouping by shape first would save draws but blend nearer
        // surfaces before those behind them.
        if (a.key.seeThrough) {
            return a.depth > b.depth;
        }
        if (group(a.key) != group(b.key)) {
            return group(a.key) < group(b.key);
        }
        return a.depth < b.depth;
    });
    MeshDrawPlan plan;
    plan.order.reserve(entries.size());
    for (const Entry& entry : entries) {
        // Only neighbours can share a batch. See-through meshes sorted as cube, cube, sphere, cube
        // give three batches of 2, 1 and 1.
        if (plan.batches.empty() || group(plan.batches.back()) != group(entry.key) ||
            plan.batches.back().seeThrough != entry.key.seeThrough) {
            MeshBatch batch = entry.key;
            // Taken before the index is appended, so it points at the batch's first mesh.
            batch.first = plan.order.size();
            plan.batches.push_back(batch);
        }
        ++plan.batches.back().count;
        plan.order.push_back(entry.index);
    }
    return plan;
}

std::vector<UiDraw> BuildUiDrawList(const CameraView* camera) {
    std::vector<engine::Canvas*> canvases;
    for (engine::Canvas* canvas : engine::FindObjectsByType<engine::Canvas>()) {
        // A nested canvas is reached by the walk from its root, so listing it here as well would
        // draw it twice.
        if (canvas->IsEnabled() && canvas->IsRootCanvas()) {
            canvases.push_back(canvas);
        }
    }
    // World-space canvases sit in the scene, under every screen-space one.
    std::stable_sort(
        canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
            const bool aWorld = a->GetRenderMode() == engine::CanvasRenderMode::WorldSpace;
            const bool bWorld = b->GetRenderMode() == engine::CanvasRenderMode::WorldSpace;
            if (aWorld != bWorld) {
                return aWorld;
            }
            return a->sortOrder < b->sortOrder;
        });
    std::vector<UiDraw> out;
    for (engine::Canvas* canvas : canvases) {
        const bool world = canvas->GetRenderMode() == engine::CanvasRenderMode::WorldSpace;
        if (world && camera == nullptr) {
            continue;
        }
        // Screen-space canvases get no camera even when one was passed in, which selects the
        // unprojected bounds.
        UiWalker walker(out, world ? camera : nullptr, canvas->GetScaleFactor());
        walker.Visit(*canvas->GetGameObject(), std::nullopt);
    }
    return out;
}

}  // namespace app::window
