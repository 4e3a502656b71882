// A character's death, despawn and return: what the death switches off and raises (the global
// event once, however often the health's death event fires), the despawn after its delay, the
// respawner bringing it back in the frame it sees the despawn, the state trace along the way, and
// a death on an off-mesh link finishing the link first.

#include "kit/scripts/non_player/NonPlayerRespawn.h"

#include "kit/scripts/non_player/NonPlayerKillCounter.h"
#include "kit/scripts/ui/GameplayDataManager.h"
#include "kit/scripts/ui/ObjectiveDisplay.h"
#include "tests/kit/scripts/non_player/NonPlayerFixture.h"

namespace kittest {
namespace {

using NP::NonPlayerRespawn;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Counts the global death event for each test and offers helpers to build a respawner, kill a
// character and list its active children.
class NonPlayerDeathTest : public NonPlayerTest {
protected:
    NonPlayerDeathTest() {
        // The event is static and outlives the fixture, and the listener captures this, so the id
        // is kept for the destructor to remove it.
        deathListener = NP::NonPlayerDeath::OnDeath().AddListener([this] { ++deaths; });
    }
    ~NonPlayerDeathTest() override { NP::NonPlayerDeath::OnDeath().RemoveListener(deathListener); }

    // A respawner over the characters with points at x = 5 and x = -5 (sequential).
    NonPlayerRespawn* MakeRespawner(std::vector<engine::Ref<engine::GameObject>> characters,
                                    const std::function<void(NonPlayerRespawn&)>& setup = {}) {
        engine::GameObject* go = engine::GameObject::Create("Respawner");
        // Inactive until the lists and options are filled in, because the component checks its
        // character list when it is activated.
        go->SetActive(false);
        auto* respawner = go->AddComponent<NonPlayerRespawn>();
        for (float x : {5.0f, -5.0f}) {
            engine::GameObject* point = engine::GameObject::Create("Point");
            point->GetTransform()->SetPosition({x, 0.0f, 0.0f});
            point->GetTransform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
            respawner->_RespawnPoints.emplace_back(point->GetTransform());
        }
        respawner->_RespawnPointOrder = NonPlayerRespawn::RespawnPointOrder::Sequential;
        respawner->_NonPlayerCharacters = std::move(characters);
        // Runs after the defaults and before activation, so a test can override any of them in
        // time for the start.
        if (setup) {
            setup(*respawner);
        }
        go->SetActive(true);
        return respawner;
    }
    // Far more than the 100 health a character has, and it goes through the health, so the bound
    // death event fires as it would in play.
    static void Kill(const Character& c) { c.health->InflictDamage(1000.0f, nullptr); }
    // Reads each direct child's own active flag, in sibling order, so the result does not depend
    // on whether the root is active.
    static std::vector<std::string> ActiveChildren(const Character& c) {
        std::vector<std::string> names;
        engine::Transform* root = c.root->GetTransform();
        for (int i = 0; i < root->GetChildCount(); ++i) {
            if (root->GetChild(i)->GetGameObject()->IsActiveSelf()) {
                names.push_back(root->GetChild(i)->GetGameObject()->GetName());
            }
        }
        return names;
    }

    int deaths = 0;
    int deathListener = 0;
};

TEST_F(NonPlayerDeathTest, DeathSwitchesTheCharacterOffAndRaisesTheGlobalEventOnce) {
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, 0.0f});
    Step();
    Kill(zombie);
    Step();
    EXPECT_TRUE(zombie.death->IsDead());
    EXPECT_FALSE(zombie.death->IsDespawnedDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(zombie.health->IsEnabled());
    EXPECT_FALSE(zombie.body->IsEnabled());
    EXPECT_FALSE(zombie.attack->IsEnabled());
    EXPECT_FALSE(zombie.attackTrigger->IsEnabled());
    EXPECT_TRUE(zombie.animator->GetBool("IsDead"));
    EXPECT_TRUE(zombie.controller->IsEnabled()) << "the rest waits for the despawn";
    // The agent is checked a frame later than the other parts, as it goes off separately, once the
    // character is not on a link.
    Step();
    EXPECT_FALSE(zombie.agent->IsEnabled()) << "the agent stops off the links";
    EXPECT_EQ(zombie.animator->GetCurrentStateName(), "Death");

    // The health's death event again (as a second death of the same life would).
    zombie.health->_OnDeath.Invoke();
    // The line above already reaches EnableDeath through the fixture's binding; this calls it
    // directly as well, and neither may raise the global event again.
    zombie.death->EnableDeath();
    EXPECT_EQ(deaths, 1);
    EXPECT_THAT(kittest::SoundsPlayed(), ::testing::Contains("death"));
}

TEST_F(NonPlayerDeathTest, ItDespawnsAfterTheDelayAndARespawnerBringsItBackInThatFrame) {
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, 0.0f});
    engine::GameObject* hat = engine::GameObject::Create("Hat");
    engine::GameObject* shadow = engine::GameObject::Create("Shadow");
    // The hat must go at the death and the shadow only at the despawn, which shows the two lists
    // are handled at different moments.
    zombie.death->_GameObjectsToDisableOnDeath = {hat};
    zombie.death->_GameObjectsToDisableOnDespawn = {shadow};
    // Kept because the despawn clears the animator's controller, and the respawn must give back
    // this same one.
    const auto controller = zombie.animator->GetController();
    NonPlayerRespawn* respawner = MakeRespawner({zombie.root}, [](NonPlayerRespawn& r) {
        // With automatic respawn on, the despawned state would end in the frame it begins and
        // could not be checked.
        r._WillAutoRespawn = false;  // watched by hand first
    });
    Step();
    Kill(zombie);
    Step();
    EXPECT_FALSE(hat->IsActiveSelf());
    EXPECT_TRUE(shadow->IsActiveSelf());
    // Together with the step above this stays just short of the 3 s delay; the next 0.2 s carries
    // it past.
    StepSeconds(2.9);
    EXPECT_FALSE(zombie.death->IsDespawnedDead());
    StepSeconds(0.2);
    ASSERT_TRUE(zombie.death->IsDespawnedDead()) << "3 s after the death";
    EXPECT_TRUE(zombie.root->IsActiveSelf()) << "the root stays active";
    EXPECT_THAT(ActiveChildren(zombie), IsEmpty());
    EXPECT_FALSE(zombie.controller->IsEnabled());
    EXPECT_FALSE(zombie.audio->IsEnabled());
    EXPECT_FALSE(zombie.animator->IsEnabled());
    EXPECT_EQ(zombie.animator->GetController(), nullptr);
    EXPECT_FALSE(shadow->IsActiveSelf());

    // The respawner sees the despawn and places the character at the next point at once.
    respawner->_WillAutoRespawn = true;
    int spawns = 0;
    respawner->_OnSpawn.AddListener([&spawns] { ++spawns; });
    // A single frame must be enough for the respawner to notice the despawn, move the character
    // and switch everything back on.
    Step();
    EXPECT_EQ(spawns, 1);
    EXPECT_FALSE(zombie.death->IsDead());
    EXPECT_FALSE(zombie.death->IsDespawnedDead());
    EXPECT_FLOAT_EQ(zombie.health->HealthCount(), 100.0f);
    // The order is sequential, so the first spawn takes the first point, x = 5, and the second
    // takes x = -5.
    EXPECT_NEAR(Flat(zombie.Position(), {5.0f, 0.0f, 0.0f}), 0.0f, 0.05f);
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             zombie.controller, zombie.health, zombie.audio, zombie.body, zombie.animator,
             zombie.agent, zombie.attack, zombie.attackTrigger}) {
        EXPECT_TRUE(part->IsEnabled()) << part->TypeName();
    }
    EXPECT_EQ(zombie.animator->GetController(), controller);
    EXPECT_FALSE(zombie.animator->GetBool("IsDead")) << "a fresh animator";
    EXPECT_TRUE(hat->IsActiveSelf());
    EXPECT_TRUE(shadow->IsActiveSelf());
    EXPECT_THAT(ActiveChildren(zombie), ElementsAre("Attack", "Contact", "Model"));
    Step(5);
    EXPECT_EQ(spawns, 1) << "a live character is not respawned again";

    // The next death comes back at the next point.
    Kill(zombie);
    // Covers the 3 s delay with a little over, so the death, the despawn and the return all fall
    // inside it.
    StepSeconds(3.2);
    EXPECT_EQ(spawns, 2);
    EXPECT_NEAR(Flat(zombie.Position(), {-5.0f, 0.0f, 0.0f}), 0.0f, 0.05f);
    EXPECT_EQ(deaths, 2);
}

TEST_F(NonPlayerDeathTest, TheStateTraceFollowsTheCharactersLife) {
    MakePlayer({0.0f, 0.0f, 3.0f});
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, -3.0f});
    MakeRespawner({zombie.root});
    const std::string id = Id(zombie);
    // The limit of 300 frames is 5 s, enough for the 6 m between them at the walking speed of 3.5
    // without looping forever.
    for (int frame = 0; frame < 300 && !zombie.attack->IsDamaging(); ++frame) {
        Step();
    }
    Step();
    Kill(zombie);
    // Three seconds to the despawn and half a second more for the new life to report walking. The
    // id stays the same because the respawner reuses the object.
    StepSeconds(3.5);
    EXPECT_THAT(states, ElementsAre("walking@" + id, "attacking@" + id, "dead@" + id,
                                    "despawned@" + id, "walking@" + id));
}

TEST_F(NonPlayerDeathTest, ACharacterThatDiesOnALinkFinishesItFirst) {
    SplitFloorByALinkedGap();
    MakePlayer({0.0f, 0.0f, 8.0f});
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, -6.0f});
    for (int frame = 0; frame < 600 && !zombie.agent->IsOnOffMeshLink(); ++frame) {
        Step();
    }
    ASSERT_TRUE(zombie.agent->IsOnOffMeshLink());
    Kill(zombie);
    Step();
    ASSERT_TRUE(zombie.death->IsDead());
    int framesOnLink = 0;
    // The cap of 120 frames, 2 s, stops a character stuck on the link from hanging the test; the
    // checks after the loop would then fail.
    while (zombie.agent->IsOnOffMeshLink() && framesOnLink < 120) {
        EXPECT_TRUE(zombie.agent->IsEnabled());
        Step();
        ++framesOnLink;
    }
    // Gives the death one frame off the link, in which it must switch the agent off.
    Step();
    EXPECT_FALSE(zombie.agent->IsEnabled());
    // The gap runs from z = -1 to z = 1, so anything beyond 1 is on the far slab.
    EXPECT_GT(zombie.Position().z, 1.0f) << "across the gap, not in it";
}

TEST_F(NonPlayerDeathTest, KillsReachTheObjectiveThroughTheGameplayData) {
    using Torvane::Scripts::UI::GameplayDataManager;
    using Torvane::Scripts::UI::ObjectiveDisplay;
    Bake();
    engine::GameObject::Create("Gameplay Data")->AddComponent<GameplayDataManager>();
    auto* objective =
        engine::GameObject::Create("Objective")->AddComponent<NP::NonPlayerKillCounter>();
    // Matches the two characters made below, so the second kill completes the objective.
    objective->_RequiredKillCount = 2;
    objective->_OnNonPlayerKill.AddListener([this] { journal.push_back("kill"); });
    // Sharing one journal with the kill event shows the order too: the last kill is reported
    // before the completion.
    objective->_OnAllNonPlayersKilled.AddListener([this] { journal.push_back("all"); });
    Character first = MakeZombie("First", {-3.0f, 0.0f, 0.0f});
    Character second = MakeZombie("Second", {3.0f, 0.0f, 0.0f});
    Step();
    Kill(first);
    // Two frames let the kill pass through the gameplay data and on to the objective's count.
    Step(2);
    EXPECT_EQ(ObjectiveDisplay::CurrentCompletionCount, 1);
    Kill(second);
    Step(2);
    EXPECT_EQ(GameplayDataManager::KillCount, 2);
    EXPECT_EQ(ObjectiveDisplay::CurrentCompletionCount, 2);
    EXPECT_THAT(journal, ElementsAre("kill", "kill", "all"));
}

TEST_F(NonPlayerDeathTest, ARespawnerWithAnEmptyOrIncompleteListIsAContentError) {
    MakeRespawner({});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Array 'Non Player Characters' must have elements."));
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    engine::Object::DestroyImmediate(gone);
    // Mixes a destroyed object with a plain null. The error is expected on activation, with no
    // frame stepped.
    MakeRespawner({gone, nullptr});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Array 'Non Player Characters' cannot contain null elements."));
}

TEST_F(NonPlayerDeathTest, AskedToSpawnWithNoDespawnedOrInactiveCharacterItSpawnsNothing) {
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, 0.0f});
    NonPlayerRespawn* respawner = MakeRespawner({zombie.root});
    Step();
    Kill(zombie);
    Step();
    const glm::vec3 where = zombie.Position();
    // Called by hand a frame after the death, while the 3 s delay is still running, so the only
    // character in the list is neither despawned nor inactive.
    respawner->RespawnAtNextPoint();
    EXPECT_TRUE(zombie.death->IsDead()) << "dead but not despawned is not chosen";
    EXPECT_EQ(zombie.Position(), where);
}

TEST_F(NonPlayerDeathTest, AnInactiveCharacterIsSpawnedAtStartWhenAsked) {
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, 0.0f});
    // Switched off before the respawner exists, so at its start the respawner finds an inactive
    // character to spawn.
    zombie.root->SetActive(false);
    MakeRespawner({zombie.root}, [](NonPlayerRespawn& r) { r._WillSpawnOnStart = true; });
    Step();
    EXPECT_TRUE(zombie.root->IsActiveSelf());
    EXPECT_NEAR(Flat(zombie.Position(), {5.0f, 0.0f, 0.0f}), 0.0f, 0.05f);
    EXPECT_FALSE(zombie.death->IsDead());
}

}  // namespace
}  // namespace kittest
