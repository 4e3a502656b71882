// The showcase gun's simulation: a held press on the body fires a whole magazine, one shot per
// "Fire" clip length, then reloads by itself and the counter refills; a press on a part reloads;
// part taps and reloads place their ad requests; a model without its clips still works.

#include "game/showcase/WeaponSimulation.h"

#include "game/showcase/WeaponAnimationHelper.h"
#include "tests/game/showcase/ShowcaseFixture.h"

namespace showcasetest {
namespace {

class WeaponSimulationTest : public ShowcaseTest {};

TEST_F(WeaponSimulationTest, AHeldPressFiresTheMagazineThenReloadsAndRefillsTheCounter) {
    UseCatalogue(2);
    Show(1);
    EXPECT_EQ(Counter(), "30/30");
    EXPECT_FLOAT_EQ(simulation->GetFiringTime(), kFireSeconds);
    EXPECT_FLOAT_EQ(simulation->GetReloadingTime(), kReloadSeconds);

    Press(OnBody());
    EXPECT_EQ(Counter(), "29/30");
    EXPECT_EQ(simulation->GetAmmo(), 29);
    // One shot per clip length, never two in one clip.
    Run(kFireSeconds / 2);
    EXPECT_EQ(simulation->GetAmmo(), 29);
    int shots = 1;
    int previous = simulation->GetAmmo();
    for (int frame = 0; frame < 60 * 10 && !simulation->IsReloading(); ++frame) {
        Step();
        shots += previous - simulation->GetAmmo();
        previous = simulation->GetAmmo();
    }
    EXPECT_EQ(shots, 30);
    ASSERT_TRUE(simulation->IsReloading());
    EXPECT_EQ(Counter(), "0/30");
    EXPECT_EQ(Count("reload_weapon"), 1);

    // The reload ends after its clip length in real time, with a full magazine.
    int frames = 0;
    while (simulation->IsReloading() && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, kReloadSeconds, 2 * kFrame);
    EXPECT_EQ(Counter(), "30/30");
    EXPECT_EQ(simulation->GetAmmo(), 30);
    // The press is still held: the next frame fires again.
    Step();
    EXPECT_EQ(Counter(), "29/30");
    Release();
    EXPECT_EQ(Count("impact_weapon"), 0);
}

TEST_F(WeaponSimulationTest, APressOnAPartReloadsOnceWhileItIsHeld) {
    UseCatalogue(2);
    Show(1);
    Press(OnPart());
    EXPECT_TRUE(simulation->IsReloading());
    EXPECT_EQ(simulation->GetAmmo(), 30);
    Step(10);
    EXPECT_EQ(Count("reload_weapon"), 1);
    Release();
    // A reload with rounds left does not stop a shot elsewhere.
    Press(OnBody());
    EXPECT_EQ(simulation->GetAmmo(), 29);
    Release();
    Run(kReloadSeconds);
    EXPECT_EQ(simulation->GetAmmo(), 30);
    EXPECT_EQ(Counter(), "30/30");
}

TEST_F(WeaponSimulationTest, PartTapsRaiseOneImpactRequestPerShownGun) {
    struct Case {
        const char* name;
        bool inFirstAdList;
        int requestAtTap;
    };
    for (const Case& c : {Case{"first ad list: the first tap", true, 1},
                          Case{"otherwise: the second tap", false, 2}}) {
        SCOPED_TRACE(c.name);
        DataManager& data = UseCatalogue(2);
        data.SetAdsList_1(c.inFirstAdList ? std::vector<std::int32_t>{1}
                                          : std::vector<std::int32_t>{2});
        Show(1);
        adCalls.clear();
        for (int tap = 1; tap <= 5; ++tap) {
            Tap(OnPart());
            EXPECT_EQ(Count("impact_weapon"), tap >= c.requestAtTap ? 1 : 0) << "tap " << tap;
            Run(kReloadSeconds + kFrame);
        }
        // Showing the gun again allows a new request.
        Show(1);
        for (int tap = 1; tap <= c.requestAtTap; ++tap) {
            Tap(OnPart());
            Run(kReloadSeconds + kFrame);
        }
        EXPECT_EQ(Count("impact_weapon"), 2);
        // Taps on the body never count.
        adCalls.clear();
        Show(1);
        for (int tap = 0; tap < 3; ++tap) {
            Tap(OnBody());
            Run(kFireSeconds + kFrame);
        }
        EXPECT_EQ(Count("impact_weapon"), 0);
    }
}

TEST_F(WeaponSimulationTest, WithoutTheAdFrontAReloadStillRefills) {
    UseCatalogue(2);
    Show(1);
    engine::Object::DestroyImmediate(AdsManager::instance->GetGameObject());
    Tap(OnPart());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"reload_weapon\" request is skipped"));
    Run(kReloadSeconds + kFrame);
    EXPECT_FALSE(simulation->IsReloading());
    EXPECT_EQ(Counter(), "30/30");
}

TEST_F(WeaponSimulationTest, KeysDriveTheTriggers) {
    UseCatalogue(2);
    engine::GameObject* gun = Show(1);
    auto* animator = gun->GetComponent<engine::Animator>();
    engine::Input::Get().QueueKey(engine::KeyCode::F, true);
    Step(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
    EXPECT_EQ(simulation->GetAmmo(), 29);
    engine::Input::Get().QueueKey(engine::KeyCode::F, false);
    engine::Input::Get().QueueKey(engine::KeyCode::R, true);
    Step(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Reload");
    EXPECT_TRUE(simulation->IsReloading());
    EXPECT_EQ(Count("reload_weapon"), 1);
}

TEST_F(WeaponSimulationTest, AModelWithoutItsClipsLogsThemAndTakesNoTime) {
    RegisterModel("BareGun", false, false);
    frameworktest::Catalogue catalogue = frameworktest::NumberedCatalogue(2);
    UseCatalogue(catalogue);
    catalogue[0]->prefab = "BareGun";
    log.Clear();
    Show(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing AnimationClip: Fire"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing AnimationClip: Reload"));
    EXPECT_FLOAT_EQ(simulation->GetFiringTime(), 0.0f);
    EXPECT_FLOAT_EQ(simulation->GetReloadingTime(), 0.0f);
    // A shot ends at once, so a held press fires every frame; an empty magazine refills at once.
    Press(OnBody());
    Step(4);
    EXPECT_EQ(simulation->GetAmmo(), 25);
    Step(25);
    EXPECT_FALSE(simulation->IsReloading());
    EXPECT_EQ(Count("reload_weapon"), 1);
    Release();
}

TEST_F(WeaponSimulationTest, TheFirstPersonHelperPlaysOnlyClipsItsModelHas) {
    for (const bool withClips : {true, false}) {
        SCOPED_TRACE(withClips ? "with clips" : "without clips");
        engine::GameObject* model = engine::GameObject::Create("FP_Test");
        auto* animator = model->AddComponent<engine::Animator>(GunController(withClips, withClips));
        auto* helper = model->AddComponent<WeaponAnimationHelper>();
        helper->selfAnimator = animator;
        log.Clear();
        helper->Fire();
        helper->Reload();
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Missing AnimationClip: Fire"), !withClips);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Missing AnimationClip: Reload"),
                  !withClips);
    }
}

}  // namespace
}  // namespace showcasetest
