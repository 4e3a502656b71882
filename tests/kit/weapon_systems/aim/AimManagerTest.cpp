// The aim blend: in and out linearly over the gun's transition time in scaled time, the animator's
// aim bool following the aim, and a blocking state (reload, switch, run) pulling it back.

#include <gmock/gmock.h>

#include <array>

#include "engine/core/Time.h"
#include "kit/weapon_systems/aim/Manager.h"
#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

// Runs the aim manager by itself, frame by frame, and checks the blend it reports and the aim bool
// it writes to the animator. The constructor hooks the manager's update into a stepper object, so
// a stepped frame passes the gun and the conflict flags through it once. Tests then change only
// the aim flag, the conflicts or the time scale between frames. At full time scale one frame moves
// the blend by 1/15.
class AimTest : public WeaponRigTest {
protected:
    AimTest() {
        gun = MakeGun(2, "Sniper", MakeAmmo("Magnum", 5));
        gun->AimingTransitionTime = 0.25f;  // 15 frames at 60 Hz
        animator = engine::GameObject::Create("WeaponSpace")->AddComponent<engine::Animator>();
        animator->SetController(gun->WeaponAnimatorController);
        aim = std::make_unique<WS::Aim::Manager>(animator, input);
        auto* stepper = engine::GameObject::Create("Stepper")->AddComponent<enginetest::Hooked>();
        stepper->onUpdate = [this](enginetest::Hooked&) { aim->Update(*gun, conflicts); };
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }
    float Blend() const { return aim->CurrentAimingInterpolation(); }

    std::shared_ptr<Weapon> gun;
    engine::Animator* animator = nullptr;
    WS::Input::Manager input{"Fire", "AutoFire", "Reload", "Switch", "Aim", "Run", {}, "Vertical"};
    std::unique_ptr<WS::Aim::Manager> aim;
    std::array<bool, 3> conflicts{};
};

// Six frames and then ten make 16, one more than the blend needs, so the exact 1.0 shows the
// clamp; 1 + 15 frames out pass zero in the same way. The bool drops on the first frame out, while
// the blend is still 14/15.
TEST_F(AimTest, BlendsInAndOutOverTheTransitionTime) {
    input.IsAimDetected = true;
    Frames(6);
    EXPECT_NEAR(Blend(), 6.0f / 15.0f, 1e-4f);
    EXPECT_TRUE(animator->GetBool("Aiming"));
    Frames(10);
    EXPECT_EQ(Blend(), 1.0f);

    input.IsAimDetected = false;
    Frames(1);
    EXPECT_FALSE(animator->GetBool("Aiming"));
    EXPECT_NEAR(Blend(), 14.0f / 15.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(Blend(), 0.0f);
}

TEST_F(AimTest, StandsStillWhileTheTimeScaleIsZero) {
    input.IsAimDetected = true;
    Frames(6);
    const float before = Blend();
    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(Blend(), before);
    EXPECT_TRUE(animator->GetBool("Aiming"));
}

class AimBlockedTest : public AimTest, public ::testing::WithParamInterface<int> {};

// The aim flag stays set throughout, so the blend must recover without a new press once the
// conflict clears.
TEST_P(AimBlockedTest, AConflictingStateFallsBackAndTheAimReturnsAfter) {
    input.IsAimDetected = true;
    Frames(15);
    ASSERT_EQ(Blend(), 1.0f);

    conflicts[static_cast<std::size_t>(GetParam())] = true;
    Frames(5);
    EXPECT_NEAR(Blend(), 10.0f / 15.0f, 1e-4f);
    EXPECT_FALSE(animator->GetBool("Aiming"));

    conflicts = {};
    Frames(5);
    // Compared with a tolerance because steps up from a rounded 10/15 can end just short of 1.
    EXPECT_NEAR(Blend(), 1.0f, 1e-5f);
    EXPECT_TRUE(animator->GetBool("Aiming"));
}

// Reloading, switching, running.
INSTANTIATE_TEST_SUITE_P(States, AimBlockedTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace kittest
