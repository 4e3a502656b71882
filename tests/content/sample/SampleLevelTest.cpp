// The weapon kit's sample level and its level list as the game builds them: what the level's
// parts find in it, and the bindings between them (the player's death and return, the lives, the
// pick-ups, the pause, the level list), driven as a player drives them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/scenes/SampleLevel.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/Layers.h"
#include "kit/scripts/Collectable.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/WeaponSystems.h"
#include "kit/scripts/non_player/NonPlayerDeath.h"
#include "kit/scripts/player/PlayerDeath.h"
#include "kit/scripts/ui/GameplayDataManager.h"
#include "tests/content/game/HomeSceneFixture.h"

namespace {

using contenttest::Heard;
using Torvane::Scripts::Health;
using Torvane::Scripts::Player::PlayerDeath;

class SampleLevelTest : public contenttest::HomeSceneTest {
protected:
    // The game launched, then the level loaded in place of the loading scene, as --scene does.
    void SetUp() override { ToScene(content::kSampleLevelScene); }

    void ToScene(std::string_view scene) {
        Launch();
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene(scene));
        Step();
    }

    static engine::GameObject& Player() { return *engine::GameObject::Find("Player"); }
    static Health& PlayerHealth() { return *Player().GetComponent<Health>(); }
    static PlayerDeath& Death() { return *Player().GetComponent<PlayerDeath>(); }
    static bool Shown(std::string_view path) {
        engine::GameObject* object = At(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }

    // Takes the zombies out of the level, so that only the test harms the player.
    static void WithoutZombies() {
        engine::GameObject::Find("ZombieRespawn")->SetActive(false);
        engine::GameObject::Find("Zombies")->SetActive(false);
    }

    // The player's points run out; the health's next step raises the death, and the death
    // menu's next step shows it.
    void KillPlayer() {
        PlayerHealth().SetHealth(0.0f);
        Step(2);
    }

    // Puts the player's body where a respawn would: its controller off for the move.
    static void MovePlayerTo(const glm::vec3& feet) {
        auto* body = Player().GetComponent<engine::CharacterController>();
        body->SetEnabled(false);
        Player().GetTransform()->SetPosition(feet +
                                             glm::vec3(0.0f, body->GetHeight() / 2.0f, 0.0f));
        body->SetEnabled(true);
    }
};

TEST_F(SampleLevelTest, TheLevelGivesEachPartWhatItLooksFor) {
    // The boundary watches the tagged objects.
    EXPECT_EQ(Player().GetTag(), "Player");
    ASSERT_TRUE(Death()._DeathbodyGameObject);
    EXPECT_EQ(Death()._DeathbodyGameObject->GetTag(), "Deathbody");
    EXPECT_EQ(At("Crate")->GetTag(), "Loose");
    // The floor's navigation mesh is baked when the level starts.
    EXPECT_TRUE(At("Floor")->GetComponent<engine::NavMeshSurface>()->HasMesh());

    // Each zombie offers the player's shots its body capsule alone: the triggers are on a layer
    // the shots pass through.
    for (int i = 1; i <= 4; ++i) {
        const std::string zombie = "Zombies/Zombie" + std::to_string(i);
        ASSERT_NE(At(zombie), nullptr) << zombie;
        EXPECT_EQ(At(zombie)->GetLayer(), Layers::NonPlayer.GetLayer()) << zombie;
        EXPECT_EQ(Layers::NonPlayer.GetLayer(), 13);
        for (const char* trigger : {"/Attack", "/Contact"}) {
            EXPECT_TRUE(ComponentAt<engine::CapsuleCollider>(zombie + trigger)->IsTrigger());
            EXPECT_EQ(At(zombie + trigger)->GetLayer(), Layers::IgnoreRaycast.GetLayer());
        }
    }

    // They come out one and a half seconds apart, and walk.
    EXPECT_TRUE(Shown("Zombies/Zombie1"));
    EXPECT_FALSE(Shown("Zombies/Zombie2"));
    Run(5.0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(Shown("Zombies/Zombie" + std::to_string(i))) << i;
    }
    EXPECT_GE(All("npc_state", {{"state", "walking"}}).size(), 4u);
    EXPECT_EQ(Find("npc_state", {{"state", "attacking"}}), nullptr);
}

TEST_F(SampleLevelTest, ThePlayerComesBackWithFullHealthUntilTheLivesRunOut) {
    WithoutZombies();
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE("death " + std::to_string(death));
        KillPlayer();
        ASSERT_TRUE(Death().IsDead());
        EXPECT_TRUE(Shown("LevelCanvas/DeathMenu"));
        EXPECT_TRUE(Shown("LevelCanvas/DeathMenu/Message"));
        EXPECT_FALSE(Shown("LevelCanvas/DeathMenu/Respawn"));
        EXPECT_TRUE(Death()._DeathbodyGameObject->IsActiveSelf());
        // The countdown, then the button that brings the player back.
        Run(3.1);
        ASSERT_TRUE(Shown(content::kSampleRespawnButtonPath));
        Click(content::kSampleRespawnButtonPath);
        EXPECT_FALSE(Death().IsDead());
        EXPECT_FLOAT_EQ(PlayerHealth().HealthCount(), 100.0f);
        EXPECT_FALSE(Shown("LevelCanvas/DeathMenu"));
        EXPECT_FALSE(Death()._DeathbodyGameObject->IsActiveSelf());
        EXPECT_EQ(Torvane::Scripts::UI::GameplayDataManager::DeathCount, death);
    }
    EXPECT_EQ(PlayerHealth().LivesCount(), 0);
    EXPECT_EQ(All("respawned", {{"id", Player().GetInstanceID()}}).size(), 2u);

    // The last life: no button, and the fail menu three seconds later.
    KillPlayer();
    ASSERT_TRUE(Death().IsDead());
    Run(3.2);
    EXPECT_TRUE(Shown("LevelCanvas/FailMenu"));
    EXPECT_FALSE(Shown(content::kSampleRespawnButtonPath));
    EXPECT_FALSE(Shown("LevelCanvas/HUD"));
    EXPECT_EQ(
        At("LevelCanvas/FailMenu/Stats/DeathsValue")->GetComponent<engine::Label>()->GetText(),
        "3");
    EXPECT_EQ(Find("menu_shown", {{"name", "SuccessMenu"}}), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(SampleLevelTest, APickUpGivesWhatItHoldsToThePlayerWalkingIntoIt) {
    WithoutZombies();
    auto& hub =
        *Player().GetComponentInChildren<Torvane::Scripts::WeaponSystems>()->WeaponSpaceManager;
    const auto reserve = [&hub](const char* ammo) {
        const auto& counts = hub.AmmoManager().TotalAmmoCounts;
        const auto found = counts.find(ammo);
        return found == counts.end() ? -1 : found->second;
    };
    const auto& guns = hub.WeaponRuntimeHandlers();
    ASSERT_EQ(guns->size(), 2u);  // the rifle, then the grenade
    EXPECT_FALSE(guns->at(1).IsWeaponEnabled);
    const int rounds = reserve("5.56mm");
    const int grenades = reserve("Grenades");

    const auto walkInto = [this](const char* pickup) {
        glm::vec3 at = At(std::string("Pickups/") + pickup)->GetTransform()->GetPosition();
        at.y = 0.0f;
        MovePlayerTo(at);
        Step(3);
        EXPECT_FALSE(Shown(std::string("Pickups/") + pickup)) << pickup << " was not taken";
    };
    walkInto("Ammo");
    EXPECT_EQ(reserve("5.56mm"), rounds + 60);
    walkInto("Weapon");
    EXPECT_TRUE(guns->at(1).IsWeaponEnabled);
    EXPECT_EQ(reserve("Grenades"), grenades + 2);

    PlayerHealth().SetHealth(50.0f);
    walkInto("Health");
    EXPECT_FLOAT_EQ(PlayerHealth().HealthCount(), 75.0f);
    walkInto("Lives");
    EXPECT_EQ(PlayerHealth().LivesCount(), 3);
    // The health pick-up comes back ten seconds after it was taken.
    MovePlayerTo({0.0f, 0.0f, -12.0f});
    Run(10.5);
    EXPECT_TRUE(Shown("Pickups/Health"));
}

TEST_F(SampleLevelTest, TheObjectiveBackgroundFollowsTheTextsWidth) {
    auto* text = ComponentAt<engine::Label>("LevelCanvas/HUD/Objective/Text");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetText(), "Zombies Killed (0/3)");
    Step();
    const float width = engine::RectTransform::Of(*text->GetGameObject()).GetSizeDelta().x;
    EXPECT_FLOAT_EQ(width, text->GetPreferredWidth());
    EXPECT_FLOAT_EQ(
        engine::RectTransform::Of(*At("LevelCanvas/HUD/Objective/Background")).GetSizeDelta().x,
        width + 22.0f);
}

TEST_F(SampleLevelTest, ThePauseButtonStopsTimeUntilResume) {
    Click("LevelCanvas/HUD/Pause");
    EXPECT_TRUE(Shown("LevelCanvas/PauseMenu"));
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Click("LevelCanvas/PauseMenu/Resume");
    Step();
    EXPECT_FALSE(Shown("LevelCanvas/PauseMenu"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SampleLevelTest, TheLevelListOffersTheLevelAndStartsIt) {
    ToScene(content::kSampleMenuScene);
    Click("MenuCanvas/Main/Play");
    ASSERT_TRUE(Shown("MenuCanvas/Levels"));
    // One entry: the first button shows it, the other five are hidden.
    EXPECT_EQ(ComponentAt<engine::Label>("MenuCanvas/Levels/Level1/Text")->GetText(),
              "Zombie Yard");
    for (int i = 2; i <= 6; ++i) {
        EXPECT_FALSE(Shown("MenuCanvas/Levels/Level" + std::to_string(i))) << i;
    }
    Click("MenuCanvas/Levels/Level1");
    ASSERT_TRUE(Shown("MenuCanvas/Info"));
    EXPECT_FALSE(Shown("MenuCanvas/Levels"));
    EXPECT_EQ(ComponentAt<engine::Label>("MenuCanvas/Info/LevelTitle")->GetText(), "Zombie Yard");
    heard.clear();
    Click("MenuCanvas/Info/Start");
    Step();
    EXPECT_NE(Find("scene_loaded", {{"scene", std::string(content::kSampleLevelScene)}}), nullptr);
    EXPECT_NE(engine::GameObject::Find("Player"), nullptr);
}

}  // namespace
