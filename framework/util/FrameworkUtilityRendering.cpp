// FrameworkUtility: rendering and effect helpers (property overrides, material and mesh swaps,
// particle restarts).

#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/util/FrameworkUtility.h"
#include "framework/util/HelperArguments.h"

using helperargs::Require;

namespace {

// The properties the shaders read for a renderer's tint and main texture.
constexpr const char* kColorProperty = "_Color";
constexpr const char* kTextureProperty = "_MainTex";

// Reads the renderer's overrides, changes one and writes them all back.
template <class Change>
void Override(engine::Renderer* renderer, const char* who, Change&& change) {
    engine::Renderer& target = Require(renderer, who);
    engine::MaterialPropertyBlock block;
    // The block must be filled from the renderer first. Writing back a fresh one would lose every
    // override except the one being changed.
    target.GetPropertyBlock(block);
    change(block);
    target.SetPropertyBlock(block);
}

}  // namespace

void FrameworkUtility::SetColor(engine::Renderer* renderer, glm::vec4 color) {
    // The colour goes into the renderer's override block and not into its material, so other
    // renderers sharing that material keep their look.
    Override(renderer, "SetColor",
             [&](engine::MaterialPropertyBlock& block) { block.SetColor(kColorProperty, color); });
}

void FrameworkUtility::ChangeTextureProp(engine::Renderer* renderer,
                                         std::shared_ptr<engine::Texture> tex) {
    Override(renderer, "ChangeTextureProp", [&](engine::MaterialPropertyBlock& block) {
        // Moving out of the captured pointer is fine because Override calls the change exactly
        // once.
        block.SetTexture(kTextureProperty, std::move(tex));
    });
}

void FrameworkUtility::ChangeColorProp(engine::Renderer* renderer, glm::vec4 color) {
    // The tint, like SetColor: "_MainTex" holds a texture, and a colour stored there would
    // replace the texture override instead of tinting anything.
    Override(renderer, "ChangeColorProp",
             [&](engine::MaterialPropertyBlock& block) { block.SetColor(kColorProperty, color); });
}

void FrameworkUtility::ChangeMaterial(engine::Renderer* rend, std::shared_ptr<engine::Material> mat,
                                      int index) {
    engine::Renderer& renderer = Require(rend, "ChangeMaterial");
    // Works on a copy of the list, so the renderer changes only in the final SetMaterials call and
    // a refused index leaves it untouched.
    std::vector<std::shared_ptr<engine::Material>> materials = renderer.GetMaterials();
    // The negative test comes first, before the index is cast to an unsigned type. With two
    // materials, 0 and 1 are accepted and 2 is refused. An empty list refuses every index.
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        throw engine::ArgumentError("ChangeMaterial: slot " + std::to_string(index) +
                                    " is outside the renderer's " +
                                    std::to_string(materials.size()) + " material slots");
    }
    materials[static_cast<std::size_t>(index)] = std::move(mat);
    // The whole list goes back, with the other slots holding the same materials as before.
    renderer.SetMaterials(std::move(materials));
}

void FrameworkUtility::ChangeMesh(engine::SkinnedMeshRenderer* rend,
                                  std::shared_ptr<engine::Mesh> mesh) {
    Require(rend, "ChangeMesh").SetSharedMesh(std::move(mesh));
}

void FrameworkUtility::RestartParticleSystem(engine::ParticleSystem* ps) {
    engine::ParticleSystem& system = Require(ps, "RestartParticleSystem");
    // Stop comes first so that Play starts again even when the system is already playing. Unlike
    // Restart, nothing is cleared explicitly here.
    system.Stop();
    system.Play();
}

void FrameworkUtility::RestartParticleSystem(engine::ParticleSystem* ps, glm::vec3 position) {
    // The move comes before the restart, so that the new run begins at the new place. The position
    // is in world space.
    Require(ps, "RestartParticleSystem").GetTransform()->SetPosition(position);
    RestartParticleSystem(ps);
}

void FrameworkUtility::RestartParticleSystem(engine::ParticleSystem* ps, glm::vec3 position,
                                             glm::quat rotation) {
    // Position and rotation are both set before the restart, for the same reason as in the
    // overload above.
    Require(ps, "RestartParticleSystem").GetTransform()->SetPositionAndRotation(position, rotation);
    RestartParticleSystem(ps);
}

void FrameworkUtility::Restart(engine::ParticleSystem* ps) {
    engine::ParticleSystem& system = Require(ps, "Restart");
    // The order matters: old particles are removed, a zero-second simulation resets the system
    // without advancing it, and only then does it play.
    system.Clear(true);
    system.Simulate(0.0f, true, true);
    system.Play(true);
}
