// The character's chase and attack: it walks round an obstacle to the player, attacks when the
// player is in reach and lands a hit at each attack event (only then), swaps to the link speed on
// an off-mesh link and back with its velocity zeroed at each swap, holds still while touching the
// player, and stops while the player is dead.

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/kit/scripts/non_player/NonPlayerFixture.h"

namespace kittest {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NonPlayerControllerTest : public NonPlayerTest {};

TEST_F(NonPlayerControllerTest, ItWalksRoundAWallToThePlayerAndHitsAtEachAttackEvent) {
    MakePlayer({0.0f, 0.0f, 6.0f});
    Wall({0.0f, 1.0f, 0.0f}, {8.0f, 2.0f, 1.0f});
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, -6.0f});
    Step();
    EXPECT_TRUE(zombie.animator->GetBool("IsWalking"));
    EXPECT_FLOAT_EQ(zombie.controller->OriginalAgentSpeed(), 3.5f);

    float widest = 0.0f;
    bool crossedTheWall = false;
    for (int frame = 0; frame < 600 && !zombie.attack->IsDamaging(); ++frame) {
        Step();
        const glm::vec3 p = zombie.Position();
        widest = std::max(widest, std::abs(p.x));
        if (std::abs(p.z) < 0.6f) {
            crossedTheWall = true;
            EXPECT_GT(std::abs(p.x), 4.0f) << "never through the wall";
        }
    }
    ASSERT_TRUE(zombie.attack->IsDamaging()) << "reached the player";
    EXPECT_TRUE(crossedTheWall);
    EXPECT_GT(widest, 4.0f);
    EXPECT_LT(Flat(zombie.Position(), player->GetTransform()->GetPosition()), 2.0f);
    EXPECT_FLOAT_EQ(playerHealth->HealthCount(), 100.0f) << "the walk itself hurts nothing";

    // The attack clip's event at 0.5 s into each 1 s loop lands one hit each.
    StepSeconds(2.6);
    EXPECT_TRUE(zombie.animator->GetBool("IsHitting"));
    EXPECT_EQ(zombie.animator->GetCurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(playerHealth->HealthCount(), 70.0f);
    const std::vector<std::string> sounds = SoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("hit")), 3);
    const float pitch = zombie.attack->AudioSourceProperty()->GetPitch();
    EXPECT_GE(pitch, 0.9f);
    EXPECT_LE(pitch, 1.2f);
}

TEST_F(NonPlayerControllerTest, AnAttackEventOutOfReachOrFromTheDeadLandsNothing) {
    MakePlayer({0.0f, 0.0f, 8.0f});
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, -8.0f});
    int splatters = 0;
    engine::Resources::Register("Blood", [&splatters](engine::GameObject&) { ++splatters; });
    zombie.attack->_BloodSplatter = engine::Resources::Load("Blood");
    Step();
    zombie.attack->InflictDamageToTarget();
    EXPECT_FLOAT_EQ(playerHealth->HealthCount(), 100.0f) << "out of reach";
    zombie.attack->OnTriggerEnter(*playerBody);
    zombie.attack->InflictDamageToTarget();
    EXPECT_FLOAT_EQ(playerHealth->HealthCount(), 90.0f) << "in reach";
    zombie.attack->OnTriggerExit(*playerBody);
    EXPECT_EQ(splatters, 1);
    engine::Ref<engine::GameObject> blood = engine::GameObject::Find("Blood(Clone)");
    ASSERT_TRUE(blood);
    EXPECT_EQ(blood->GetTransform()->GetPosition(), zombie.attack->GetTransform()->GetPosition());
    StepSeconds(1.1);
    EXPECT_FALSE(blood) << "the splatter lives one second";
    zombie.health->InflictDamage(500.0f, nullptr);
    Step();
    ASSERT_TRUE(zombie.health->IsDead());
    zombie.attack->OnTriggerEnter(*playerBody);  // a late event, as if still in reach
    zombie.attack->InflictDamageToTarget();
    EXPECT_FLOAT_EQ(playerHealth->HealthCount(), 90.0f) << "the dead hit nothing";
}

TEST_F(NonPlayerControllerTest, OnAnOffMeshLinkTheSpeedSwapsTo5AndBackWithTheVelocityZeroed) {
    SplitFloorByALinkedGap();
    MakePlayer({0.0f, 0.0f, 8.0f});
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, -8.0f});
    // Reads the agent right after the controller's step, before the crowd moves it on.
    struct Sample {
        bool onLink;
        float speed;
        float velocity;
    };
    std::vector<Sample> samples;
    auto* probe = zombie.root->AddComponent<enginetest::Hooked>();
    probe->recordFrames = false;
    probe->onUpdate = [&samples, &zombie](enginetest::Hooked&) {
        samples.push_back({zombie.agent->IsOnOffMeshLink(), zombie.agent->GetSpeed(),
                           glm::length(zombie.agent->GetVelocity())});
    };
    StepSeconds(8.0);
    ASSERT_GT(zombie.Position().z, 3.0f) << "crossed the gap";

    std::vector<float> speeds;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (speeds.empty() || samples[i].speed != speeds.back()) {
            speeds.push_back(samples[i].speed);
            // Zeroed at each swap; leaving the link it then starts from rest, while on the link
            // it moves straight on at the link speed.
            if (i > 0) {
                EXPECT_FLOAT_EQ(samples[i].velocity, 0.0f) << "zeroed at the swap, frame " << i;
            }
            if (i > 0 && !samples[i].onLink) {
                ASSERT_LT(i + 1, samples.size());
                EXPECT_LT(samples[i + 1].velocity, 0.5f) << "and it accelerates from there";
            }
            if (i > 0 && samples[i].onLink) {
                ASSERT_LT(i + 1, samples.size());
                EXPECT_FLOAT_EQ(samples[i + 1].velocity, 5.0f) << "it crosses at the link speed";
            }
        }
        EXPECT_FLOAT_EQ(samples[i].speed, samples[i].onLink ? 5.0f : 3.5f) << "frame " << i;
    }
    EXPECT_THAT(speeds, ElementsAre(3.5f, 5.0f, 3.5f));
}

TEST_F(NonPlayerControllerTest, ASpeedSetByAnythingElseIsLeftAlone) {
    MakePlayer({0.0f, 0.0f, 8.0f});
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, -8.0f});
    Step();
    zombie.agent->SetSpeed(2.0f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(zombie.agent->GetSpeed(), 2.0f);
}

TEST_F(NonPlayerControllerTest, TouchingThePlayerItGoesBackToWhereItWasAFrameAgo) {
    MakePlayer({0.0f, 0.0f, 0.0f});
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, -3.0f});
    zombie.agent->stoppingDistance = 0.0f;  // it would walk into the player
    for (int frame = 0; frame < 300 && !zombie.contact->IsPlayerInTrigger(); ++frame) {
        Step();
    }
    ASSERT_TRUE(zombie.contact->IsPlayerInTrigger());
    const float reached = Flat(zombie.controller->LastPosition(), glm::vec3(0.0f));
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        EXPECT_GT(Flat(zombie.Position(), glm::vec3(0.0f)), reached - 0.1f)
            << "no nearer than where it first touched, frame " << frame;
    }
    // The player steps away: the chase goes on.
    player->GetTransform()->SetPosition({0.0f, 0.0f, 6.0f});
    StepSeconds(2.0);
    EXPECT_GT(zombie.Position().z, 2.0f);
}

TEST_F(NonPlayerControllerTest, WhileThePlayerIsDeadItStopsAndStopsAttacking) {
    MakePlayer({0.0f, 0.0f, 4.0f});
    Bake();
    Character zombie = MakeZombie("Zombie", {0.0f, 0.0f, -8.0f});
    StepSeconds(1.0);
    ASSERT_TRUE(zombie.animator->GetBool("IsWalking"));
    zombie.attack->OnTriggerEnter(*playerBody);
    zombie.contact->OnTriggerEnter(*playerBody);
    // The scene binds the player health's death to the player's death.
    playerHealth->_OnDeath.AddListener([this] { playerDeath->EnableDeath(); });
    playerHealth->InflictDamage(1000.0f, nullptr);
    Step();
    ASSERT_TRUE(playerDeath->IsDead());
    Step();
    EXPECT_FALSE(zombie.animator->GetBool("IsWalking"));
    EXPECT_FALSE(zombie.attack->IsDamaging());
    EXPECT_FALSE(zombie.animator->GetBool("IsHitting"));
    EXPECT_FALSE(zombie.contact->IsPlayerInTrigger());
    StepSeconds(0.5);  // it slows to a stop
    const glm::vec3 stopped = zombie.Position();
    StepSeconds(2.0);
    EXPECT_LT(Flat(zombie.Position(), stopped), 0.05f);
    EXPECT_LT(zombie.Position().z, 2.0f) << "it went no nearer the player";
    EXPECT_FALSE(zombie.animator->GetBool("IsHitting")) << "no attack on the dead";
}

TEST_F(NonPlayerControllerTest, ACharacterWithoutContactDetectionIsReportedAndStillChases) {
    MakePlayer({0.0f, 0.0f, 6.0f});
    Bake();
    engine::GameObject* go = engine::GameObject::Create("Stray");
    go->SetActive(false);
    go->AddComponent<engine::NavMeshAgent>();
    auto* controller = go->AddComponent<NP::NonPlayerController>();
    controller->_TargetPlayerTransform = player->GetTransform();
    go->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The character has no contact detection."));
    StepSeconds(1.0);
    EXPECT_GT(go->GetTransform()->GetPosition().z, 1.0f);
}

}  // namespace
}  // namespace kittest
