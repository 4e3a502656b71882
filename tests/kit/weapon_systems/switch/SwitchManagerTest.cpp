// The switch sub-manager as the hub runs it: the start gun from the menus' choice, the timed
// switch frame by frame (sounds, animator bool, load, completion), and switching away from a gun
// that was disabled.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "tests/kit/weapon_systems/switch/SwitchFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SwitchManagerTest : public SwitchTest {
protected:
    // Five guns with ids 1..5, all enabled.
    void BuildFive() {
        std::vector<std::shared_ptr<Weapon>> guns;
        for (int id = 1; id <= 5; ++id) {
            guns.push_back(MakeGun(id, "Gun" + std::to_string(id)));
        }
        BuildHub(std::move(guns), std::vector<bool>(5, true));
    }
};

TEST_F(SwitchManagerTest, StartLoadsTheMenusGunElseTheFirst) {
    struct Case {
        int currentID;
        int index;
    };
    for (const Case& c : {Case{3, 2}, Case{42, 0}}) {
        SCOPED_TRACE(c.currentID);
        data->currentID = c.currentID;
        BuildFive();
        StartHub();
        EXPECT_EQ(manager->GetSelector().CurrentIndex(), c.index);
        EXPECT_EQ(manager->CurrentWeapon(), weapons[static_cast<std::size_t>(c.index)]);
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->GetName(), "Gun" + std::to_string(c.index + 1) + "Model");
        EXPECT_EQ(burst, c.index + 1);
        EXPECT_FALSE(manager->IsSwitching());
    }
}

TEST_F(SwitchManagerTest, HubIndexFromTheSelectorKeepsTheStartGunFromTheFirstStep) {
    // The hub takes the selector's position as its index right after Start, so the first step
    // tests the start gun, not the list's first gun, which is disabled here.
    data->currentID = 3;
    BuildFive();
    (*records)[0].IsWeaponEnabled = false;
    StartHub();
    selectedIndex = manager->GetSelector().CurrentIndex();
    RunHubEachFrame();
    Step(10);

    EXPECT_FALSE(manager->IsSwitching());
    EXPECT_FALSE(manager->IsCurrentWeaponDisabled());
    EXPECT_EQ(manager->CurrentWeapon(), weapons[2]);
    EXPECT_EQ(selectedIndex, 2);
}

TEST_F(SwitchManagerTest, StepsWithoutAStartGunFailClearlyAndLeaveTheIndex) {
    BuildHub({}, {});
    EXPECT_THROW(StartHub(), std::out_of_range);

    BuildFive();
    EXPECT_THROW(UpdateHub(), engine::NullReferenceError);
    EXPECT_EQ(selectedIndex, 0);
}

TEST_F(SwitchManagerTest, SwitchLoadsAfterTheOldGunsTimeAndEndsAfterTheNewOnes) {
    auto pistol = MakeGun(1, "Pistol");
    auto rifle = MakeGun(2, "Rifle");
    // The rifle's switch bool has its own name and starts true, so the switch-in's reset shows.
    rifle->SwitchAnimationParameterName = "Holster";
    rifle->WeaponAnimatorController->AddBool("Holster", true);
    BuildHub({pistol, rifle}, {true, true});
    StartHub();
    RunHubEachFrame();
    Step(3);
    engine::SoundPlayer::Get().ClearRecord();

    PressSwitch();
    const int began = frame;
    EXPECT_TRUE(manager->IsSwitching());
    EXPECT_THAT(SoundsPlayed(), ElementsAre("out_Pistol"));
    EXPECT_EQ(spaceAudio->GetClip(), pistol->SwitchOutAudio);
    EXPECT_TRUE(spaceAnimator->GetBool("Switching"));

    int loaded = -1;
    int ended = -1;
    while (ended < 0 && frame < began + 200) {
        Step();
        if (loaded < 0 && manager->CurrentWeapon() == pistol && SoundsPlayed().size() == 2) {
            loaded = frame;
            // The load frame has ended: the rifle's model replaced the pistol's; the held gun
            // and the hub's index change only at completion.
            EXPECT_THAT(Models(), ElementsAre("RifleModel"));
            EXPECT_EQ(instance->GetName(), "RifleModel");
            EXPECT_EQ(flashAudio->GetClip(), rifle->FireAudio);
            EXPECT_EQ(spaceAnimator->GetController(), rifle->WeaponAnimatorController);
            EXPECT_FALSE(spaceAnimator->GetBool("Holster"));
            EXPECT_EQ(spaceAudio->GetClip(), rifle->SwitchInAudio);
            EXPECT_EQ(burst, 2);
            EXPECT_EQ(selectedIndex, 0);
        }
        if (!manager->IsSwitching()) {
            ended = frame;
        }
    }
    EXPECT_THAT(SoundsPlayed(), ElementsAre("out_Pistol", "in_Rifle"));
    EXPECT_NEAR(loaded - began, 60, 1) << "the pistol's SwitchingTime of 1 s";
    EXPECT_NEAR(ended - began, 120, 2) << "then the rifle's 1 s";
    EXPECT_EQ(manager->CurrentWeapon(), rifle);
    EXPECT_EQ(selectedIndex, 1);
    EXPECT_THAT(Models(), ElementsAre("RifleModel"));

    // Holding again: the next switch starts cleanly from the rifle.
    Step(5);
    EXPECT_FALSE(manager->IsSwitching());
    PressSwitch();
    EXPECT_TRUE(manager->IsSwitching());
    EXPECT_THAT(SoundsPlayed(), ElementsAre("out_Pistol", "in_Rifle", "out_Rifle"));
}

TEST_F(SwitchManagerTest, GunsWithoutSwitchSoundsSwitchSilently) {
    auto pistol = MakeGun(1, "Pistol");
    auto rifle = MakeGun(2, "Rifle");
    pistol->SwitchOutAudio = nullptr;
    rifle->SwitchInAudio = nullptr;
    BuildHub({pistol, rifle}, {true, true});
    StartHub();
    RunHubEachFrame();
    engine::SoundPlayer::Get().ClearRecord();

    PressSwitch();
    Step(130);
    EXPECT_EQ(manager->CurrentWeapon(), rifle);
    EXPECT_THAT(SoundsPlayed(), IsEmpty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(SwitchManagerTest, DisabledHeldGunIsSwitchedAwayFromAndTheFlagClears) {
    BuildHub({MakeGun(1, "Pistol"), MakeGun(2, "Rifle"), MakeGun(3, "Shotgun")},
             {true, true, true});
    StartHub();
    RunHubEachFrame();
    Step();
    (*records)[0].IsWeaponEnabled = false;

    Step();
    EXPECT_TRUE(manager->IsSwitching()) << "no input needed";
    EXPECT_TRUE(manager->IsCurrentWeaponDisabled());
    Step(130);
    EXPECT_FALSE(manager->IsSwitching());
    EXPECT_FALSE(manager->IsCurrentWeaponDisabled());
    EXPECT_EQ(manager->CurrentWeapon(), weapons[1]);
    EXPECT_EQ(selectedIndex, 1);

    // It stays put now that the held gun is enabled.
    Step(10);
    EXPECT_FALSE(manager->IsSwitching());
}

TEST_F(SwitchManagerTest, SelectionButtonSwitchesStraightToItsGun) {
    BuildHub({MakeGun(1, "Pistol"), MakeGun(2, "Rifle"), MakeGun(3, "Shotgun")},
             {true, true, true});
    StartHub();
    RunHubEachFrame();
    input.IsSelectionSwitchDetectedArray[2] = true;
    Step();
    input.IsSelectionSwitchDetectedArray[2] = false;

    EXPECT_EQ(manager->GetSelector().CurrentIndex(), 2);
    Step(130);
    EXPECT_EQ(manager->CurrentWeapon(), weapons[2]);
    EXPECT_EQ(selectedIndex, 2);
}

}  // namespace
}  // namespace kittest
