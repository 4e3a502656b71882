// The boss shield: its default cycle (down 3 s, up 7 s from the start of growing, down 3.5 s from
// the start of shrinking), the size and the parts that follow it, the spin, a scaling time of 0,
// and the boss's death ending the cycle for good.

#include "kit/scripts/non_player/BossShield.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using Torvane::Scripts::NonPlayer::BossShield;
using Torvane::Scripts::NonPlayer::NonPlayerDeath;

class BossShieldTest : public enginetest::RuntimeTest {
protected:
    // A shield with one part (a child) and its own object listed as a part too.
    BossShield* MakeShield(NonPlayerDeath* boss = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("Shield");
        go->SetActive(false);
        part = engine::GameObject::Create("Dome");
        part->GetTransform()->SetParent(go->GetTransform());
        auto* shield = go->AddComponent<BossShield>();
        shield->ShieldGameObjects = {part, go};
        shield->_CharacterNonPlayerDeath = boss;
        go->SetActive(true);
        return shield;
    }
    // A boss that only has its death component, so EnableDeath touches nothing else.
    static NonPlayerDeath* MakeBoss() {
        engine::GameObject* go = engine::GameObject::Create("Boss");
        go->SetActive(false);
        auto* death = go->AddComponent<NonPlayerDeath>();
        death->_CharacterGameObject = go;
        death->_DespawnAfterDeathDelay = 1000.0f;
        go->SetActive(true);
        return death;
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

    engine::GameObject* part = nullptr;
};

TEST_F(BossShieldTest, TheDefaultCycleGrowsHoldsShrinksAndRepeats) {
    BossShield* shield = MakeShield();
    Step();
    EXPECT_FALSE(part->IsActiveSelf()) << "hidden from the start";
    StepSeconds(2.9);
    EXPECT_FALSE(shield->IsShieldActive());
    EXPECT_FLOAT_EQ(shield->CurrentShieldScale(), 0.0f);
    StepSeconds(0.35);  // ~3.25 s: growing
    EXPECT_TRUE(shield->IsShieldActive());
    EXPECT_GT(shield->CurrentShieldScale(), 0.0f);
    EXPECT_LT(shield->CurrentShieldScale(), 1.0f);
    EXPECT_TRUE(part->IsActiveSelf());
    EXPECT_FLOAT_EQ(shield->GetTransform()->GetLocalScale().x, shield->CurrentShieldScale());
    StepSeconds(6.5);  // ~9.75 s: up
    EXPECT_TRUE(shield->IsShieldActive());
    EXPECT_FLOAT_EQ(shield->CurrentShieldScale(), 1.0f);
    StepSeconds(0.5);  // ~10.25 s: shrinking, 7 s after it began to grow
    EXPECT_FALSE(shield->IsShieldActive());
    EXPECT_LT(shield->CurrentShieldScale(), 1.0f);
    StepSeconds(0.5);  // ~10.75 s: gone
    EXPECT_FLOAT_EQ(shield->CurrentShieldScale(), 0.0f);
    EXPECT_FALSE(part->IsActiveSelf());
    EXPECT_TRUE(shield->GetGameObject()->IsActiveSelf()) << "its own object is never hidden";
    StepSeconds(2.65);  // ~13.4 s: still down
    EXPECT_FALSE(shield->IsShieldActive());
    StepSeconds(0.2);  // ~13.6 s: 3.5 s after it began to shrink, it grows again
    EXPECT_TRUE(shield->IsShieldActive());
}

TEST_F(BossShieldTest, ItSpinsAboutItsOwnZAxis) {
    BossShield* shield = MakeShield();
    StepSeconds(1.0);
    const glm::vec3 euler = shield->GetTransform()->GetLocalEulerAngles();
    EXPECT_NEAR(euler.z, 45.0f, 1.0f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
}

TEST_F(BossShieldTest, AScalingTimeOfZeroSnapsBetweenTheSizes) {
    BossShield* shield = MakeShield();
    shield->_ShieldScalingDuration = 0.0f;
    shield->_SecondsUntilFirstActivation = 0.5f;
    shield->_ActivatedDuration = 1.0f;
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(shield->CurrentShieldScale(), 0.0f);
    for (int frame = 0; frame < 60 && !shield->IsShieldActive(); ++frame) {
        Step();
    }
    EXPECT_FLOAT_EQ(shield->CurrentShieldScale(), 1.0f) << "full size in the frame it goes up";
    EXPECT_GT(shield->_ShieldScalingDuration, 0.0f);
    for (int frame = 0; frame < 90 && shield->IsShieldActive(); ++frame) {
        Step();
    }
    EXPECT_FLOAT_EQ(shield->CurrentShieldScale(), 0.0f) << "nothing in the frame it goes down";
}

TEST_F(BossShieldTest, ABossThatDiesWhileTheShieldIsUpLosesItForGood) {
    NonPlayerDeath* boss = MakeBoss();
    BossShield* shield = MakeShield(boss);
    StepSeconds(5.0);
    ASSERT_FLOAT_EQ(shield->CurrentShieldScale(), 1.0f);
    boss->EnableDeath();
    StepSeconds(0.25);
    EXPECT_FALSE(shield->IsShieldActive());
    EXPECT_NEAR(shield->CurrentShieldScale(), 0.5f, 0.05f) << "it shrinks over the scaling time";
    StepSeconds(30.0);
    EXPECT_FALSE(shield->IsShieldActive());
    EXPECT_FLOAT_EQ(shield->CurrentShieldScale(), 0.0f);
    EXPECT_FALSE(part->IsActiveSelf());
}

}  // namespace
}  // namespace kittest
