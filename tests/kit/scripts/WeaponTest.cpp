// The kit's configuration assets: what a fresh asset holds, and the two checks of a gun model
// (a collider, or an object off the first-person layer, among the model's active objects).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "framework/util/Layers.h"
#include "kit/scripts/Ammo.h"
#include "kit/scripts/Weapon.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/scripts/WeaponDetails.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using engine::GameObject;
using Torvane::Scripts::Ammo;
using Torvane::Scripts::Weapon;
using Torvane::Scripts::WeaponCollection;
using Torvane::Scripts::WeaponDetails;

// Default values are compared on plain objects, without a running engine; the model checks need
// the runtime fixture. There a builder function is registered as a prefab and assigned to a
// Weapon, which is then asked whether its model needs its colliders removed or its layer changed.
// A table of small hierarchies covers what each question looks at, and the last tests cover the
// layer name and what asking leaves in the scene.
TEST(WeaponAssetTest, FreshAssetsHoldTheirDefaults) {
    const Weapon weapon;
    EXPECT_EQ(weapon.GetName(), "New Weapon");
    EXPECT_EQ(weapon.ID, 0);
    EXPECT_FALSE(weapon.WeaponPrefab.IsAssigned());
    EXPECT_FALSE(weapon.BarrelFlashPrefab.IsAssigned());
    EXPECT_FALSE(weapon.IsPositionOffset);
    EXPECT_EQ(weapon.PositionOffset, glm::vec3(0.0f));
    EXPECT_EQ(weapon.CrosshairSprite, "");
    // One value fills all four components, so the default is opaque white.
    EXPECT_EQ(weapon.CrosshairColour, glm::vec4(1.0f));
    EXPECT_EQ(weapon.FireAudio, nullptr);
    EXPECT_EQ(weapon.ReloadAudio, nullptr);
    EXPECT_EQ(weapon.SwitchInAudio, nullptr);
    EXPECT_EQ(weapon.SwitchOutAudio, nullptr);
    EXPECT_EQ(weapon.WeaponAnimatorController, nullptr);
    EXPECT_EQ(weapon.FireAnimationParameterName, "Firing");
    EXPECT_EQ(weapon.ReloadAniamtionParameterName, "Reloading");
    EXPECT_EQ(weapon.SwitchAnimationParameterName, "Switching");
    EXPECT_EQ(weapon.AimAnimationParameterName, "Aiming");
    EXPECT_EQ(weapon.RunAnimationParameterName, "Running");
    EXPECT_EQ(weapon.WalkAnimationParameterName, "Walking");
    EXPECT_EQ(weapon.JumpAnimationParameterName, "Jumping");
    EXPECT_EQ(weapon.MouseXAnimationParameterName, "Mouse X");
    EXPECT_EQ(weapon.MouseYAnimationParameterName, "Mouse Y");
    EXPECT_EQ(weapon.BarrelFlashSpawnDirectory, "");
    EXPECT_EQ(weapon.ProjectileSpawnDirectory, "");
    EXPECT_EQ(weapon.CartridgeSpawnDirectory, "");
    EXPECT_EQ(weapon.OutputTypeProperty, Weapon::OutputType::Ray);
    EXPECT_EQ(weapon.FiringTypeProperty, Weapon::FiringType::SemiAutomatic);
    EXPECT_EQ(weapon.ShotsPerBurst, 1);
    EXPECT_FLOAT_EQ(weapon.ShotsPerSecond, 10.0f);
    EXPECT_EQ(weapon.OutputPerShot, 1);
    EXPECT_FLOAT_EQ(weapon.DamagePerShot, 20.0f);
    // Values such as 0.01 have no exact binary form; this comparison accepts a difference of a few
    // rounding steps.
    EXPECT_FLOAT_EQ(weapon.AimSpread, 0.01f);
    EXPECT_FLOAT_EQ(weapon.HipSpread, 0.1f);
    EXPECT_FLOAT_EQ(weapon.MovementSpread, 0.15f);
    EXPECT_EQ(weapon.AmmoProperty, nullptr);
    EXPECT_EQ(weapon.Capacity, 10);
    EXPECT_EQ(weapon.AmmoLossPerShot, 1);
    EXPECT_EQ(weapon.ReloadingTypeProperty, Weapon::ReloadingType::Full);
    EXPECT_EQ(weapon.AmmoAddedPerReload, 1);
    EXPECT_FLOAT_EQ(weapon.AimingTransitionTime, 0.25f);
    EXPECT_FLOAT_EQ(weapon.ReloadingTime, 1.0f);
    EXPECT_FLOAT_EQ(weapon.SwitchingTime, 1.0f);
    EXPECT_FLOAT_EQ(weapon.RunningRecoveryTime, 0.25f);
    EXPECT_FLOAT_EQ(weapon.IncrementalReloadRecoveryTime, 0.25f);
    EXPECT_FALSE(weapon.RayModeProperty.ImpactPrefab.IsAssigned());
    EXPECT_FLOAT_EQ(weapon.RayModeProperty.Range, 100.0f);
    EXPECT_FLOAT_EQ(weapon.RayModeProperty.ImpactForce, 100.0f);
    EXPECT_FALSE(weapon.ProjectileModeProperty.ProjectilePrefab.IsAssigned());
    EXPECT_FLOAT_EQ(weapon.ProjectileModeProperty.LaunchForce, 100.0f);
    EXPECT_FALSE(weapon.EjectedCartridgeProperty.CartridgePrefab.IsAssigned());
    EXPECT_EQ(weapon.EjectedCartridgeProperty.EjectionTrajectory, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(weapon.EjectedCartridgeProperty.EjectionForce, 5.0f);
    // The relayer check measures a model against this name, and GunWithModel relies on the default
    // by putting its root on the matching layer.
    EXPECT_EQ(weapon.GetFirstPersonLayerName(), "FirstPerson");

    const Ammo ammo;
    EXPECT_EQ(ammo.GetName(), "New Ammo");
    EXPECT_EQ(ammo.StartAmount, 10);
    EXPECT_EQ(ammo.AmmoIcon, "");

    const WeaponCollection collection;
    EXPECT_EQ(collection.GetName(), "New WeaponCollection");
    EXPECT_TRUE(collection.WeaponDetailsList.empty());

    const WeaponDetails details;
    EXPECT_EQ(details.WeaponScriptableObject, nullptr);
    EXPECT_FALSE(details.IsEnabledOnStart);
    EXPECT_FALSE(details.IsLoadedOnStart);
}

// A gun model: a root on the first-person layer, with whatever the case adds.
using ModelBuilder = std::function<void(GameObject& root)>;

class WeaponModelTest : public enginetest::RuntimeTest {
protected:
    static int FirstPerson() { return Layers::FirstPerson.GetLayer(); }

    // Returns the child so that calls can be nested to build deeper levels. The child takes the
    // layer its parent has at this moment, so a case that wants a different layer sets it on the
    // returned object afterwards.
    static GameObject& AddChild(GameObject& parent, const std::string& name, bool active = true) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent.GetTransform(), false);
        child->SetLayer(parent.GetLayer());
        child->SetActive(active);
        return *child;
    }

    Weapon GunWithModel(const ModelBuilder& build) {
        Weapon weapon;
        // The builder is copied into the registered function, which can run after this call has
        // returned. Every gun uses the same prefab name, so in the table test each case must be
        // answered by its own builder and not by an earlier one.
        weapon.WeaponPrefab = engine::Resources::Register("FP_Test", [build](GameObject& root) {
            // Set before the case's own steps: children then inherit the first-person layer, and a
            // case can still move the root elsewhere.
            root.SetLayer(FirstPerson());
            build(root);
        });
        return weapon;
    }
};

TEST_F(WeaponModelTest, GunWithoutModelNeedsNeitherPreparation) {
    const Weapon weapon;
    // With no prefab assigned there is nothing to inspect, and the answer is a plain no, not an
    // error.
    EXPECT_FALSE(weapon.IsDecollideWeaponPrefabNeeded());
    EXPECT_FALSE(weapon.IsRelayerWeaponPrefabNeeded());
}

TEST_F(WeaponModelTest, ChecksSeeTheModelsActiveObjectsOnly) {
    // The text labels a failure, the builder shapes the model, and the two flags are the expected
    // answers to the collider and the layer question.
    struct Case {
        const char* what;
        ModelBuilder build;
        bool decollide;
        bool relayer;
    };
    // Some builders hold this by reference, so they may only run while this test function is still
    // active.
    const auto other = [] { return Layers::Default.GetLayer(); };
    const std::vector<Case> cases = {
        {"nothing to change", [](GameObject& root) { AddChild(AddChild(root, "Body"), "[Flash]"); },
         false, false},
        {"a collider on the root",
         [](GameObject& root) { root.AddComponent<engine::BoxCollider>(); }, true, false},
        {"a collider on an active grandchild",
         [](GameObject& root) {
             // The collider sits two levels down and is a sphere, so the check has to go through
             // the whole tree and accept more than box colliders.
             AddChild(AddChild(root, "Body"), "Grip").AddComponent<engine::SphereCollider>();
         },
         true, false},
        {"a collider on an inactive child only",
         [](GameObject& root) {
             AddChild(root, "Body");
             // The active sibling "Body" has no collider, so a yes here could only come from the
             // inactive "Spare".
             AddChild(root, "Spare", false).AddComponent<engine::BoxCollider>();
         },
         false, false},
        {"a collider under an inactive child",
         [](GameObject& root) {
             // "Grip" is switched on itself but its parent is off. It must be skipped, so what
             // counts is being active in the hierarchy, not the object's own flag.
             AddChild(AddChild(root, "Spare", false), "Grip").AddComponent<engine::BoxCollider>();
         },
         false, false},
        {"the root on another layer", [&](GameObject& root) { root.SetLayer(other()); }, false,
         true},
        {"an active child on another layer",
         [&](GameObject& root) {
             AddChild(root, "Body");
             // "Lens" first inherits the right layer from "Sight" and is then moved, which leaves
             // it as the only object off the layer. Looking at the root or its direct children
             // alone would miss it.
             AddChild(AddChild(root, "Sight"), "Lens").SetLayer(other());
         },
         false, true},
        {"an inactive child on another layer",
         [&](GameObject& root) { AddChild(root, "Spare", false).SetLayer(other()); }, false, false},
        {"an inactive root hides its children",
         [&](GameObject& root) {
             // The collider's own object is active, yet switching off the root takes the whole
             // model out of both checks.
             AddChild(root, "Body").AddComponent<engine::BoxCollider>();
             root.SetActive(false);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both questions go to the same weapon in turn, so the second answer also depends on the
        // first check having left the model unchanged.
        const Weapon weapon = GunWithModel(c.build);
        EXPECT_EQ(weapon.IsDecollideWeaponPrefabNeeded(), c.decollide);
        EXPECT_EQ(weapon.IsRelayerWeaponPrefabNeeded(), c.relayer);
    }
}

TEST_F(WeaponModelTest, RelayerCheckFollowsTheLayerName) {
    // An empty builder gives a model of one object, the root, already on the first-person layer.
    Weapon weapon = GunWithModel([](GameObject&) {});
    EXPECT_FALSE(weapon.IsRelayerWeaponPrefabNeeded());
    weapon.SetFirstPersonLayerName("ThirdPerson");
    EXPECT_EQ(weapon.GetFirstPersonLayerName(), "ThirdPerson");
    // The model is the same as before; only the wanted layer name differs, and that alone turns
    // the answer from no to yes.
    EXPECT_TRUE(weapon.IsRelayerWeaponPrefabNeeded());
}

TEST_F(WeaponModelTest, ChecksLeaveNothingBehindAndWakeNothing) {
    const Weapon weapon = GunWithModel([this](GameObject& root) {
        // Root and child each get a component with its own label, so a journal entry would tell
        // which of them had run.
        Add(&root, "model");
        Add(&AddChild(root, "Body"), "body");
    });
    // Counted after the prefab is registered, so anything registration itself adds is not blamed
    // on the checks.
    const std::size_t roots =
        runtime.GetSceneManager().GetActiveScene()->GetRootGameObjects().size();

    EXPECT_FALSE(weapon.IsDecollideWeaponPrefabNeeded());
    EXPECT_FALSE(weapon.IsRelayerWeaponPrefabNeeded());
    // Two frames give late starts and delayed destruction time to happen before the scene is
    // examined.
    Step(2);

    EXPECT_THAT(journal, ::testing::IsEmpty());
    // The count also catches a leftover root under another name, which the search by name below
    // would miss.
    EXPECT_EQ(runtime.GetSceneManager().GetActiveScene()->GetRootGameObjects().size(), roots);
    EXPECT_EQ(GameObject::Find("FP_Test(Clone)"), nullptr);
}

}  // namespace
}  // namespace kittest
