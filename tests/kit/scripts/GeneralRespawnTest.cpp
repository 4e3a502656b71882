// The general respawner: the checks of its creation, what it spawns at start, the delayed respawns
// of scene events (one at a time; a point that is not there refused), and the automatic respawn
// one delay after a listed object is hidden or a clone destroyed.

#include "kit/scripts/GeneralRespawn.h"

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/TraceBus.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using Torvane::Scripts::GeneralRespawn;
using Torvane::Scripts::Respawn;
using RespawnType = Respawn::RespawnType;

// Builds respawners over three points and follows them through the trace bus, where each respawn
// reports the index of its point. Make configures the component while its object is inactive, and
// activating it runs the creation checks. Start and the countdowns then need steps, at 60 frames
// per second, so delays in seconds are checked as frame counts with a small margin.
class GeneralRespawnTest : public enginetest::RuntimeTest {
protected:
    GeneralRespawnTest() {
        traceId = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                // Other trace events pass through the same listener and are ignored.
                if (event == "respawned") {
                    spawnedAt.push_back(fields.at("point").get<int>());
                }
            });
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* point = engine::GameObject::Create("Point" + std::to_string(i));
            // Points 0, 1 and 2 lie at x = 0, 10 and 20, so a position also tells which point was
            // used.
            point->GetTransform()->SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            points.emplace_back(point->GetTransform());
        }
    }
    // The listener captures this fixture, so it must not outlive it.
    ~GeneralRespawnTest() override { engine::TraceBus::RemoveListener(traceId); }

    // A respawner whose fields `configure` sets before its creation, in sequential order over
    // the three points.
    GeneralRespawn* Make(const std::function<void(GeneralRespawn&)>& configure) {
        engine::GameObject* go = engine::GameObject::Create("Respawner");
        go->SetActive(false);
        auto* respawn = go->AddComponent<GeneralRespawn>();
        // Set before configure runs, so a test can replace or clear the points.
        respawn->_RespawnPoints = points;
        // Sequential order makes the expected point indices predictable.
        respawn->_RespawnPointOrder = Respawn::RespawnPointOrder::Sequential;
        configure(*respawn);
        go->SetActive(true);
        return respawn;
    }
    static engine::GameObject* Listed(const std::string& name, bool active) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
    // Frames stepped until `done` holds, at most `limit`.
    int StepUntil(const std::function<bool()>& done, int limit = 600) {
        // Counts from 1, so the result is the number of frames stepped. When the limit runs out,
        // -1 falls below the lower bound the callers check.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    int traceId = 0;
    std::vector<int> spawnedAt;
    std::vector<engine::Ref<engine::Transform>> points;
};

TEST_F(GeneralRespawnTest, ItsCreationChecksTheListedObjectsAndThePoints) {
    struct Case {
        const char* what;
        RespawnType type;
        int listed;  // -1: one listed slot left empty
        bool withPoints;
        const char* error;
    };
    const Case cases[] = {
        {"reset with nothing listed", RespawnType::Reset, 0, true,
         "Array 'Game Objects To Enable' must have elements."},
        {"reset with an empty slot", RespawnType::Reset, -1, true,
         "Array 'Game Objects To Enable' cannot contain null elements."},
        {"reset without points", RespawnType::Reset, 1, false,
         "Array 'Respawn Points' must have elements."},
        {"instantiate needs no listed objects, but points", RespawnType::Instantiate, 0, false,
         "Array 'Respawn Points' must have elements."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases expect the same message, so one left from an earlier case could hide that the
        // current one logged nothing.
        log.Clear();
        Make([&](GeneralRespawn& r) {
            r._RespawnType = c.type;
            if (c.listed < 0) {
                // A default reference is an empty slot: the array has an element, but a null one.
                r._GameObjectsToEnable = {engine::Ref<engine::GameObject>()};
            }
            for (int i = 0; i < c.listed; ++i) {
                r._GameObjectsToEnable.emplace_back(Listed("Crate", true));
            }
            if (!c.withPoints) {
                r._RespawnPoints.clear();
            }
        });
        // Creation reports the failed check in the log, so Make returns normally and the log is
        // what gets checked.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
}

TEST_F(GeneralRespawnTest, AtStartAResetSpawnsOnlyWhenNoListedObjectIsOut) {
    struct Case {
        const char* what;
        bool firstActive;
        bool secondActive;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"all out already: nothing, spawn on start or not", true, true, {}},
        {"one out: it counts, nothing spawns", true, false, {}},
        {"none out: the first spawns at point 0", false, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawnedAt.clear();
        engine::GameObject* first = Listed("First", c.firstActive);
        engine::GameObject* second = Listed("Second", c.secondActive);
        GeneralRespawn* respawn = Make([&](GeneralRespawn& r) {
            r._WillSpawnOnStart = true;
            r._GameObjectsToEnable = {first, second};
        });
        Step();
        EXPECT_EQ(spawnedAt, c.expected);
        // Objects already out count as spawned, plus what the start added: 2 + 0, 1 + 0 and 0 + 1
        // for the three cases.
        EXPECT_EQ(respawn->SpawnedGameObjects().size(), static_cast<std::size_t>(c.firstActive) +
                                                            (c.secondActive ? 1u : 0u) +
                                                            c.expected.size());
        // Holds in all three cases: twice because it was active from the beginning, and once
        // because it is the first to be spawned.
        EXPECT_TRUE(first->IsActiveSelf());
    }
}

TEST_F(GeneralRespawnTest, AHiddenListedObjectComesBackOneDelayLaterAtTheNextPoint) {
    engine::GameObject* first = Listed("First", true);
    engine::GameObject* second = Listed("Second", true);
    Make([&](GeneralRespawn& r) {
        r._WillAutoRespawn = true;
        r._GameObjectsToEnable = {first, second};
    });
    // Both objects are out when the respawner starts, so hiding one afterwards is what sets off
    // the countdown.
    Step();
    second->SetActive(false);
    const int frames = StepUntil([&] { return second->IsActiveSelf(); });
    // The 3 s countdown reaches 0 in about 180 frames; the respawn comes in the frame after.
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 182);
    // Nothing had spawned before, so the next point in sequence is still point 0.
    EXPECT_THAT(spawnedAt, ElementsAre(0));
    EXPECT_EQ(second->GetTransform()->GetPosition(), glm::vec3(0.0f));
    // More than two further delays of 180 frames: with both objects out again, no other respawn
    // may follow.
    Step(400);
    EXPECT_THAT(spawnedAt, ElementsAre(0));
}

TEST_F(GeneralRespawnTest, ClonesKeepTheirNumberOneDelayApartAndReplaceDestroyedOnes) {
    // An empty builder is enough, since only the clones' number, name and points matter.
    engine::Resources::Register("Crate", [](engine::GameObject&) {});
    GeneralRespawn* respawn = Make([&](GeneralRespawn& r) {
        r._RespawnType = RespawnType::Instantiate;
        r._GameObjectToSpawn = engine::Resources::Load("Crate");
        r._WillSpawnOnStart = true;
        r._WillAutoRespawn = true;
        r._MaximumSpawnedGameObjectsInExistance = 2;
        r._AutoRespawnDelayInSeconds = 1.0f;
    });
    Step();
    ASSERT_EQ(respawn->SpawnedGameObjects().size(), 1u);
    engine::GameObject* firstClone = respawn->SpawnedGameObjects()[0].Get();
    EXPECT_EQ(firstClone->GetName(), "Crate");
    // The delay of 1 second is 60 frames; the other 10 are margin, too short for a further
    // respawn.
    Step(70);
    EXPECT_EQ(respawn->SpawnedGameObjects().size(), 2u);
    // Two more delays pass without a third clone, because the maximum of 2 is reached.
    Step(120);
    EXPECT_EQ(respawn->SpawnedGameObjects().size(), 2u);
    EXPECT_THAT(spawnedAt, ElementsAre(0, 1));

    engine::Object::Destroy(firstClone);
    // Covers the removal of the clone and one delay. The destroyed clone no longer counts, so a
    // replacement appears at point 2, the next in sequence.
    Step(70);
    EXPECT_THAT(spawnedAt, ElementsAre(0, 1, 2));
    EXPECT_EQ(respawn->SpawnedGameObjects().size(), 2u);
}

TEST_F(GeneralRespawnTest, ADelayedRespawnIgnoresAnotherAskedForWhileItIsPending) {
    engine::GameObject* crate = Listed("Crate", false);
    GeneralRespawn* respawn = Make([&](GeneralRespawn& r) { r._GameObjectsToEnable = {crate}; });
    Step();
    respawn->DelayedRespawnAtSpecificPoint(2, 1.5f);
    // If accepted, this would spawn at point 0 after about 12 frames. The crate instead appears
    // after about 90, the 1.5 seconds of the first request.
    respawn->DelayedRespawnAtNextPoint(0.2f);
    const int frames = StepUntil([&] { return crate->IsActiveSelf(); });
    EXPECT_GE(frames, 90);
    EXPECT_LE(frames, 92);
    EXPECT_THAT(spawnedAt, ElementsAre(2));
    EXPECT_EQ(crate->GetTransform()->GetPosition(), glm::vec3(20.0f, 0.0f, 0.0f));
    // Back to -1 once used, so no specific point is left over for a later respawn.
    EXPECT_EQ(respawn->DelayedRespawnPointIndex, -1);
    // Long enough for the ignored request to show if it had been put in a queue.
    Step(60);
    EXPECT_THAT(spawnedAt, ElementsAre(2));
}

TEST_F(GeneralRespawnTest, ADelayedRespawnAtAPointThatIsNotThereIsRefused) {
    engine::GameObject* crate = Listed("Crate", false);
    GeneralRespawn* respawn = Make([&](GeneralRespawn& r) { r._GameObjectsToEnable = {crate}; });
    Step();
    // The points are numbered 0 to 2, so 3 is the first index that doesn't exist. It is refused at
    // the request, before any countdown starts.
    respawn->DelayedRespawnAtSpecificPoint(3, 0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "refused"), 1);
    EXPECT_FALSE(respawn->DelayCountDown.HasStarted());

    // Refused again when the points shrink during the delay.
    respawn->DelayedRespawnAtSpecificPoint(2, 0.5f);
    // Index 2 was valid when asked for, but with one point left it no longer is when the 30 frames
    // end. It is therefore checked again at the moment of the respawn.
    respawn->ChangeRespawnPoints({points[0]});
    Step(40);
    EXPECT_FALSE(crate->IsActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is not one of the"), 1);

    // The respawner is free for the next request.
    respawn->DelayedRespawnAtNextPoint(0.1f);
    Step(10);
    EXPECT_TRUE(crate->IsActiveSelf());
    // The refused requests used up no point, so the sequence starts at 0.
    EXPECT_THAT(spawnedAt, ElementsAre(0));
}

}  // namespace
}  // namespace kittest
