// The character-based movement influence (built with the hub, never run by it): jumping when not
// grounded, running or walking when moving sideways, the animator bools and the recovery
// countdown that running restarts.

#include <gmock/gmock.h>

#include "engine/physics/BoxCollider.h"
#include "kit/weapon_systems/movement/CharacterBasedInfluencer.h"
#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

using WS::Movement::CharacterBasedInfluencer;

// The last three fields are the flags expected on the influencer. The animator bools are not
// always the same: in the air `running` stays true while the Running bool must be false.
struct MovementCase {
    const char* name;
    bool onFloor;
    glm::vec3 motion;
    bool run;
    bool forward;
    bool jumping;
    bool running;
    bool walking;
};

// Each case gets a fresh rig, so the recovery countdown starts at 0 and any other value comes from
// the single Update.
class MovementTest : public WeaponRigTest, public ::testing::WithParamInterface<MovementCase> {};

TEST_P(MovementTest, FlagsAndBoolsFollowTheController) {
    const MovementCase& c = GetParam();
    auto gun = MakeGun(1, "Pistol", MakeAmmo("9mm", 30));
    gun->RunningRecoveryTime = 0.4f;
    // The checks below read the bools as Jumping, Running and Walking, so the gun's three
    // parameter names must be exactly these.
    for (const std::string& name : {gun->JumpAnimationParameterName, gun->RunAnimationParameterName,
                                    gun->WalkAnimationParameterName}) {
        gun->WeaponAnimatorController->AddBool(name);
    }
    auto* animator = engine::GameObject::Create("WeaponSpace")->AddComponent<engine::Animator>();
    animator->SetController(gun->WeaponAnimatorController);
    if (c.onFloor) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // The box is 1 m high and centred at y = -1, so its top lies at y = -0.5.
        floor->GetTransform()->SetPosition({0.0f, -1.0f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
    }
    auto* controller =
        engine::GameObject::Create("Player")->AddComponent<engine::CharacterController>();
    CharacterBasedInfluencer influencer(controller, animator);
    Step();
    // Update takes no motion of its own and judges the controller as this Move left it, so Move
    // has to come first. The downward part must not count as walking: the standing case moves by
    // it alone.
    controller->Move(c.motion + glm::vec3(0.0f, -0.1f, 0.0f));  // pressed onto any floor

    influencer.Update(*gun, c.run, c.forward);

    EXPECT_EQ(influencer.IsJumping, c.jumping);
    EXPECT_EQ(influencer.IsRunning, c.running);
    EXPECT_EQ(influencer.IsWalking, c.walking);
    EXPECT_EQ(animator->GetBool("Jumping"), c.jumping);
    // Jumping hides running from the animator, although the influencer's own flag stays set.
    EXPECT_EQ(animator->GetBool("Running"), c.running && !c.jumping);
    EXPECT_EQ(animator->GetBool("Walking"), c.walking);
    // The && binds tighter than the ?:, so 0.4, the gun's RunningRecoveryTime, is expected only
    // for running on the ground. Walking, standing and running in the air leave the countdown at
    // 0.
    EXPECT_EQ(influencer.RunningRecoveryCountDown, c.running && !c.jumping ? 0.4f : 0.0f);
}

// The first row holds the run button and forward input without moving sideways, which gives
// neither flag. In the fourth row the run button without forward input only walks.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovementTest,
    ::testing::Values(
        MovementCase{
            "StandingOnTheFloor", true, {0.0f, 0.0f, 0.0f}, true, true, false, false, false},
        MovementCase{"WalkingWithoutTheRunButton",
                     true,
                     {0.1f, 0.0f, 0.0f},
                     false,
                     true,
                     false,
                     false,
                     true},
        MovementCase{"RunningForward", true, {0.0f, 0.0f, 0.1f}, true, true, false, true, false},
        MovementCase{"RunButtonWithoutForwardIsWalking",
                     true,
                     {0.1f, 0.0f, 0.0f},
                     true,
                     false,
                     false,
                     false,
                     true},
        MovementCase{
            "InTheAirRunningJumps", false, {0.0f, 0.0f, 0.1f}, true, true, true, true, false}),
    [](const ::testing::TestParamInfo<MovementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kittest
