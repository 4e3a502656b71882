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

}  // namespace
}  // namespace spawntest
