// The kit's weapon assets: the shipped assets/kit_weapons.json against the weapon catalogue and
// the first-person templates, what a left-out field becomes, and bad documents refused with the
// file, the field and the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/content/AssetTestSupport.h"
#include "tests/engine/core/RuntimeFixture.h"

#include "content/assets/KitWeaponLoader.h"
#include "content/assets/WeaponCatalogueLoader.h"
#include "content/templates/FirstPersonTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/setup/EngineSystems.h"
#include "framework/data/WeaponType.h"
#include "game/showcase/WeaponAnimationHelper.h"
#include "kit/general/ObjectNamer.h"
#include "kit/hooks/GameHook.h"
#include "kit/hooks/WeaponAnimationHook.h"

namespace contenttest {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Json = nlohmann::json;
using Torvane::Scripts::Weapon;

// Loads the shipped weapon document and small hand-built ones through the kit loader, then checks
// the resulting guns, ammunition and carried collection against the catalogue, the registered
// templates and the animator controllers. The shipped tests go from data to live objects: a gun's
// template is instantiated and its spawn paths, components and controller are looked up on the
// copy. The parser tests start from GoodDocument, either reading it as it stands or spoiling it
// and expecting a refusal. The fixture registers the templates before a test body runs, because
// guns refer to them by name. The log it inherits shows what a load reported.
class KitWeaponsTest : public enginetest::RuntimeTest {
protected:
    // GoogleTest builds a new fixture for each test, so this runs before each body. A document
    // parsed without these registrations would have its template names refused as not registered.
    KitWeaponsTest() {
        engine::InstallEngineSystems();
        content::RegisterFirstPersonTemplates();
    }

    // A fresh instance of a model, named as the kit's loader names it (without "(Clone)"), so
    // the gun's spawn paths reach into it.
    static engine::GameObject& LoadModel(const engine::Template& model) {
        // The caller gets a live object in the scene and has to destroy it if a later lookup by
        // path must not find it again.
        engine::GameObject* instance = engine::Instantiate(model);
        Torvane::Utilities::General::ObjectNamer::ShortenName(*instance);
        return *instance;
    }

    // Climbs the parent chain from the object until it meets root or runs out of parents. The root
    // itself counts as inside. A null object gives false, so the result of a failed
    // GameObject::Find can be passed straight in and fails the expectation instead of crashing.
    static bool IsInside(const engine::GameObject* object, const engine::GameObject& root) {
        for (; object != nullptr; object = object->GetParent()) {
            if (object == &root) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(KitWeaponsTest, ShippedGunsMatchTheCatalogueOneToOne) {
    const auto catalogue = content::LoadWeaponCatalogue();
    const auto kit = content::LoadKitWeapons();
    ASSERT_TRUE(catalogue.Ok()) << catalogue.ErrorText();
    ASSERT_TRUE(kit.Ok()) << kit.ErrorText();
    // A load can succeed and still have logged something, so the absence of errors in the log is
    // checked apart from Ok().
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), IsEmpty());

    // Equal sizes close the gap the loop leaves. The loop shows that a catalogue ID has exactly
    // one gun, but by itself it would not notice an extra gun whose ID is in no record.
    ASSERT_EQ(kit.value->weapons.size(), catalogue.value->size());
    for (const auto& record : *catalogue.value) {
        SCOPED_TRACE(record->name);
        const auto matches = std::count_if(kit.value->weapons.begin(), kit.value->weapons.end(),
                                           [&](const auto& gun) { return gun->ID == record->ID; });
        // Has to stop the test rather than just record a failure: with no match, find_if below
        // returns end() and dereferencing it is undefined.
        ASSERT_EQ(matches, 1);
        const auto& gun = *std::find_if(kit.value->weapons.begin(), kit.value->weapons.end(),
                                        [&](const auto& g) { return g->ID == record->ID; });
        // The cast drops any fraction, so a catalogue figure of 12.5 would be compared as 12.
        EXPECT_EQ(gun->Capacity, static_cast<int>(record->stats.magazine));
        EXPECT_EQ(gun->GetName(), record->name);
        ASSERT_NE(gun->AmmoProperty, nullptr);
        // Compares addresses, not names. A gun holding its own copy of "9mm" would have the right
        // name and still fail, since its ammunition would not be the object that FindAmmo returns
        // from the list.
        EXPECT_EQ(gun->AmmoProperty, kit.value->FindAmmo(gun->AmmoProperty->GetName()))
            << "a gun shares its listed ammunition";
        if (record->weaponType == WeaponType::Shotgun) {
            EXPECT_GT(gun->OutputPerShot, 1) << "a shotgun fires pellets";
        }
        if (record->weaponType == WeaponType::Throwable) {
            EXPECT_EQ(gun->OutputTypeProperty, Weapon::OutputType::Projectile);
            // The body is looked for on an instance, so the template has to be instantiated first.
            // The null check comes between the two because the template is dereferenced.
            const engine::Template* projectile = gun->ProjectileModeProperty.ProjectilePrefab.Get();
            ASSERT_NE(projectile, nullptr);
            EXPECT_NE(engine::Instantiate(*projectile)->GetComponent<engine::Rigidbody>(), nullptr);
        } else {
            EXPECT_EQ(gun->OutputTypeProperty, Weapon::OutputType::Ray);
        }
        // The cartridge is optional: a gun with no template assigned skips the check, but one that
        // is assigned must come with a rigidbody on the object it creates.
        if (const engine::Template* cartridge =
                gun->EjectedCartridgeProperty.CartridgePrefab.Get()) {
            EXPECT_NE(engine::Instantiate(*cartridge)->GetComponent<engine::Rigidbody>(), nullptr);
        }
    }
}

TEST_F(KitWeaponsTest, ShippedGunsArePlausible) {
    const auto kit = content::LoadKitWeapons();
    ASSERT_TRUE(kit.Ok()) << kit.ErrorText();

    std::set<Weapon::ReloadingType> reloadKinds;
    // Starting points for a running maximum and a running minimum. 0 lies below the positive
    // aiming times required below and 1e9 far above a plausible one, so the first gun of either
    // kind replaces its bound.
    float slowestOtherAim = 0.0f;
    float quickestSniperAim = 1e9f;
    for (const auto& gun : kit.value->weapons) {
        SCOPED_TRACE(gun->GetName());
        reloadKinds.insert(gun->ReloadingTypeProperty);
        // ShotsPerSecond is a rate rather than a time, but it must be positive as well. For
        // ReloadingTime this is stricter than the parser, whose lower limit of 0 is inclusive.
        for (const float seconds : {gun->ShotsPerSecond, gun->AimingTransitionTime,
                                    gun->ReloadingTime, gun->SwitchingTime}) {
            EXPECT_GT(seconds, 0.0f);
        }
        EXPECT_GT(gun->DamagePerShot, 0.0f);
        // Together with the next line this orders the spreads: aiming is at least as tight as
        // firing from the hip, and that at least as tight as firing on the move. Equal values
        // pass.
        EXPECT_LE(gun->AimSpread, gun->HipSpread);
        EXPECT_LE(gun->HipSpread, gun->MovementSpread);
        ASSERT_NE(gun->WeaponAnimatorController, nullptr);
        EXPECT_NE(gun->FireAudio, nullptr);
        const bool sniper =
            gun->GetName() == "K98" || gun->GetName() == "Dragonov" || gun->GetName() == "AWM";
        // The reference picks which bound this gun updates, and the assignment below writes
        // through it. With other guns at 0.2 and 0.3 and snipers at 0.5 and 0.4, the bounds end as
        // 0.3 and 0.4, which passes.
        float& bound = sniper ? quickestSniperAim : slowestOtherAim;
        bound = sniper ? std::min(bound, gun->AimingTransitionTime)
                       : std::max(bound, gun->AimingTransitionTime);
    }
    // Comparing the two extremes covers every pair: if the quickest sniper is slower than the
    // slowest other gun, no sniper can match or beat another gun. Equal times fail.
    EXPECT_GT(quickestSniperAim, slowestOtherAim) << "snipers aim slower than every other gun";
    // Set equality works both ways: each of the three kinds must be used by at least one shipped
    // gun, and no other value may turn up.
    EXPECT_EQ(reloadKinds, (std::set<Weapon::ReloadingType>{Weapon::ReloadingType::Full,
                                                            Weapon::ReloadingType::Partial,
                                                            Weapon::ReloadingType::PartialRepeat}));

    std::set<std::string> ammoNames;
    for (const auto& ammo : kit.value->ammo) {
        // insert() reports false in second when the name is already in the set, so the failure
        // falls on the later of two equal names and prints it.
        EXPECT_TRUE(ammoNames.insert(ammo->GetName()).second) << ammo->GetName();
    }

    const auto& carried = kit.value->collection->WeaponDetailsList;
    EXPECT_EQ(kit.value->collection->GetName(), "PlayerWeapons");
    // Stops the test on a mismatch, because the loop uses the same index into both lists and would
    // otherwise read past the end of the shorter one.
    ASSERT_EQ(carried.size(), kit.value->weapons.size());
    for (std::size_t i = 0; i < carried.size(); ++i) {
        // The carried list follows the order of the weapons list and points at the same objects,
        // so slot i holds gun i itself. Reordering one section of the shipped file without the
        // other fails here.
        EXPECT_EQ(carried[i].WeaponScriptableObject, kit.value->weapons[i]);
        EXPECT_TRUE(carried[i].IsEnabledOnStart);
        EXPECT_TRUE(carried[i].IsLoadedOnStart);
    }
}

TEST_F(KitWeaponsTest, EveryShippedModelIsReadyForTheFirstPersonLoader) {
    const auto kit = content::LoadKitWeapons();
    ASSERT_TRUE(kit.Ok()) << kit.ErrorText();
    for (const auto& gun : kit.value->weapons) {
        SCOPED_TRACE(gun->GetName());
        const engine::Template* model = gun->WeaponPrefab.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(gun->IsRelayerWeaponPrefabNeeded()) << "wholly on FirstPerson";
        EXPECT_FALSE(gun->IsDecollideWeaponPrefabNeeded()) << "no collider";

        engine::GameObject& instance = LoadModel(*model);
        const std::string paths[] = {gun->BarrelFlashSpawnDirectory, gun->ProjectileSpawnDirectory,
                                     gun->CartridgeSpawnDirectory};
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            // Find takes a path and no starting object, so a hit could belong to something else in
            // the scene. Climbing from the hit to this instance shows that the path reaches into
            // this very model.
            EXPECT_TRUE(IsInside(engine::GameObject::Find(path), instance));
        }
        const engine::GameObject* flash = engine::GameObject::Find(gun->BarrelFlashSpawnDirectory);
        // The loop above records a missing path but carries on, so the flash point needs its own
        // stopping check before it is dereferenced.
        ASSERT_NE(flash, nullptr);
        EXPECT_NE(flash->GetComponent<engine::AudioSource>(), nullptr);

        const auto* helper = instance.GetComponent<WeaponAnimationHelper>();
        ASSERT_NE(helper, nullptr);
        const engine::Animator* animator = helper->selfAnimator.Get();
        ASSERT_NE(animator, nullptr);
        // The animator the helper drives has to sit on the root of the model, not on one of its
        // children.
        EXPECT_EQ(animator->GetGameObject(), &instance);
        const auto& controller = *animator->GetController();
        // A negative index means not found. "Reload" is needed twice, as a parameter and as a
        // state of the same name, because the reload hook relies on the first to reach the second.
        EXPECT_GE(controller.FindParameter("Reload"), 0);
        EXPECT_GE(controller.FindState("Reload"), 0);
        EXPECT_GE(controller.FindState("Fire"), 0);
        // Removes the model at once, so that the next gun's Find calls cannot land on this one's
        // children when two models use the same paths.
        engine::Object::DestroyImmediate(&instance);
    }
}

TEST_F(KitWeaponsTest, WeaponSpaceControllerHasTheParametersTheGunsName) {
    const auto kit = content::LoadKitWeapons();
    ASSERT_TRUE(kit.Ok()) << kit.ErrorText();
    const auto controller = content::FindAnimatorController(content::kWeaponSpaceController);
    ASSERT_NE(controller, nullptr);
    for (const auto& gun : kit.value->weapons) {
        // Compares addresses: the guns share the one controller object that the lookup by name
        // returns, rather than holding equal copies.
        EXPECT_EQ(gun->WeaponAnimatorController, controller) << gun->GetName();
    }
    const Weapon& gun = *kit.value->weapons.front();
    // Turns a parameter name into its type. A missing name yields Trigger, which neither loop
    // below expects, so it fails there too and the array is never indexed with -1. EXPECT is used
    // because ASSERT returns without a value and would not compile in a lambda that returns one.
    const auto typeOf = [&](const std::string& name) {
        const int index = controller->FindParameter(name);
        EXPECT_GE(index, 0) << name;
        return index < 0 ? engine::AnimatorParameterType::Trigger
                         : controller->GetParameters()[index].type;
    };
    for (const std::string& name :
         {gun.FireAnimationParameterName, gun.AimAnimationParameterName,
          gun.ReloadAniamtionParameterName, gun.SwitchAnimationParameterName,
          gun.RunAnimationParameterName, gun.WalkAnimationParameterName,
          gun.JumpAnimationParameterName}) {
        EXPECT_EQ(typeOf(name), engine::AnimatorParameterType::Bool) << name;
    }
    for (const std::string& name :
         {gun.MouseXAnimationParameterName, gun.MouseYAnimationParameterName}) {
        EXPECT_EQ(typeOf(name), engine::AnimatorParameterType::Float) << name;
    }
    // An unknown name gives null, not some default controller.
    EXPECT_EQ(content::FindAnimatorController("Nothing"), nullptr);
}

TEST_F(KitWeaponsTest, WeaponSpacePlaysTheStrongestHeldState) {
    engine::GameObject* space = engine::GameObject::Create("WeaponSpace");
    auto* animator = space->AddComponent<engine::Animator>(
        content::FindAnimatorController(content::kWeaponSpaceController));
    // One step with no flag set shows the resting state, the one the animator must come back to at
    // the end.
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    animator->SetBool("Aiming", true);
    animator->SetBool("Firing", true);
    // Aiming was set first, so reaching Fire shows that the choice goes by strength and not by the
    // order of the calls. The additional steps would expose a controller that flips between the
    // two states or restarts while both flags stay true.
    Step(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Fire") << "and stays there while both hold";
    // Aiming is still held here, so the animator has to drop to Aim instead of going all the way
    // back to Idle.
    animator->SetBool("Firing", false);
    Step(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Aim");
    animator->SetBool("Aiming", false);
    Step(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(KitWeaponsTest, TheKitsReloadHookPlaysTheModelsReloadClip) {
    engine::GameObject& model = LoadModel(*engine::Resources::Load("FP_Glock"));
    Step();
    WeaponAnimationHook* hook = FindGameHook<WeaponAnimationHook>();
    // The kit looks for its hook type and must get the very component on this model. Otherwise the
    // Reload call below would drive some other object and the state check would say nothing about
    // it.
    ASSERT_EQ(hook, model.GetComponent<WeaponAnimationHelper>());

    hook->Reload();
    // The call only asks for the reload; the state is read after a step, once the animator has had
    // its update.
    Step();
    EXPECT_EQ(model.GetComponent<engine::Animator>()->GetCurrentStateName(), "Reload");

    // A controller without the clip: the lookup says so, and no trigger is left set.
    auto bare = std::make_shared<engine::AnimatorController>("Bare");
    // The trigger, the state and the transition are complete here and just the clip is null. A
    // trigger set by mistake would therefore move the animator to Reload, which is what makes the
    // Idle check at the end meaningful.
    bare->AddTrigger("Reload");
    bare->AddState("Idle", nullptr);
    bare->AddState("Reload", nullptr);
    bare->AddAnyStateTransition("Reload", {engine::AnimatorCondition::If("Reload")});
    engine::Animator* animator = model.GetComponent<engine::Animator>();
    animator->SetController(bare);
    // Cleared just before the call, so the count of exactly one below belongs to this reload and
    // not to something logged earlier.
    log.Clear();
    hook->Reload();
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Missing AnimationClip: Reload"), 1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(KitWeaponsTest, EffectTemplatesExistAndOnlyThrownAndEjectedOnesHaveBodies) {
    // The flag says whether the effect must have physics: true demands a rigidbody and a collider,
    // false demands that both are absent.
    const std::pair<std::string_view, bool> effects[] = {
        {content::kImpactTemplate, false},      {content::kBloodSplatterTemplate, false},
        {content::kBarrelFlashTemplate, false}, {content::kCartridgeTemplate, true},
        {content::kProjectileTemplate, true},
    };
    for (const auto& [name, body] : effects) {
        SCOPED_TRACE(name);
        const engine::Template* effect = engine::Resources::Load(name);
        ASSERT_NE(effect, nullptr);
        engine::GameObject* copy = engine::Instantiate(*effect);
        EXPECT_EQ(copy->GetComponent<engine::Rigidbody>() != nullptr, body);
        // The collider may sit on a child of the effect, while the rigidbody above is looked for
        // on the object itself. A stray collider on an effect marked false fails as well.
        EXPECT_EQ(copy->GetComponentInChildren<engine::Collider>() != nullptr, body);
    }
}

// A small valid document: two ammunition kinds, a pistol and a launcher, both carried.
Json GoodDocument() {
    // In nlohmann's brace lists, a list made up wholly of pairs that start with a string becomes
    // an object and other lists become arrays. The extra pair of braces around the guns is
    // therefore what makes "weapons" an array. Each call builds a new document, so a test can
    // change its own freely.
    return {
        {"ammo",
         {{{"name", "9mm"}, {"StartAmount", 60}, {"AmmoIcon", "Icon_9mm"}},
          {{"name", "Shells"}, {"StartAmount", 4}}}},
        {"weapons",
         {{{"name", "Pistol"},
           {"ID", 1},
           {"WeaponPrefab", "FP_Glock"},
           {"FireAudio", {{"name", "Pistol_Fire"}, {"length", 0.3}}},
           {"WeaponAnimatorController", "WeaponSpace"},
           {"CrosshairColour", {1, 0.5, 0, 1}},
           {"AmmoProperty", "9mm"},
           {"Capacity", 12},
           {"ReloadingTypeProperty", "PartialRepeat"},
           {"RayModeProperty", {{"ImpactPrefab", "FX_Impact"}, {"Range", 50}}}},
          {{"name", "Launcher"},
           {"ID", 19},
           {"AmmoProperty", "Shells"},
           {"OutputTypeProperty", "Projectile"},
           {"ProjectileModeProperty", {{"ProjectilePrefab", "FP_Projectile"}}},
           {"EjectedCartridgeProperty", {{"EjectionTrajectory", {0, 1, 0}}}}}}},
        {"collection",
         {{"name", "Carried"},
          {"WeaponDetailsList",
           {{{"WeaponScriptableObject", "Pistol"},
             {"IsEnabledOnStart", true},
             {"IsLoadedOnStart", true}},
            {{"WeaponScriptableObject", "Launcher"}}}}}},
    };
}

TEST_F(KitWeaponsTest, ReadsEachKindOfValueAndLeftOutFieldsKeepTheFreshDefaults) {
    // The document is dumped to text first, so the parser reads it as it would a file. The second
    // argument is the name that error messages begin with.
    const auto kit = content::ParseKitWeapons(GoodDocument().dump(), "kit_weapons.json");
    ASSERT_TRUE(kit.Ok()) << kit.ErrorText();

    const Weapon& pistol = *kit.value->FindWeapon("Pistol");
    EXPECT_EQ(pistol.WeaponPrefab.Get(), engine::Resources::Load("FP_Glock"));
    EXPECT_EQ(pistol.RayModeProperty.ImpactPrefab.Get(), engine::Resources::Load("FX_Impact"));
    EXPECT_FLOAT_EQ(pistol.RayModeProperty.Range, 50.0f);
    // The pistol's document gives Range but not ImpactForce, so this shows that a partly filled
    // nested object keeps the defaults of the fields it leaves out.
    EXPECT_FLOAT_EQ(pistol.RayModeProperty.ImpactForce, 100.0f);
    ASSERT_NE(pistol.FireAudio, nullptr);
    EXPECT_EQ(pistol.FireAudio->GetName(), "Pistol_Fire");
    EXPECT_FLOAT_EQ(pistol.FireAudio->GetLength(), 0.3f);
    EXPECT_EQ(pistol.CrosshairColour, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(pistol.ReloadingTypeProperty, Weapon::ReloadingType::PartialRepeat);
    // The name in the document has become a pointer to the listed ammunition, the same object that
    // FindAmmo returns.
    EXPECT_EQ(pistol.AmmoProperty, kit.value->FindAmmo("9mm"));
    EXPECT_EQ(kit.value->FindAmmo("9mm")->AmmoIcon, "Icon_9mm");

    // The launcher leaves nearly everything out.
    const Weapon& launcher = *kit.value->FindWeapon("Launcher");
    // A default-built Weapon is the yardstick for most left-out fields, so those checks keep
    // holding when the kit's defaults change.
    const Weapon fresh;
    EXPECT_EQ(launcher.ID, 19);
    EXPECT_EQ(launcher.OutputTypeProperty, Weapon::OutputType::Projectile);
    EXPECT_EQ(launcher.ProjectileModeProperty.ProjectilePrefab.Get(),
              engine::Resources::Load("FP_Projectile"));
    EXPECT_EQ(launcher.EjectedCartridgeProperty.EjectionTrajectory, glm::vec3(0, 1, 0));
    EXPECT_FALSE(launcher.WeaponPrefab.IsAssigned());
    EXPECT_FALSE(launcher.BarrelFlashPrefab.IsAssigned());
    EXPECT_FALSE(launcher.RayModeProperty.ImpactPrefab.IsAssigned());
    EXPECT_FALSE(launcher.EjectedCartridgeProperty.CartridgePrefab.IsAssigned());
    EXPECT_EQ(launcher.FireAudio, nullptr);
    EXPECT_EQ(launcher.WeaponAnimatorController, nullptr);
    EXPECT_EQ(launcher.FireAnimationParameterName, fresh.FireAnimationParameterName);
    EXPECT_EQ(launcher.MouseYAnimationParameterName, fresh.MouseYAnimationParameterName);
    EXPECT_EQ(launcher.BarrelFlashSpawnDirectory, fresh.BarrelFlashSpawnDirectory);
    EXPECT_EQ(launcher.FiringTypeProperty, fresh.FiringTypeProperty);
    EXPECT_EQ(launcher.ShotsPerBurst, fresh.ShotsPerBurst);
    EXPECT_FLOAT_EQ(launcher.ShotsPerSecond, fresh.ShotsPerSecond);
    EXPECT_EQ(launcher.OutputPerShot, fresh.OutputPerShot);
    EXPECT_FLOAT_EQ(launcher.DamagePerShot, fresh.DamagePerShot);
    EXPECT_FLOAT_EQ(launcher.MovementSpread, fresh.MovementSpread);
    EXPECT_EQ(launcher.Capacity, fresh.Capacity);
    EXPECT_EQ(launcher.ReloadingTypeProperty, fresh.ReloadingTypeProperty);
    EXPECT_FLOAT_EQ(launcher.SwitchingTime, fresh.SwitchingTime);
    EXPECT_FLOAT_EQ(launcher.IncrementalReloadRecoveryTime, fresh.IncrementalReloadRecoveryTime);
    // This force and the next are pinned as plain numbers instead of being read from fresh, so a
    // change to either default has to be made here too.
    EXPECT_FLOAT_EQ(launcher.ProjectileModeProperty.LaunchForce, 100.0f);
    EXPECT_FLOAT_EQ(launcher.EjectedCartridgeProperty.EjectionForce, 5.0f);
    EXPECT_EQ(launcher.PositionOffset, fresh.PositionOffset);
    // Comes from Weapon itself, as the parser refuses FirstPersonLayerName as an unknown field.
    EXPECT_EQ(launcher.GetFirstPersonLayerName(), "FirstPerson");
    EXPECT_EQ(kit.value->FindAmmo("Shells")->AmmoIcon, "");

    const auto& carried = kit.value->collection->WeaponDetailsList;
    ASSERT_THAT(carried, SizeIs(2));
    EXPECT_EQ(carried[1].WeaponScriptableObject, kit.value->FindWeapon("Launcher"));
    // The launcher's carried entry names just the gun. Flags left out read as false, so such a gun
    // is carried but neither enabled nor loaded at the start.
    EXPECT_FALSE(carried[1].IsEnabledOnStart);
    EXPECT_FALSE(carried[1].IsLoadedOnStart);
}

TEST_F(KitWeaponsTest, BadDocumentsAreRefusedNamingTheGunAndTheField) {
    // The return type must be spelled out as a reference. Without it the lambda would return a
    // copy, the spoils would change that copy, and the document would stay valid.
    const auto pistol = [](Json& d) -> Json& { return d["weapons"][0]; };
    const std::vector<SpoiledCase> cases = {
        {"no shots per second", [&](Json& d) { pistol(d)["ShotsPerSecond"] = 0; },
         "weapons[0].ShotsPerSecond", "gun 'Pistol': must be above 0, got 0"},
        {"negative switching time", [&](Json& d) { pistol(d)["SwitchingTime"] = -1; },
         "weapons[0].SwitchingTime", "gun 'Pistol': must be above 0, got -1"},
        {"instant aiming", [&](Json& d) { pistol(d)["AimingTransitionTime"] = 0.0; },
         "weapons[0].AimingTransitionTime", "gun 'Pistol': must be above 0"},
        {"negative reload time", [&](Json& d) { pistol(d)["ReloadingTime"] = -0.5; },
         "weapons[0].ReloadingTime", "gun 'Pistol': must be at least 0, got -0.5"},
        {"negative spread", [&](Json& d) { pistol(d)["HipSpread"] = -0.1; }, "weapons[0].HipSpread",
         "must be at least 0"},
        {"empty magazine", [&](Json& d) { pistol(d)["Capacity"] = 0; }, "weapons[0].Capacity",
         "gun 'Pistol': must be at least 1, got 0"},
        {"free shots", [&](Json& d) { pistol(d)["AmmoLossPerShot"] = 0; },
         "weapons[0].AmmoLossPerShot", "must be at least 1, got 0"},
        {"empty burst", [&](Json& d) { pistol(d)["ShotsPerBurst"] = 0; },
         "weapons[0].ShotsPerBurst", "must be at least 1, got 0"},
        {"negative pellets", [&](Json& d) { pistol(d)["OutputPerShot"] = -1; },
         "weapons[0].OutputPerShot", "must be at least 0, got -1"},
        {"empty reload step", [&](Json& d) { pistol(d)["AmmoAddedPerReload"] = 0; },
         "weapons[0].AmmoAddedPerReload", "must be at least 1, got 0"},
        {"negative reserve", [](Json& d) { d["ammo"][1]["StartAmount"] = -1; },
         "ammo[1].StartAmount", "must be at least 0, got -1"},
        {"unknown reload kind", [&](Json& d) { pistol(d)["ReloadingTypeProperty"] = "Half"; },
         "weapons[0].ReloadingTypeProperty",
         "gun 'Pistol': unknown name \"Half\"; expected one of Full, Partial, PartialRepeat"},
        {"enum names keep their case", [&](Json& d) { pistol(d)["OutputTypeProperty"] = "ray"; },
         "weapons[0].OutputTypeProperty", "unknown name \"ray\""},
        {"unknown firing kind", [&](Json& d) { pistol(d)["FiringTypeProperty"] = 1; },
         "weapons[0].FiringTypeProperty", "expected a string, got 1"},
        {"gun name twice",
         [](Json& d) {
             d["weapons"][1]["name"] = "Pistol";
             // The carried entry must follow the rename. Left as "Launcher" it would name a gun
             // that is no longer listed and add a second problem to the one under test.
             d["collection"]["WeaponDetailsList"][1]["WeaponScriptableObject"] = "Pistol";
         },
         "weapons[1].name", "gun name 'Pistol' is already used by weapons[0]"},
        {"ammunition name twice",
         [](Json& d) {
             d["ammo"][1]["name"] = "9mm";
             // The launcher used "Shells", the name just overwritten, so it is moved to "9mm" to
             // keep its ammunition listed and leave the duplicate name as the single fault.
             d["weapons"][1]["AmmoProperty"] = "9mm";
         },
         "ammo[1].name", "ammunition name '9mm' is already used by ammo[0]"},
        {"carried gun not listed",
         [](Json& d) { d["collection"]["WeaponDetailsList"][1]["WeaponScriptableObject"] = "Bow"; },
         "collection.WeaponDetailsList[1].WeaponScriptableObject",
         "no gun named 'Bow' is listed in weapons"},
        {"nothing carried", [](Json& d) { d["collection"]["WeaponDetailsList"] = Json::array(); },
         "collection.WeaponDetailsList", "lists no gun"},
        {"no collection", [](Json& d) { d.erase("collection"); }, "collection", "is missing"},
        {"no ammunition given", [&](Json& d) { pistol(d).erase("AmmoProperty"); },
         "weapons[0].AmmoProperty", "gun 'Pistol': is missing"},
        {"ammunition not listed", [&](Json& d) { pistol(d)["AmmoProperty"] = "7mm"; },
         "weapons[0].AmmoProperty", "no ammunition named '7mm' is listed in ammo"},
        {"unknown model", [&](Json& d) { pistol(d)["WeaponPrefab"] = "FP_Nothing"; },
         "weapons[0].WeaponPrefab", "no template named 'FP_Nothing' is registered"},
        {"unknown nested template",
         [](Json& d) { d["weapons"][1]["ProjectileModeProperty"]["ProjectilePrefab"] = "Rock"; },
         "weapons[1].ProjectileModeProperty.ProjectilePrefab",
         "gun 'Launcher': no template named 'Rock' is registered"},
        {"unknown controller", [&](Json& d) { pistol(d)["WeaponAnimatorController"] = "Arms"; },
         "weapons[0].WeaponAnimatorController", "no animator controller named 'Arms'"},
        {"clip without length", [&](Json& d) { pistol(d)["FireAudio"].erase("length"); },
         "weapons[0].FireAudio.length", "is missing"},
        {"clip of negative length", [&](Json& d) { pistol(d)["FireAudio"]["length"] = -1; },
         "weapons[0].FireAudio.length", "must be at least 0, got -1"},
        {"clip as a bare name", [&](Json& d) { pistol(d)["ReloadAudio"] = "Pistol_Reload"; },
         "weapons[0].ReloadAudio", "expected an object"},
        {"colour of three parts",
         [&](Json& d) {
             pistol(d)["CrosshairColour"] = {1, 1, 1};
         },
         "weapons[0].CrosshairColour", "expected an array of 4 numbers, got 3"},
        {"colour part over 1", [&](Json& d) { pistol(d)["CrosshairColour"][2] = 2; },
         "weapons[0].CrosshairColour[2]", "must be between 0.0 and 1.0, got 2"},
        {"offset as text", [&](Json& d) { pistol(d)["PositionOffset"] = "up"; },
         "weapons[0].PositionOffset", "expected an array, got \"up\""},
        {"ejection without direction",
         [](Json& d) {
             // Three valid numbers, so the array itself passes; it is refused because a vector of
             // zero length has no direction to eject along.
             d["weapons"][1]["EjectedCartridgeProperty"]["EjectionTrajectory"] = {0, 0, 0};
         },
         "weapons[1].EjectedCartridgeProperty.EjectionTrajectory", "must point somewhere"},
        {"empty parameter name", [&](Json& d) { pistol(d)["FireAnimationParameterName"] = ""; },
         "weapons[0].FireAnimationParameterName", "must not be empty"},
        {"start flag as text",
         [](Json& d) { d["collection"]["WeaponDetailsList"][0]["IsEnabledOnStart"] = "yes"; },
         "collection.WeaponDetailsList[0].IsEnabledOnStart", "expected true or false"},
        {"misspelt field", [&](Json& d) { pistol(d)["ShotPerSecond"] = 0; },
         "weapons[0].ShotPerSecond", "gun 'Pistol': is not a known field"},
        {"misspelt nested field",
         [](Json& d) { d["weapons"][1]["ProjectileModeProperty"]["Force"] = 1; },
         "weapons[1].ProjectileModeProperty.Force", "is not a known field"},
        {"misspelt clip field", [&](Json& d) { pistol(d)["FireAudio"]["seconds"] = 1; },
         "weapons[0].FireAudio.seconds", "is not a known field"},
        {"the layer name is not authored",
         [](Json& d) { d["weapons"][1]["FirstPersonLayerName"] = "Default"; },
         "weapons[1].FirstPersonLayerName", "is not a known field"},
        {"misspelt start flag",
         [](Json& d) { d["collection"]["WeaponDetailsList"][1]["IsEnabled"] = true; },
         "collection.WeaponDetailsList[1].IsEnabled", "is not a known field"},
        {"misspelt ammunition field", [](Json& d) { d["ammo"][0]["Start"] = 5; }, "ammo[0].Start",
         "is not a known field"},
        {"unknown section", [](Json& d) { d["collections"] = Json::array(); }, "collections",
         "is not a known field"},
        {"nameless gun",
         [](Json& d) {
             d["weapons"][1].erase("name");
             // Removes by index the entry that refers to the gun losing its name, since "Launcher"
             // could no longer be found. The pistol's entry stays, so the list does not become
             // empty, which would be refused too.
             d["collection"]["WeaponDetailsList"].erase(1);
         },
         "weapons[1].name", "is missing"},
    };
    ExpectEachSpoilRefused(GoodDocument(), cases, "kit_weapons.json", content::ParseKitWeapons,
                           log);
}

TEST_F(KitWeaponsTest, EveryProblemIsReportedEachNamingItsOwnGun) {
    // Eleven guns, so that weapons[1] and weapons[10] share the start of their paths.
    Json document = GoodDocument();
    // A reference into the document, so the guns added and spoiled through it are part of the text
    // dumped below.
    Json& guns = document["weapons"];
    for (int i = 2; i <= 10; ++i) {
        // Two guns are there already, so i equals the index the gun lands on and "Gun10" is
        // weapons[10]. Ammunition has to be given because leaving it out is an error. The ID may
        // be left out, and the repeated default is accepted.
        guns.push_back({{"name", "Gun" + std::to_string(i)}, {"AmmoProperty", "9mm"}});
    }
    // Spoiled in the reverse of document order, while the expected text has weapons[1] first:
    // problems are listed as they occur in the document. Matching a path by its opening characters
    // alone could give Gun10's problem to the launcher.
    guns[10]["Capacity"] = 0;
    guns[1]["SwitchingTime"] = 0;

    const auto kit = content::ParseKitWeapons(document.dump(), "kit_weapons.json");
    // One bad gun is enough to lose the whole result; the guns that were read correctly are not
    // handed out on their own.
    EXPECT_EQ(kit.value, nullptr);
    EXPECT_EQ(kit.ErrorText(),
              "kit_weapons.json: weapons[1].SwitchingTime: gun 'Launcher': must be above 0, got 0\n"
              "kit_weapons.json: weapons[10].Capacity: gun 'Gun10': must be at least 1, got 0");
    // Both lines arrive as one log entry, the same text that ErrorText() returns, and not as an
    // entry per problem.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kit.ErrorText()), 1);

    const auto missing = content::LoadKitWeapons("/nonexistent/wingshot/kit_weapons.json");
    ASSERT_THAT(missing.errors, SizeIs(1));
    EXPECT_EQ(missing.errors[0].Message(),
              "/nonexistent/wingshot/kit_weapons.json: does not exist");
    EXPECT_EQ(missing.value, nullptr);
}

}  // namespace
}  // namespace contenttest
