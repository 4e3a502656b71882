// The wave sequence: waves start in order from the start (or not), a start does not wait for the
// current wave's end, nothing happens past the last wave, and an end before the first is nothing.

#include "kit/scripts/WaveManager.h"

#include <string>

#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Torvane::Scripts::WaveManager;

// Each test fills a WaveManager on an inactive object and activates it only when its waves and
// listeners are in place. The listeners write numbered start and end entries to the fixture's
// shared journal. The tests then run frames with Step, or call StartNextWave and EndCurrentWave
// directly, and check the journal's order, the current wave number and the ended flag.
class WaveManagerTest : public enginetest::RuntimeTest {
protected:
    // A manager of `count` waves, each journaling "start N" and "end N"; inactive until Wake.
    WaveManager* MakeManager(int count, bool startOnStart) {
        engine::GameObject* go = engine::GameObject::Create("Waves");
        go->SetActive(false);
        auto* manager = go->AddComponent<WaveManager>();
        manager->_WillStartWaveOnStart = startOnStart;
        for (int n = 1; n <= count; ++n) {
            auto& wave = manager->Waves.emplace_back();
            // The number is captured by value: the listener runs long after the loop, when n
            // itself is gone.
            wave.OnStart.AddListener(
                [this, n] { journal.push_back("start " + std::to_string(n)); });
            wave.OnEnd.AddListener([this, n] { journal.push_back("end " + std::to_string(n)); });
        }
        go->SetActive(true);
        return manager;
    }
};

TEST_F(WaveManagerTest, WavesStartAndEndInOrderFromTheFirstFrame) {
    WaveManager* manager = MakeManager(3, true);
    EXPECT_THAT(journal, IsEmpty()) << "the first wave waits for the start";
    // With no wave begun the manager counts as ended, so the flag alone cannot tell "not begun"
    // from "finished"; the wave number can.
    EXPECT_TRUE(manager->HasCurrentWaveEnded());
    Step();
    EXPECT_THAT(journal, ElementsAre("start 1"));
    EXPECT_EQ(manager->CurrentWaveNumber(), 1);
    EXPECT_FALSE(manager->HasCurrentWaveEnded());
    manager->EndCurrentWave();
    EXPECT_TRUE(manager->HasCurrentWaveEnded());
    manager->StartNextWave();
    manager->EndCurrentWave();
    manager->StartNextWave();
    manager->EndCurrentWave();
    EXPECT_THAT(journal, ElementsAre("start 1", "end 1", "start 2", "end 2", "start 3", "end 3"));
    EXPECT_EQ(manager->CurrentWaveNumber(), 3);
}

TEST_F(WaveManagerTest, AStartDoesNotWaitForTheCurrentWaveToEnd) {
    WaveManager* manager = MakeManager(3, false);
    Step();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(manager->CurrentWaveNumber(), 0);
    manager->StartNextWave();
    manager->StartNextWave();
    // No "end 1" appears between the two: starting wave 2 moves the number on without raising the
    // first wave's end.
    EXPECT_THAT(journal, ElementsAre("start 1", "start 2"));
    EXPECT_EQ(manager->CurrentWaveNumber(), 2);
}

TEST_F(WaveManagerTest, PastTheLastWaveStartingDoesNothingAndEndingEndsTheLast) {
    WaveManager* manager = MakeManager(1, true);
    Step();
    // Wave 1 is already the last, so this start must leave the number at 1 and the wave open;
    // otherwise the next call would have no "end 1" to raise.
    manager->StartNextWave();
    manager->EndCurrentWave();
    EXPECT_THAT(journal, ElementsAre("start 1", "end 1"));
    EXPECT_EQ(manager->CurrentWaveNumber(), 1);
}

TEST_F(WaveManagerTest, WithoutWavesOrBeforeTheFirstNothingIsRaised) {
    // Both managers write to the same journal, so one empty journal at the end covers both.
    WaveManager* empty = MakeManager(0, true);
    WaveManager* idle = MakeManager(2, false);
    Step();
    empty->StartNextWave();
    empty->EndCurrentWave();
    idle->EndCurrentWave();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(empty->CurrentWaveNumber(), 0);
    EXPECT_TRUE(idle->HasCurrentWaveEnded());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace kittest
