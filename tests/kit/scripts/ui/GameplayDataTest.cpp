// The gameplay data: deaths (and kills) counted only while a manager is enabled, counts zeroed by
// its creation, the play time in scaled seconds, and the display filled each time it is enabled.

#include "kit/scripts/ui/GameplayDataManager.h"

#include "engine/core/Time.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"
#include "kit/scripts/player/PlayerDeath.h"
#include "kit/scripts/ui/GameplayDataDisplay.h"
#include "tests/kit/scripts/ui/MenuTestSupport.h"

namespace kittest {
namespace {

using Torvane::Scripts::NonPlayer::NonPlayerDeath;
using Torvane::Scripts::Player::PlayerDeath;
using Torvane::Scripts::UI::GameplayDataDisplay;
using Torvane::Scripts::UI::GameplayDataManager;

// Raises the two static death events directly, with no player or enemy in the scene, and checks
// what an enabled GameplayDataManager adds to its static counts. Those counts and the play time
// are then read by a GameplayDataDisplay, which copies them into its labels when it is enabled and
// not while it runs. The manager is created in the fixture's constructor, so a test that wants its
// own counts has to write them afterwards.
class GameplayDataTest : public MenuTest {
protected:
    GameplayDataTest() {
        // Values other than 0, so that the zeros found later must come from the manager's
        // creation.
        GameplayDataManager::KillCount = 4;
        GameplayDataManager::DeathCount = 2;
        managerObject = engine::GameObject::Create("GameplayData");
        manager = managerObject->AddComponent<GameplayDataManager>();
    }

    engine::GameObject* managerObject = nullptr;
    GameplayDataManager* manager = nullptr;
};

TEST_F(GameplayDataTest, CreationZeroesTheCountsAndDeathsCountWhileEnabled) {
    EXPECT_EQ(GameplayDataManager::KillCount, 0);
    EXPECT_EQ(GameplayDataManager::DeathCount, 0);
    PlayerDeath::OnDeath().Invoke();
    PlayerDeath::OnDeath().Invoke();
    NonPlayerDeath::OnDeath().Invoke();
    EXPECT_EQ(GameplayDataManager::DeathCount, 2);
    EXPECT_EQ(GameplayDataManager::KillCount, 1);
    // Deaths raised while the manager is disabled are lost, not saved up: after enabling, one more
    // of each gives 3 and 2, where a backlog would give 4 and 3.
    manager->SetEnabled(false);
    PlayerDeath::OnDeath().Invoke();
    NonPlayerDeath::OnDeath().Invoke();
    EXPECT_EQ(GameplayDataManager::DeathCount, 2);
    EXPECT_EQ(GameplayDataManager::KillCount, 1);
    // Enabling again keeps the counts, unlike creation, and listens once: each event adds 1, not
    // 2.
    manager->SetEnabled(true);
    PlayerDeath::OnDeath().Invoke();
    NonPlayerDeath::OnDeath().Invoke();
    EXPECT_EQ(GameplayDataManager::DeathCount, 3);
    EXPECT_EQ(GameplayDataManager::KillCount, 2);
    // Destroyed, it no longer listens.
    engine::Object::DestroyImmediate(managerObject);
    PlayerDeath::OnDeath().Invoke();
    NonPlayerDeath::OnDeath().Invoke();
    EXPECT_EQ(GameplayDataManager::DeathCount, 3);
    EXPECT_EQ(GameplayDataManager::KillCount, 2);
}

TEST_F(GameplayDataTest, ThePlayTimeCountsScaledSecondsAsMinutesAndSeconds) {
    // 3661 frames at 60 a second are about 61.02 s. The extra frame keeps float rounding from
    // leaving the total just under 61 and showing "1:00".
    Step(61 * 60 + 1);
    EXPECT_EQ(GameplayDataManager::TimeToDisplay(), "1:01");
    // At scale 0 these 600 frames add nothing; unscaled they would be ten more seconds and show
    // "1:11".
    engine::Time::SetTimeScale(0.0f);
    Step(600);
    EXPECT_EQ(GameplayDataManager::TimeToDisplay(), "1:01");
}

TEST_F(GameplayDataTest, TheDisplayFillsItsTextsEachTimeItIsEnabled) {
    // 125 frames are about 2.08 s, shown as whole seconds with two digits: "0:02".
    Step(125);
    GameplayDataManager::KillCount = 7;
    PlayerDeath::OnDeath().Invoke();
    auto* time = engine::GameObject::Create("Time")->AddComponent<engine::Label>();
    auto* kills = engine::GameObject::Create("Kills")->AddComponent<engine::Label>();
    auto* deaths = engine::GameObject::Create("Deaths")->AddComponent<engine::Label>();
    // Make activates the object only after the labels are assigned, so the first fill happens
    // inside this call and needs no Step.
    auto* display = Make<GameplayDataDisplay>("Display", [&](GameplayDataDisplay& d) {
        d._TimeValueText = time;
        d._KillsValueText = kills;
        d._DeathsValueText = deaths;
    });
    EXPECT_EQ(time->GetText(), "0:02");
    EXPECT_EQ(kills->GetText(), "7");
    EXPECT_EQ(deaths->GetText(), "1");
    GameplayDataManager::KillCount = 8;
    // A running display does not follow the count, so the label keeps 7 until it is disabled and
    // enabled again.
    Step();
    EXPECT_EQ(kills->GetText(), "7");
    display->SetEnabled(false);
    display->SetEnabled(true);
    EXPECT_EQ(kills->GetText(), "8");
}

}  // namespace
}  // namespace kittest
