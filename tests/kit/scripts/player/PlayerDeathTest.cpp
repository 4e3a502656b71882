// The player's death and return: what the death switches off and drops, that it fires the
// program-wide event once however often it is asked, the return at the respawn point with the
// weapon hub and player controller rebuilt, and the cursor vote that follows one step later.

#include "kit/scripts/player/PlayerDeath.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/kit/scripts/player/PlayerRigFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Torvane::Scripts::CursorManager;
using Torvane::Scripts::Player::PlayerDeath;

// Tests call the death component directly and check three things: the deaths counted through the
// program-wide event, the enabled state of the components it switches, and its vote in the cursor
// manager's map.
class PlayerDeathTest : public PlayerRigTest {
protected:
    void SetUp() override {
        PlayerRigTest::SetUp();
        deathListener = PlayerDeath::OnDeath().AddListener([this] { ++deaths; });
        BuildPlayer();
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture while the event lives on between tests.
        // Left in place, it would be called on a destroyed object at the next test's death.
        PlayerDeath::OnDeath().RemoveListener(deathListener);
        PlayerRigTest::TearDown();
    }

    // The states come in the order of Switched(), so a failing index tells which component is
    // wrong.
    std::vector<bool> SwitchedStates() const {
        std::vector<bool> states;
        for (engine::Component* component : Switched()) {
            states.push_back(component->IsEnabled());
        }
        return states;
    }
    // The death component's cursor vote, if it has given one.
    std::optional<bool> Vote() const {
        // Votes are keyed by instance ID. An empty result means no vote was given, which the tests
        // keep apart from a vote of false.
        const auto& votes = CursorManager::IsCursorLockingAuthorised();
        const auto it = votes.find(death->GetInstanceID());
        return it == votes.end() ? std::nullopt : std::optional<bool>(it->second);
    }

    int deathListener = 0;
    int deaths = 0;
};

TEST_F(PlayerDeathTest, StartHidesTheDeathBodyAndFindsThePlayersComponents) {
    // BuildPlayer creates the body active, so it is the death component that has hidden it by now.
    EXPECT_FALSE(deathBody->IsActiveSelf());
    EXPECT_EQ(death->FPSPlayerControllerProperty.Get(), controller);
    EXPECT_EQ(death->HealthProperty.Get(), health);
    EXPECT_EQ(death->CharacterControllerProperty.Get(), player);
    EXPECT_EQ(death->EnvironmentCameraProperty.Get(), camera);
    EXPECT_EQ(death->AudioListenerProperty.Get(), listener);
    EXPECT_EQ(death->DeathbodyRigidbody.Get(), deathRigidbody);
    EXPECT_FALSE(death->IsDead());
}

TEST_F(PlayerDeathTest, DeathSwitchesThePlayerOffAndDropsTheBodyWhereTheCameraWas) {
    // The rig leaves the death body at a height of 50, so finding it here proves that it was moved
    // to the camera.
    camera->GetTransform()->SetPosition({1.0f, 1.7f, 2.0f});
    // Without a model loaded beforehand, the empty list at the end would prove nothing.
    ASSERT_THAT(Models(), ElementsAre("PistolModel"));
    death->EnableDeath();
    EXPECT_TRUE(death->IsDead());
    // No frame has run since the call, so the components are switched off within EnableDeath
    // itself.
    EXPECT_THAT(SwitchedStates(), ::testing::Each(false));
    EXPECT_TRUE(deathBody->IsActiveSelf());
    EXPECT_EQ(deathBody->GetTransform()->GetPosition(), glm::vec3(1.0f, 1.7f, 2.0f));
    // The rig froze every axis; with the constraints gone, physics can move the body.
    EXPECT_EQ(deathRigidbody->GetConstraints(), engine::RigidbodyConstraints::None);
    EXPECT_FLOAT_EQ(death->RespawnCountDown().CurrentCount(), 3.0f);
    EXPECT_EQ(deaths, 1);
    Step();
    // The held model goes at the end of the frame; the return loads it again.
    EXPECT_TRUE(Models().empty());
}

TEST_F(PlayerDeathTest, ASecondDeathWhileDeadDoesNothing) {
    death->EnableDeath();
    // Half a second passes first, so a second death that restarted the countdown at 3 would show.
    Step(30);
    const float left = death->RespawnCountDown().CurrentCount();
    death->EnableDeath();
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(death->RespawnCountDown().CurrentCount(), left);
}

TEST_F(PlayerDeathTest, TheReturnPlacesThePlayerAndRebuildsItsWeaponsAndController) {
    health->InflictDamage(40.0f, nullptr);
    const auto* oldHub = weapons->WeaponSpaceManager.get();
    const auto* oldManager = controller->PlayerControllerManager.get();
    death->EnableDeath();
    Step(10);
    // Ten frames are far less than the three-second countdown: a direct call brings the player
    // back without waiting for it.
    death->DisableDeath();
    EXPECT_FALSE(death->IsDead());
    EXPECT_FALSE(deathBody->IsActiveSelf());
    EXPECT_THAT(SwitchedStates(), ::testing::Each(true));
    EXPECT_TRUE(player->IsEnabled());
    EXPECT_EQ(player->GetTransform()->GetPosition(), kRespawnPosition);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform()->GetRotation(), kRespawnRotation)), 1.0f,
                1e-4f);
    EXPECT_NE(weapons->WeaponSpaceManager.get(), oldHub);
    EXPECT_NE(controller->PlayerControllerManager.get(), oldManager);
    EXPECT_NE(controller->PlayerControllerManager, nullptr);
    // The points are the scene's to restore.
    EXPECT_FLOAT_EQ(health->HealthCount(), 60.0f);
    // The rebuilt hub has its model loaded only after a frame has run.
    Step();
    EXPECT_THAT(Models(), ElementsAre("PistolModel"));
    EXPECT_EQ(weapons->WeaponSpaceManager->SelectedWeapon()->ID, 1);
}

TEST_F(PlayerDeathTest, TheHealthsDeathEventBoundInTheSceneKillsThePlayer) {
    // The rig leaves health and death unconnected, so the test adds the link that a scene would
    // make.
    health->_OnDeath.AddListener([this] { death->EnableDeath(); });
    health->InflictDamage(150.0f, nullptr);
    Step();
    EXPECT_TRUE(death->IsDead());
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerDeathTest, TheCursorVoteFollowsDeathAtTheNextStep) {
    EXPECT_EQ(Vote(), std::nullopt);
    death->EnableDeath();
    // EnableDeath gives no vote itself; the component's next frame does.
    EXPECT_EQ(Vote(), std::nullopt);
    Step();
    EXPECT_EQ(Vote(), false);
    // One more frame lets the cursor manager act on the vote, whichever of the two components
    // updates first.
    Step();
    EXPECT_FALSE(CursorManager::IsCursorLocked());
    death->DisableDeath();
    Step();
    // The vote is not withdrawn on return but turns to true.
    EXPECT_EQ(Vote(), true);
    Step();
    EXPECT_TRUE(CursorManager::IsCursorLocked());
}

TEST_F(PlayerDeathTest, ASubscriberThatThrowsStillLeavesThePlayerDead) {
    const int thrower =
        PlayerDeath::OnDeath().AddListener([] { throw std::runtime_error("listener failed"); });
    // The exception passes through EnableDeath to the caller. That the player is dead afterwards
    // shows the state was set before the event fired.
    EXPECT_THROW(death->EnableDeath(), std::runtime_error);
    PlayerDeath::OnDeath().RemoveListener(thrower);
    EXPECT_TRUE(death->IsDead());
}

}  // namespace
}  // namespace kittest
