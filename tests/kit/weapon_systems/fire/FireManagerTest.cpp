// The fire step: rate countdowns over every gun, bursts, a held button at the rate for both
// firing types, the shot's hooks, sound, fire bool, flash and cartridge, its trace event, and a
// failure that leaves the magazine and the countdown as they were.

#include <gmock/gmock.h>

#include "engine/core/Errors.h"
#include "tests/kit/weapon_systems/fire/FireFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// 10 shots per second at 60 Hz: at least 0.1 s apart, and out in the first frame that finds the
// countdown run down (the 6th, or the 7th when rounding leaves a trace of it).
void ExpectRateGap(int frames) {
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
}

TEST_F(FireTest, EveryGunsCountDownRunsDownAndStopsAtZero) {
    records[0].NextShotCountDown = 0.05f;
    records[1].NextShotCountDown = 0.5f;  // put away: it counts down all the same
    FireEveryFrame();
    Step();
    EXPECT_NEAR(records[0].NextShotCountDown, 0.05f - 1.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(records[1].NextShotCountDown, 0.5f - 1.0f / 60.0f, 1e-5f);
    for (int i = 0; i < 30; ++i) {
        Step();
    }
    EXPECT_EQ(records[0].NextShotCountDown, 0.0f);
    EXPECT_EQ(records[1].NextShotCountDown, 0.0f);
}

struct HeldCase {
    const char* name;
    Weapon::FiringType type;
    bool semiFlag;
    bool autoFlag;
};

class HeldButtonTest : public FireTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldButtonTest, FiresAtTheRateUntilTheMagazineIsEmpty) {
    gun->FiringTypeProperty = GetParam().type;
    gun->ShotsPerSecond = 10.0f;
    input->IsFireDetected = GetParam().semiFlag;
    input->IsAutoFireDetected = GetParam().autoFlag;
    FireEveryFrame();
    for (int i = 0; i < 150; ++i) {
        Step();
    }
    ASSERT_EQ(shots.size(), 10u);
    for (std::size_t i = 1; i < shotFrames.size(); ++i) {
        ExpectRateGap(shotFrames[i] - shotFrames[i - 1]);
    }
    EXPECT_EQ(shots.back()["rounds"], 0);
    EXPECT_EQ(records[0].WeaponAmmoCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    FiringTypes, HeldButtonTest,
    ::testing::Values(HeldCase{"SemiAutomatic", Weapon::FiringType::SemiAutomatic, true, true},
                      HeldCase{"Automatic", Weapon::FiringType::Automatic, false, true}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

TEST_F(FireTest, OneTriggerGivesAWholeBurstAtTheRate) {
    gun->ShotsPerBurst = 3;
    gun->ShotsPerSecond = 10.0f;
    burst = 3;  // as the loader leaves it
    FireEveryFrame();
    input->IsFireDetected = true;
    Step();
    input->IsFireDetected = false;
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    ASSERT_EQ(shots.size(), 3u);
    ExpectRateGap(shotFrames[1] - shotFrames[0]);
    ExpectRateGap(shotFrames[2] - shotFrames[1]);
    EXPECT_EQ(burst, 3);
    EXPECT_EQ(records[0].WeaponAmmoCount, 7);
}

TEST_F(FireTest, AShotPlaysItsHooksSoundVisualsAndBookkeeping) {
    std::vector<engine::Ref<engine::GameObject>> flashes;
    std::vector<engine::Ref<engine::GameObject>> cartridges;
    gun->BarrelFlashPrefab = MakeEffect("Flash", flashes);
    gun->EjectedCartridgeProperty.CartridgePrefab = MakeEffect("Shell", cartridges, AddFreeBody);
    gun->ID = 7;
    gun->ShotsPerSecond = 4.0f;
    gun->AmmoLossPerShot = 2;
    input->IsFireDetected = true;
    engine::SoundPlayer::Get().ClearRecord();

    FireStep();

    EXPECT_THAT(journal, ElementsAre("crosshair:fire", "ammo:8"));
    EXPECT_THAT(SoundsPlayed(), ElementsAre("fire_Pistol"));
    EXPECT_TRUE(animator->GetBool("Firing"));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], nlohmann::json({{"id", 7}, {"rounds", 8}}));
    EXPECT_EQ(records[0].WeaponAmmoCount, 8);
    EXPECT_EQ(records[0].NextShotCountDown, 0.25f);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->GetTransform()->GetParent(), flashSpawn.Get());
    ASSERT_EQ(cartridges.size(), 1u);
    EXPECT_EQ(cartridges[0]->GetTransform()->GetParent(), nullptr);

    // The next step, with no shot (countdown running), clears the fire bool.
    Step();
    FireStep();
    EXPECT_FALSE(animator->GetBool("Firing"));
    EXPECT_EQ(shots.size(), 1u);

    // The flash lasts 0.5 s, the cartridge 2 s, both in scaled time.
    for (int i = 0; i < 31; ++i) {
        Step();
    }
    EXPECT_FALSE(flashes[0]);
    EXPECT_TRUE(cartridges[0]);
    for (int i = 0; i < 90; ++i) {
        Step();
    }
    EXPECT_FALSE(cartridges[0]);
}

TEST_F(FireTest, TheCartridgeIsThrownAlongItsTurnedTrajectoryPlusThreeTimesThePlayersVelocity) {
    std::vector<engine::Ref<engine::GameObject>> cartridges;
    gun->EjectedCartridgeProperty.CartridgePrefab = MakeEffect("Shell", cartridges, AddFreeBody);
    gun->EjectedCartridgeProperty.EjectionTrajectory = {0.0f, 0.0f, 2.0f};  // only its direction
    gun->EjectedCartridgeProperty.EjectionForce = 5.0f;
    // A quarter turn about y turns +z into +x.
    ejector->SetRotation(glm::quat(0.70710678f, 0.0f, 0.70710678f, 0.0f));
    playerVelocity = {0.0f, 1.0f, 0.0f};
    input->IsFireDetected = true;
    FireStep();
    ASSERT_EQ(cartridges.size(), 1u);
    for (int i = 0; i < 3; ++i) {  // at least one fixed step
        Step();
    }
    // A force of (5, 3, 0) N on 1 kg over one 0.02 s step.
    const glm::vec3 velocity = cartridges[0]->GetComponent<engine::Rigidbody>()->GetVelocity();
    EXPECT_NEAR(velocity.x, 0.1f, 1e-3f);
    EXPECT_NEAR(velocity.y, 0.06f, 1e-3f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-3f);
}

TEST_F(FireTest, AShotWithoutRaysStillRunsTheHookAndTheRestOfTheShot) {
    gun->OutputPerShot = 0;
    input->IsFireDetected = true;
    FireStep();
    EXPECT_THAT(journal, ElementsAre("crosshair:fire", "ammo:9"));
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(FireTest, AFlashPointWithoutSourceOrClipFiresSilently) {
    input->IsFireDetected = true;
    engine::SoundPlayer::Get().ClearRecord();
    flashAudio->SetClip(nullptr);
    FireStep();
    engine::Object::DestroyImmediate(flashAudio.Get());
    records[0].NextShotCountDown = 0.0f;
    FireStep();
    EXPECT_THAT(SoundsPlayed(), IsEmpty());
    EXPECT_EQ(records[0].WeaponAmmoCount, 8);
}

TEST_F(FireTest, ACartridgeWithoutARigidBodyEndsTheShotBeforeItsBookkeeping) {
    std::vector<engine::Ref<engine::GameObject>> cartridges;
    gun->EjectedCartridgeProperty.CartridgePrefab = MakeEffect("Shell", cartridges);
    input->IsFireDetected = true;
    EXPECT_THROW(FireStep(), engine::Exception);
    EXPECT_EQ(cartridges.size(), 1u);
    EXPECT_EQ(records[0].WeaponAmmoCount, 10);
    EXPECT_EQ(records[0].NextShotCountDown, 0.0f);
    EXPECT_EQ(burst, 1);
    EXPECT_THAT(shots, IsEmpty());
}

TEST_F(FireTest, ABlockedGunNeitherFiresNorKeepsItsFireBool) {
    input->IsFireDetected = true;
    FireStep();
    ASSERT_TRUE(animator->GetBool("Firing"));
    conflicts = {true, false, false};  // a reload began
    for (int i = 0; i < 20; ++i) {
        Step();
        FireStep();
    }
    EXPECT_FALSE(animator->GetBool("Firing"));
    EXPECT_EQ(shots.size(), 1u);
}

}  // namespace
}  // namespace kittest
