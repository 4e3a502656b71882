// Renderers as data: material slots shared or owned, per-renderer property overrides, and the
// world box that visibility tests read.

#include "engine/render/Renderer.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Bounds;
using engine::Material;
using engine::MaterialPropertyBlock;

// One tolerance on the distance between the two points covers the three axes at once, and the
// message prints the actual vector because a distance alone does not show which axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class RendererTest : public RuntimeTest {};

TEST_F(RendererTest, OwnMaterialsAreCopiesMadeOnceSoTheSharedOnesStayAsTheyWere) {
    auto red = std::make_shared<Material>("Red");
    red->SetColor("_Color", {1, 0, 0, 1});
    auto* renderer = engine::GameObject::Create("box")->AddComponent<engine::MeshRenderer>(
        engine::PrimitiveMesh::Cube, red);
    // Replaces the single material given at creation with two slots, the second empty, so the
    // copying below is tried on both kinds.
    renderer->SetSharedMaterials({red, nullptr});

    const auto& own = renderer->GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], red);
    EXPECT_EQ(own[0]->GetName(), "Red (Instance)");
    EXPECT_EQ(own[1], nullptr) << "an empty slot has nothing to copy";
    // Blue goes into the copy. If the slot still pointed at the shared material, red itself would
    // turn blue and the next check would fail.
    own[0]->SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(red->GetColor("_Color"), glm::vec4(1, 0, 0, 1));

    // Held by value, so the comparisons below are with the first copy itself and not with whatever
    // the renderer's slot holds by then.
    const auto first = own[0];
    EXPECT_EQ(renderer->GetMaterials()[0], first) << "a second call makes no new copy";
    EXPECT_EQ(renderer->GetMaterial(), first) << "the mesh renderer's material is slot 0";

    // Setting shared materials drops the renderer's own copies. GetMaterial then gives red itself,
    // and the next GetMaterials call makes a fresh copy.
    renderer->SetSharedMaterials({red});
    EXPECT_EQ(renderer->GetMaterial(), red);
    EXPECT_NE(renderer->GetMaterials()[0], red) << "shared again, so copied again";

    auto blue = std::make_shared<Material>("Blue");
    renderer->SetMaterials({blue});
    EXPECT_EQ(renderer->GetMaterials()[0], blue) << "materials given as its own are not copied";
}

TEST_F(RendererTest, PropertyBlockHoldsOneKindOfValuePerNameAndIsCopiedInAndOut) {
    auto* renderer = engine::GameObject::Create("box")->AddComponent<engine::MeshRenderer>();
    EXPECT_FALSE(renderer->HasPropertyBlock());

    MaterialPropertyBlock block;
    auto texture = std::make_shared<engine::Texture>("Feathers", 64, 32);
    block.SetTexture("_MainTex", texture);
    block.SetFloat("_Glossiness", 0.5f);
    block.SetColor("_Glossiness", {1, 1, 1, 1});
    EXPECT_FALSE(block.HasFloat("_Glossiness")) << "the colour replaced the float";
    EXPECT_TRUE(block.HasColor("_Glossiness"));
    EXPECT_THROW(block.SetColor("", {1, 1, 1, 1}), engine::ArgumentError);
    renderer->SetPropertyBlock(block);
    // Emptied after it was handed over, so the values read back further down can only come from a
    // copy that the renderer keeps.
    block.Clear();

    MaterialPropertyBlock read;
    // Put in before the read to tell replacing from merging: a merge would leave this value in
    // place.
    read.SetFloat("_Stale", 1.0f);
    renderer->GetPropertyBlock(read);
    EXPECT_FALSE(read.HasFloat("_Stale")) << "reading replaces what the block held";
    EXPECT_EQ(read.GetTexture("_MainTex"), texture);
    EXPECT_EQ(read.GetColor("_Glossiness"), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(read.GetColor("_Missing"), glm::vec4(0.0f));
    EXPECT_TRUE(renderer->HasPropertyBlock()) << "clearing the caller's copy changes nothing";
    EXPECT_THROW(engine::Texture("Empty", 0, 4), engine::ArgumentError);
}

TEST_F(RendererTest, WorldBoxGrowsToHoldTheTurnedAndScaledShape) {
    auto* go = engine::GameObject::Create("box");
    go->GetTransform()->SetPosition({1, 2, 3});
    go->GetTransform()->SetLocalScale({2, 1, 1});
    // The cube has half size 0.5 on each axis, so the scale of 2 along x gives extents of 1, 0.5
    // and 0.5 around the object's position.
    auto* cube = go->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube);
    Bounds box = cube->GetBounds();
    ExpectNear(box.center, {1, 2, 3}, "centre");
    ExpectNear(box.extents, {1, 0.5f, 0.5f}, "scaled cube");

    go->GetTransform()->SetEulerAngles({0, 90, 0});
    ExpectNear(cube->GetBounds().extents, {0.5f, 0.5f, 1}, "quarter turn swaps x and z");
    go->GetTransform()->SetEulerAngles({0, 45, 0});
    // At 45 degrees the half sizes 1 and 0.5 each reach cos 45 = 0.7071 of their length along both
    // x and z, and the box must hold their sum: 1.5 * 0.7071 = 1.0607.
    const float diagonal = (1.0f + 0.5f) * std::sqrt(0.5f);
    ExpectNear(cube->GetBounds().extents, {diagonal, 0.5f, diagonal}, "eighth turn");

    cube->SetMesh(engine::PrimitiveMesh::Plane);
    go->GetTransform()->SetEulerAngles({0, 0, 0});
    // The scale set at the start still applies: a half size of 5 becomes 10 along x and stays 5
    // along z.
    ExpectNear(cube->GetBounds().extents, {10, 0, 5}, "the plane is 10 by 10 and flat");

    // Corners (-1, 0, -2) and (1, 1, 2) give the centre (0, 0.5, 0) and half sizes (1, 0.5, 2).
    // The duck's object is neither moved nor scaled, so its world box should be the same.
    auto mesh =
        std::make_shared<engine::Mesh>("Duck", Bounds::FromMinMax({-1, 0, -2}, {1, 1, 2}), 300);
    auto* skinned = engine::GameObject::Create("duck")->AddComponent<engine::SkinnedMeshRenderer>();
    ExpectNear(skinned->GetBounds().extents, {0, 0, 0}, "no mesh, no size");
    skinned->SetSharedMesh(mesh);
    ExpectNear(skinned->GetBounds().center, {0, 0.5f, 0}, "mesh centre");
    ExpectNear(skinned->GetBounds().extents, {1, 0.5f, 2}, "mesh size");
}

}  // namespace
}  // namespace enginetest
