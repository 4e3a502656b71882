// Loading a gun into the weapon space: the model and its name, the spawn points and their three
// messages, the fire clip, the burst count, the controller given afresh, the position offset and
// the trace event.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/TraceBus.h"
#include "kit/general/console/Logger.h"
#include "kit/weapon_systems/switch/Loader.h"
#include "tests/kit/weapon_systems/switch/SwitchFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;

// The text the kit's console throws for an informative text alone.
std::string ConsoleText(const std::string& informative) {
    // Takes the text from the console itself, so the tests compare whole messages without
    // repeating how the console words them. The return after the block is reached only if nothing
    // was thrown.
    try {
        Torvane::Utilities::General::Console::Logger::ThrowException(informative);
    } catch (const engine::Exception& e) {
        return e.what();
    }
    return {};
}

class LoaderTest : public SwitchTest {
protected:
    // Passes the fixture's own fields, several of which the loader writes to. They carry over
    // between calls, so in a second Load the instance from the first is the earlier model to be
    // replaced.
    void Load(const Weapon& gun) {
        loader.LoadWeapon(gun, burst, animator, instance, flashSpawn, projectileSpawn,
                          cartridgeSpawn, flashAudio);
    }

    // Built after the base fixture, whose rig and space it needs. The rig's position is recorded
    // here and is the base of every later offset.
    WS::Switch::Loader loader{rig->GetTransform(), space->GetTransform()};
};

// The exact name matters because spawn paths can begin with it, as "PistolModel/Nowhere" does
// further down. The local position is the template's own, kept under the new parent.
TEST_F(LoaderTest, ModelBearsItsTemplateNameUnderTheWeaponSpaceWithItsOwnPose) {
    auto gun = MakeGun(1, "Pistol");
    Load(*gun);

    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetName(), "PistolModel");
    EXPECT_EQ(instance->GetTransform()->GetParent(), space->GetTransform());
    EXPECT_EQ(instance->GetTransform()->GetLocalPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
}

TEST_F(LoaderTest, SpawnPointsFireClipAndBurstCountComeFromTheNewModel) {
    auto gun = MakeGun(3, "Rifle");
    // Differs from the 3 expected at the end, so that check proves the load wrote the count.
    burst = 99;
    Load(*gun);

    ASSERT_TRUE(flashSpawn && projectileSpawn && cartridgeSpawn);
    EXPECT_EQ(flashSpawn->GetGameObject()->GetName(), "[Flash]");
    EXPECT_EQ(projectileSpawn->GetGameObject()->GetName(), "Muzzle");
    EXPECT_EQ(cartridgeSpawn->GetGameObject()->GetName(), "Ejector");
    EXPECT_EQ(projectileSpawn->GetParent(), instance->GetTransform());
    // The source handed out is the one on the flash point itself, with the gun's fire clip already
    // set.
    EXPECT_EQ(flashAudio.Get(), flashSpawn->GetGameObject()->GetComponent<engine::AudioSource>());
    EXPECT_EQ(flashAudio->GetClip(), gun->FireAudio);
    EXPECT_EQ(burst, 3);
}

TEST_F(LoaderTest, EarlierModelGoesAtTheEndOfTheFrame) {
    auto first = MakeGun(1, "Pistol");
    auto second = MakeGun(2, "Rifle");
    Load(*first);
    // A copy, because the second load points instance at the new model.
    engine::Ref<engine::GameObject> old = instance;
    Load(*second);

    EXPECT_TRUE(old) << "destruction waits for the end of the frame";
    Step();
    EXPECT_FALSE(old);
    EXPECT_THAT(Models(), ElementsAre("RifleModel"));
}

TEST_F(LoaderTest, EarlierModelMayDestroyItselfWhenSwitchedOff) {
    auto first = MakeGun(1, "Pistol");
    auto second = MakeGun(2, "Rifle");
    Load(*first);
    auto* hook = instance->AddComponent<enginetest::Hooked>();
    // Runs inside the second Load, when the old model is switched off. The object is then gone at
    // once, so whatever the loader does with it afterwards must allow for a dead reference.
    hook->onDisable = [](enginetest::Hooked& self) {
        engine::Object::DestroyImmediate(self.GetGameObject());
    };

    EXPECT_NO_THROW(Load(*second));
    EXPECT_EQ(instance->GetName(), "RifleModel");
    Step();
    EXPECT_THAT(Models(), ElementsAre("RifleModel"));
}

TEST_F(LoaderTest, ModelThatDestroysItselfOnCreationLeavesNoPointsToFind) {
    engine::Resources::Register("DoomedModel", [](engine::GameObject& root) {
        // The copy dies while it is being made, so the load goes on without a model. The flash
        // path is checked first, which is why its message is the one expected.
        root.AddComponent<enginetest::Hooked>()->onCreate = [](enginetest::Hooked& self) {
            engine::Object::DestroyImmediate(self.GetGameObject());
        };
    });
    auto gun = MakeGun(1, "Doomed", "DoomedModel");
    try {
        Load(*gun);
        ADD_FAILURE() << "the load went through";
    } catch (const engine::Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  ConsoleText("Ensure Barrel Flash Spawn Name field matches GameObject's name."));
    }
    EXPECT_FALSE(instance);
}

TEST_F(LoaderTest, GunsSharingOneModelFindTheirPointsInTheNewCopy) {
    // Two guns built on the same template have the same spawn paths; the model being replaced
    // must not answer them, or the new gun fires from points that vanish at the end of the frame.
    auto first = MakeGun(1, "Pistol", "SharedModel");
    auto second = MakeGun(2, "LongPistol", "SharedModel");
    Load(*first);
    Load(*second);
    // After this step the first copy is destroyed, so a point taken from it would be a dead
    // reference below.
    Step();

    ASSERT_TRUE(instance);
    for (engine::Ref<engine::Transform>* spawn : {&flashSpawn, &projectileSpawn, &cartridgeSpawn}) {
        ASSERT_TRUE(*spawn);
        EXPECT_TRUE((*spawn)->IsChildOf(instance->GetTransform()));
    }
    EXPECT_TRUE(flashAudio);
    EXPECT_THAT(Models(), ElementsAre("SharedModel"));
}

// Each row breaks some paths and names the message expected. The rows with several broken paths
// settle the order: flash before projectile, projectile before cartridge.
TEST_F(LoaderTest, PathThatFindsNothingFailsWithItsMessageInOrder) {
    struct Case {
        bool flash, projectile, cartridge;  // which paths are broken
        std::string message;
    };
    const std::string flashText = "Ensure Barrel Flash Spawn Name field matches GameObject's name.";
    const std::string projectileText =
        "Ensure Projectile Spawn Name field matches GameObject's name.";
    const std::string cartridgeText =
        "Ensure Ejected Cartridge Spawn Name field matches GameObject's name.";
    for (const Case& c :
         {Case{true, false, false, flashText}, Case{false, true, false, projectileText},
          Case{false, false, true, cartridgeText}, Case{true, true, true, flashText},
          Case{false, true, true, projectileText}}) {
        SCOPED_TRACE(c.message);
        auto gun = MakeGun(1, "Pistol");
        if (c.flash) {
            gun->BarrelFlashSpawnDirectory = "PistolModel/Nowhere";
        }
        if (c.projectile) {
            gun->ProjectileSpawnDirectory = "";
        }
        if (c.cartridge) {
            gun->CartridgeSpawnDirectory = "NoSuchObject";
        }
        // Set again for each row, to show that a failed load stops before the burst count is
        // written.
        burst = 99;
        try {
            Load(*gun);
            ADD_FAILURE() << "the load went through";
        } catch (const engine::Exception& e) {
            EXPECT_EQ(std::string(e.what()), ConsoleText(c.message));
        }
        // The references hold what the lookups returned; the steps after them did not run.
        EXPECT_EQ(static_cast<bool>(flashSpawn), !c.flash);
        // In row 1 only the flash path is broken, yet the other two points are found: all three
        // lookups run before the first check throws. A failed lookup must also clear what an
        // earlier row left, as with the projectile point found in row 1 and missing in row 2.
        EXPECT_EQ(static_cast<bool>(projectileSpawn), !c.projectile);
        EXPECT_EQ(static_cast<bool>(cartridgeSpawn), !c.cartridge);
        EXPECT_EQ(burst, 99);
    }
}

TEST_F(LoaderTest, FlashPointWithoutAnAudioSourceFailsTheLoad) {
    auto gun = MakeGun(1, "Pistol", "SilentModel", /*flashHasAudio=*/false);
    // The point itself is found, so none of the three messages applies; the load fails later, at
    // the missing audio source.
    EXPECT_THROW(Load(*gun), engine::NullReferenceError);
}

TEST_F(LoaderTest, GunWithoutModelKeepsTheInstanceAndFindsPointsInTheScene) {
    auto first = MakeGun(1, "Pistol");
    Load(*first);
    engine::Ref<engine::GameObject> held = instance;

    // Points that belong to the scene, not to any model.
    engine::GameObject* turret = engine::GameObject::Create("Turret");
    for (const char* name : {"Flash", "Muzzle", "Ejector"}) {
        engine::GameObject::Create(name)->GetTransform()->SetParent(turret->GetTransform());
    }
    // The load puts the fire clip on this source and would throw without it.
    engine::GameObject::Find("Turret/Flash")->AddComponent<engine::AudioSource>();
    auto bare = MakeGun(2, "Bare");
    // Takes away the model MakeGun gave the gun; the paths below lead to the scene's points
    // instead.
    bare->WeaponPrefab = nullptr;
    bare->BarrelFlashSpawnDirectory = "Turret/Flash";
    bare->ProjectileSpawnDirectory = "Turret/Muzzle";
    bare->CartridgeSpawnDirectory = "Turret/Ejector";
    Load(*bare);
    Step();

    // The earlier model is gone; the reference was left as it was.
    EXPECT_EQ(instance, held);
    EXPECT_TRUE(Models().empty());
    ASSERT_TRUE(flashSpawn && projectileSpawn && cartridgeSpawn);
    EXPECT_TRUE(cartridgeSpawn->IsChildOf(turret->GetTransform()));
    EXPECT_EQ(flashAudio->GetClip(), bare->FireAudio);
    EXPECT_EQ(burst, 2);
}

TEST_F(LoaderTest, ControllerIsGivenAfreshEvenWhenTheNextGunSharesIt) {
    auto first = MakeGun(1, "Pistol");
    auto second = MakeGun(2, "Rifle");
    second->WeaponAnimatorController = first->WeaponAnimatorController;
    Load(*first);
    EXPECT_EQ(spaceAnimator->GetController(), first->WeaponAnimatorController);
    // Moves the parameter off its default, so a loader that skipped a controller already in place
    // would leave it true and fail the last check.
    spaceAnimator->SetBool("Switching", true);

    Load(*second);
    EXPECT_EQ(spaceAnimator->GetController(), first->WeaponAnimatorController);
    EXPECT_FALSE(spaceAnimator->GetBool("Switching")) << "parameters back at their defaults";
}

// The rig stands at (0.1, -0.2, 0.3), and the offset (0, -0.1, 0.2) takes it to (0.1, -0.3, 0.5).
// The second load starts from the recorded position, not the moved one, so offsets do not pile up
// and a gun without the flag puts the rig back.
TEST_F(LoaderTest, PositionOffsetAddsToThePositionRecordedAtConstruction) {
    auto offsetGun = MakeGun(1, "Pistol");
    offsetGun->IsPositionOffset = true;
    offsetGun->PositionOffset = {0.0f, -0.1f, 0.2f};
    auto plainGun = MakeGun(2, "Rifle");
    plainGun->PositionOffset = {5.0f, 5.0f, 5.0f};  // not applied without the flag

    Load(*offsetGun);
    const glm::vec3 moved = rig->GetTransform()->GetLocalPosition();
    // The sums may round, so these compare within float tolerance; the check after the second load
    // is exact, since no offset is added there.
    EXPECT_FLOAT_EQ(moved.x, 0.1f);
    EXPECT_FLOAT_EQ(moved.y, -0.3f);
    EXPECT_FLOAT_EQ(moved.z, 0.5f);

    Load(*plainGun);
    EXPECT_EQ(rig->GetTransform()->GetLocalPosition(), kRigPosition);
}

TEST_F(LoaderTest, SuccessfulLoadIsAnnouncedOnTheTraceBus) {
    std::vector<nlohmann::json> loaded;
    const int listener =
        engine::TraceBus::AddListener([&](std::string_view event, const nlohmann::json& fields) {
            if (event == "weapon_loaded") {
                loaded.push_back(fields);
            }
        });
    auto good = MakeGun(7, "Rifle");
    auto broken = MakeGun(8, "Broken");
    // The cartridge path is checked last, so this load passes the flash and projectile checks
    // before it fails.
    broken->CartridgeSpawnDirectory = "Nowhere";

    Load(*good);
    EXPECT_THROW(Load(*broken), engine::Exception);
    // Removed before the asserts: the listener refers to the local vector, and a failed ASSERT_EQ
    // would leave the test with it still registered.
    engine::TraceBus::RemoveListener(listener);

    ASSERT_EQ(loaded.size(), 1u) << "a failed load announces nothing";
    EXPECT_EQ(loaded[0], nlohmann::json({{"id", 7}, {"name", "Rifle"}}));
}

}  // namespace
}  // namespace kittest
