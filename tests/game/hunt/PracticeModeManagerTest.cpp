// The practice scene's manager: it hands the scene's spawn zone to the spawner and starts the
// practice loop as it starts; its tutorial duck hangs still in front of it.

#include "engine/core/Time.h"
#include "game/hunt/PracticeModeManager.h"
#include "tests/game/hunt/SpawnerFixture.h"

namespace spawntest {
namespace {

using PracticeModeManagerTest = SpawnerTest;

TEST_F(PracticeModeManagerTest, StartingSetsTheSceneZoneAndTheFirstDuckComesAtOnce) {
    SetMode(GameMode::PRACTICE);
    engine::GameObject::Create("PracticeModeManager")->AddComponent<PracticeModeManager>();
    Step();
    const std::vector<Heard> spawned = Spawned(false);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].frame, engine::Time::FrameCount());
    StepSeconds(10);
    EXPECT_GE(Spawned(false).size(), 4u);
    EXPECT_TRUE(Spawned(true).empty());
}

TEST_F(PracticeModeManagerTest, TheTutorialDuckHangsUnderTheManagerUntilItsTimeOut) {
    engine::GameObject* holder = engine::GameObject::Create("PracticeModeManager");
    holder->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto* manager = holder->AddComponent<PracticeModeManager>();
    Duck* duck = manager->SpawnTutorialDuck();
    ASSERT_NE(duck, nullptr);
    engine::Transform* tf = duck->GetTransform();
    EXPECT_EQ(tf->GetParent(), holder->GetTransform());
    const glm::vec3 local = tf->GetLocalPosition();
    EXPECT_FLOAT_EQ(local.x, 0.0f);
    EXPECT_FLOAT_EQ(local.y, 1.2f);
    EXPECT_FLOAT_EQ(local.z, 0.0f);
    EXPECT_NEAR(tf->GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(duck->path->IsStopped());
    StepSeconds(14.9);
    EXPECT_TRUE(duck->GetGameObject()->IsActiveInHierarchy());
    StepSeconds(0.2);
    EXPECT_FALSE(duck->GetGameObject()->IsActiveInHierarchy());
}

}  // namespace
}  // namespace spawntest
