// FrameworkUtility rendering helpers: the property overrides, material and mesh swaps, and the
// two particle restarts.

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/util/FrameworkUtility.h"
#include "tests/framework/util/UtilFixture.h"

namespace utiltest {
namespace {

using engine::GameObject;
using engine::Material;
using engine::MaterialPropertyBlock;

// Exercises rendering helpers against live engine objects and reads the results back through the
// renderer, mesh or particle system. The first fixture gives each test one sphere renderer on a
// shared material, so a test can tell a per-renderer override or a material copy from a change to
// the shared asset. The second fixture starts a parent and child particle system and lets them
// emit before the test body runs. The restart tests depend on that head start, because keeping or
// clearing particles only shows when some already exist.
class RenderingTest : public RuntimeTest {
protected:
    // Fills a fresh block from the renderer on each call, so a check sees what the renderer holds
    // now and not a block the test wrote earlier.
    MaterialPropertyBlock BlockOf(const engine::Renderer* renderer) {
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block;
    }
    std::shared_ptr<Material> shared = std::make_shared<Material>("Duck");
    // Declared after shared because members initialise in declaration order and this initialiser
    // passes shared to the new component.
    engine::MeshRenderer* renderer = GameObject::Create("duck")->AddComponent<engine::MeshRenderer>(
        engine::PrimitiveMesh::Sphere, shared);
};

TEST_F(RenderingTest, TintAndTextureSettersWriteTheirPropertyAndKeepTheRest) {
    shared->SetColor("_Color", {1, 1, 1, 1});
    MaterialPropertyBlock start;
    // This float is set by none of the helpers under test. It survives only if each setter reads
    // the current block, changes its own property and writes the whole block back.
    start.SetFloat("_Glossiness", 0.25f);
    renderer->SetPropertyBlock(start);
    auto feathers = std::make_shared<engine::Texture>("Feathers");
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1);

    FrameworkUtility::ChangeTextureProp(renderer, feathers);
    EXPECT_EQ(BlockOf(renderer).GetTexture("_MainTex"), feathers);

    struct Case {
        const char* name;
        void (*set)(engine::Renderer*, glm::vec4);
        glm::vec4 colour;
    };
    const Case cases[] = {
        {"SetColor", &FrameworkUtility::SetColor, red},
        {"ChangeColorProp", &FrameworkUtility::ChangeColorProp, green},
    };
    // Red is written first and green second, so the second setter has to replace a colour that is
    // already present, not just add one.
    for (const Case& c : cases) {
        c.set(renderer, c.colour);
        const MaterialPropertyBlock block = BlockOf(renderer);
        EXPECT_EQ(block.GetColor("_Color"), c.colour) << c.name;
        EXPECT_EQ(block.GetTexture("_MainTex"), feathers) << c.name << " keeps the texture";
        EXPECT_FLOAT_EQ(block.GetFloat("_Glossiness"), 0.25f) << c.name;
    }
    // The colour must live in the renderer's block alone. Writing it to the material would
    // recolour every renderer that shares it, and instancing the material would fail the next
    // check.
    EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(1, 1, 1, 1)) << "the material is untouched";
    EXPECT_EQ(renderer->GetMaterial(), shared) << "and still shared";
    EXPECT_THROW(FrameworkUtility::SetColor(nullptr, red), engine::ArgumentError);
}

TEST_F(RenderingTest, ChangeMaterialFillsOneSlotOfTheRenderersOwnMaterials) {
    auto wing = std::make_shared<Material>("Wing");
    // Two slots are needed to see what a swap of slot 1 does to slot 0.
    renderer->SetSharedMaterials({shared, wing});
    auto gold = std::make_shared<Material>("Gold");
    FrameworkUtility::ChangeMaterial(renderer, gold, 1);
    const auto& slots = renderer->GetSharedMaterials();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1], gold);
    // Filling one slot goes through the renderer's own material list, so slot 0 no longer points
    // at the shared asset even though only index 1 was asked for.
    EXPECT_NE(slots[0], shared) << "the other slot became the renderer's own copy";
    EXPECT_EQ(slots[0]->GetName(), "Duck (Instance)");

    // With two slots the valid indices are 0 and 1, so these are the nearest values outside the
    // range on either side.
    for (int index : {-1, 2}) {
        EXPECT_THROW(FrameworkUtility::ChangeMaterial(renderer, wing, index), engine::ArgumentError)
            << index;
    }
    EXPECT_EQ(renderer->GetSharedMaterials()[1], gold) << "a refused swap changes nothing";

    auto* skinned = GameObject::Create("dog")->AddComponent<engine::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<engine::Mesh>("Dog");
    FrameworkUtility::ChangeMesh(skinned, mesh);
    EXPECT_EQ(skinned->GetSharedMesh(), mesh);
}

class ParticleRestartTest : public RuntimeTest {
protected:
    // Member initialisers have already created both systems when this body runs. The child is
    // parented before Play so that playing the parent starts it too.
    ParticleRestartTest() {
        effect->emissionRate = 60.0f;
        child->emissionRate = 60.0f;
        child->GetTransform()->SetParent(effect->GetTransform());
        effect->Play();
        // Half a second at 60 Hz frames and 60 particles a second leaves roughly thirty particles
        // alive.
        Step(30);
    }
    engine::ParticleSystem* effect =
        GameObject::Create("feathers")->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem* child =
        GameObject::Create("down")->AddComponent<engine::ParticleSystem>();
};

TEST_F(ParticleRestartTest, RestartParticleSystemPlacesAndPlaysAgainKeepingTheParticles) {
    const int before = effect->GetParticleCount();
    // Without this guard, the later comparison with before would also pass for 0 particles and
    // prove nothing.
    ASSERT_GT(before, 0);
    FrameworkUtility::RestartParticleSystem(effect, glm::vec3(1, 2, 3),
                                            engine::Transform::FromEuler({0, 90, 0}));
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->GetTime(), 0.0f);
    // One start comes from Play in the fixture and one from the restart. No step runs in between,
    // which is why the time can be compared with exactly 0.
    EXPECT_EQ(effect->GetStartCount(), 2);
    EXPECT_EQ(effect->GetParticleCount(), before) << "a stop without clearing keeps them";
    EXPECT_EQ(child->GetStartCount(), 2) << "its children restart too";
    EXPECT_EQ(effect->GetTransform()->GetPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(effect->GetTransform()->GetEulerAngles().y, 90.0f, 1e-3f);

    // The call without a rotation moves the system but must leave the 90 degrees set by the
    // previous call.
    FrameworkUtility::RestartParticleSystem(effect, glm::vec3(4, 5, 6));
    EXPECT_EQ(effect->GetTransform()->GetPosition(), glm::vec3(4, 5, 6));
    EXPECT_NEAR(effect->GetTransform()->GetEulerAngles().y, 90.0f, 1e-3f) << "rotation kept";
}

TEST_F(ParticleRestartTest, RestartClearsEverythingAndPlaysFromTimeZero) {
    FrameworkUtility::Restart(effect);
    // Both systems are checked, since clearing only the parent would leave the child's old
    // particles on screen.
    for (engine::ParticleSystem* ps : {effect, child}) {
        EXPECT_TRUE(ps->IsPlaying());
        EXPECT_EQ(ps->GetTime(), 0.0f);
        EXPECT_EQ(ps->GetParticleCount(), 0);
    }
    // The counts above were 0, so particles found after these frames can only be new ones.
    Step(30);
    EXPECT_GT(effect->GetParticleCount(), 0) << "emitting again";
}

}  // namespace
}  // namespace utiltest
