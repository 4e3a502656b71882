// The respawners' shared placement: which point comes next, the scatter and turn, the drop onto
// the ground below a point (which hits count), the refusal of a point that is not there, and the
// swap of points by a scene event.

#include "kit/scripts/Respawn.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/TraceBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gizmos.h"
#include "kit/scripts/AssignableRespawnPoints.h"
#include "kit/scripts/player/PlayerRespawn.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Torvane::Scripts::AssignableRespawnPoints;
using Torvane::Scripts::Respawn;

// Allows for rounding in rotations and ray hits. Where a point's position is taken over unchanged,
// the tests compare exactly instead.
constexpr float kTolerance = 1e-4f;

// The smallest respawner: it moves one object to the spawn pose.
class PlacingRespawn : public Respawn {
public:
    ENGINE_TYPE_NAME("Test.PlacingRespawn")

    engine::Ref<engine::GameObject> target;

    using Respawn::GetSpawnPosition;
    using Respawn::NextSequentialRespawnPointIndex;
    using Respawn::SpawnedGameObjectsList;

protected:
    // The same object is handed out each time, so a respawn creates nothing and a test can read
    // the outcome from one transform. If the target has been destroyed, the null goes through
    // `SpawnGameObject` and back to the caller.
    engine::GameObject* FindGameObjectToSpawn() override { return target.Get(); }
    engine::GameObject* SpawnGameObject(engine::GameObject* gameObjectToSpawn,
                                        const glm::vec3& position,
                                        const glm::quat& rotation) override {
        if (gameObjectToSpawn != nullptr) {
            gameObjectToSpawn->GetTransform()->SetPositionAndRotation(position, rotation);
        }
        return gameObjectToSpawn;
    }
};

class RespawnTest : public enginetest::RuntimeTest {
protected:
    RespawnTest() {
        // A fixed seed makes the random order and the scatter the same on each run.
        engine::Random::InitState(7);
        // The trace event is the only place where the tests learn which point was used. `thing` is
        // created further down, which is fine because it is read only when a respawn fires the
        // event.
        traceId = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "respawned") {
                    EXPECT_EQ(fields.at("id").get<int>(), thing->GetInstanceID());
                    spawnedAt.push_back(fields.at("point").get<int>());
                }
            });
        thing = engine::GameObject::Create("Thing");
        respawn = engine::GameObject::Create("Respawner")->AddComponent<PlacingRespawn>();
        respawn->target = thing;
        respawn->_OnSpawn.AddListener([this] { ++spawnEvents; });
    }
    // The bus is static and its listener captures this fixture, so it has to be removed before the
    // fixture goes.
    ~RespawnTest() override { engine::TraceBus::RemoveListener(traceId); }

    engine::Transform* AddPoint(glm::vec3 position, glm::quat rotation = {1, 0, 0, 0}) {
        // Named by the number of points so far, so "Point0" is the one at index 0. The default
        // rotation, w first, is the identity.
        engine::GameObject* point =
            engine::GameObject::Create("Point" + std::to_string(respawn->_RespawnPoints.size()));
        point->GetTransform()->SetPositionAndRotation(position, rotation);
        respawn->_RespawnPoints.emplace_back(point->GetTransform());
        return point->GetTransform();
    }
    // A wide slab whose top face is at height `top`.
    static engine::GameObject* Floor(float top, const std::string& name = "Floor") {
        engine::GameObject* floor = engine::GameObject::Create(name);
        // The box is 1 thick and centred on its position, so a top at -2 needs a centre at -2.5.
        // At 20 wide it lies under all the points the grounded tests use.
        floor->GetTransform()->SetPosition({0.0f, top - 0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        return floor;
    }
    glm::vec3 Placed() const { return thing->GetTransform()->GetPosition(); }

    int traceId = 0;
    // Point indices in the order of the respawns, added to for the whole test and not cleared
    // between cases.
    std::vector<int> spawnedAt;
    int spawnEvents = 0;
    engine::GameObject* thing = nullptr;
    PlacingRespawn* respawn = nullptr;
};

TEST_F(RespawnTest, SequentialOrderWalksThePointsAndWraps) {
    for (int i = 0; i < 3; ++i) {
        AddPoint({static_cast<float>(i), 0.0f, 0.0f});
    }
    respawn->_RespawnPointOrder = Respawn::RespawnPointOrder::Sequential;
    // Seven respawns over three points make two full rounds and one more, so the wrap is passed
    // twice.
    for (int i = 0; i < 7; ++i) {
        respawn->RespawnAtNextPoint();
    }
    EXPECT_THAT(spawnedAt, ElementsAre(0, 1, 2, 0, 1, 2, 0));
    EXPECT_EQ(spawnEvents, 7);
}

TEST_F(RespawnTest, RandomOrderDrawsEveryPointAndNeverOnePastTheEnd) {
    for (int i = 0; i < 3; ++i) {
        AddPoint({static_cast<float>(i), 0.0f, 0.0f});
    }
    std::vector<int> seen(3, 0);
    // The order is left at its default, the random one. With 300 draws from three points, an even
    // draw leaves one out with a chance of about (2/3)^300, which is practically nothing.
    for (int i = 0; i < 300; ++i) {
        respawn->RespawnAtNextPoint();
    }
    for (int index : spawnedAt) {
        // These stop the test instead of just recording a failure, because the index is used on
        // `seen` right after.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++seen[static_cast<std::size_t>(index)];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(RespawnTest, WithoutOffsetsTheObjectTakesThePointsExactPose) {
    const glm::quat turned = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    AddPoint({3.0f, 2.0f, -1.0f}, turned);
    respawn->RespawnAtSpecificPoint(0);
    EXPECT_EQ(Placed(), glm::vec3(3.0f, 2.0f, -1.0f));
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
    // match as 1.
    EXPECT_NEAR(std::abs(glm::dot(thing->GetTransform()->GetRotation(), turned)), 1.0f, kTolerance);
}

TEST_F(RespawnTest, ScatterAndTurnStayWithinTheirOffsets) {
    AddPoint({0.0f, 0.0f, 0.0f});
    respawn->_RandomisedHorizontalRadiusOffset = 2.0f;
    respawn->_RandomisedVerticalUpwardsOffset = 1.0f;
    respawn->_RandomisedYRotationOffset = 30.0f;
    bool moved = false;
    for (int i = 0; i < 100; ++i) {
        respawn->RespawnAtSpecificPoint(0);
        const glm::vec3 p = Placed();
        EXPECT_LE(std::abs(p.x), 2.0f + kTolerance);
        EXPECT_LE(std::abs(p.z), 2.0f + kTolerance);
        // No tolerance below zero: the vertical offset only ever lifts. The horizontal one may go
        // either way along x and z.
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 1.0f + kTolerance);
        const glm::vec3 forward = thing->GetTransform()->Forward();
        // A turn about the vertical only, at most 30 degrees either way.
        EXPECT_NEAR(forward.y, 0.0f, kTolerance);
        // A turn by an angle a about the vertical gives the forward vector a z of cos(a),
        // whichever way it goes. At most 30 degrees therefore means at least about 0.866.
        EXPECT_GE(forward.z, std::cos(glm::radians(30.0f)) - kTolerance);
        // An object that stayed on the point would pass all the bounds above, so at least one
        // respawn must really have moved it.
        moved = moved || glm::length(p) > 0.01f;
    }
    EXPECT_TRUE(moved);
}

TEST_F(RespawnTest, AGroundedSpawnDropsOntoTheFloorWithinTheCast) {
    struct Case {
        const char* what;
        float floorTop;
        float expectedY;
    };
    // The cast starts 1 above the point and reaches 5 down, so it ends 4 below the point.
    const Case cases[] = {
        {"floor 2 below: pivot 0.5 above it", -2.0f, -1.5f},
        {"floor just above the point", 0.5f, 1.0f},
        {"floor beyond the cast: the exact point", -4.5f, 0.0f},
    };
    AddPoint({1.0f, 0.0f, 1.0f});
    respawn->_WillSpawnOnGround = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* floor = Floor(c.floorTop);
        respawn->RespawnAtSpecificPoint(0);
        EXPECT_NEAR(Placed().y, c.expectedY, kTolerance);
        EXPECT_NEAR(Placed().x, 1.0f, kTolerance);
        // Destroyed immediately, so that the next case's cast cannot hit this floor.
        engine::Object::DestroyImmediate(floor);
    }
}

TEST_F(RespawnTest, TheGroundedDropSkipsThePointItselfAndWhatItSpawned) {
    engine::Transform* point = AddPoint({0.0f, 0.0f, 0.0f});
    // The sphere's top is at 0.5, below the cast's start at 1, so the point's own collider lies in
    // the way of its own drop.
    point->GetGameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    engine::GameObject* spawnedEarlier = Floor(-1.0f, "Spawned");
    engine::GameObject* floor = Floor(-3.0f);
    respawn->_WillSpawnOnGround = true;
    // Listing the upper slab as spawned makes the cast pass it. The object lands on the floor at
    // -3 and rests 0.5 above it, at -2.5; on the slab it would have been -0.5, as in the second
    // half.
    respawn->SpawnedGameObjectsList.emplace_back(spawnedEarlier);
    respawn->RespawnAtSpecificPoint(0);
    EXPECT_NEAR(Placed().y, -2.5f, kTolerance);

    // Once it is no longer counted as spawned, the earlier object is ground like any other (the
    // floor goes: which of two grounds wins is the engine's hit order).
    engine::Object::DestroyImmediate(floor);
    respawn->SpawnedGameObjectsList.clear();
    respawn->RespawnAtSpecificPoint(0);
    EXPECT_NEAR(Placed().y, -0.5f, kTolerance);
}

TEST_F(RespawnTest, WhenEveryHitIsSkippedTheExactPointIsUsedWithoutScatter) {
    engine::Transform* point = AddPoint({0.0f, 0.0f, 0.0f});
    point->GetGameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    respawn->_WillSpawnOnGround = true;
    // Small against the sphere's radius of 0.5, so a scattered cast still meets the sphere and the
    // skipped hit is what is tested. The exact comparison shows that the scatter is dropped along
    // with the ground.
    respawn->_RandomisedHorizontalRadiusOffset = 0.1f;
    respawn->RespawnAtSpecificPoint(0);
    EXPECT_EQ(Placed(), glm::vec3(0.0f));
}

TEST_F(RespawnTest, ASequentialIndexPastShrunkPointsStartsAgainAtZero) {
    for (int i = 0; i < 3; ++i) {
        AddPoint({static_cast<float>(i), 0.0f, 0.0f});
    }
    respawn->_RespawnPointOrder = Respawn::RespawnPointOrder::Sequential;
    respawn->RespawnAtNextPoint();
    respawn->RespawnAtNextPoint();
    // Makes sure the stored index is one past the end of the two-point list set next; otherwise
    // the restart at zero would not be exercised.
    ASSERT_EQ(respawn->NextSequentialRespawnPointIndex, 2);
    respawn->ChangeRespawnPoints({respawn->_RespawnPoints[0], respawn->_RespawnPoints[1]});
    respawn->RespawnAtNextPoint();
    respawn->RespawnAtNextPoint();
    EXPECT_THAT(spawnedAt, ElementsAre(0, 1, 0, 1));
    // The stale index is brought back before the lookup and so is never refused as a missing
    // point.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(RespawnTest, APointThatIsNotThereSpawnsNothingAndWarns) {
    struct Case {
        const char* what;
        int points;
        int index;
    };
    // The last case does not fit a signed 16-bit index: 65535 - 65536 = -1, so it must be refused
    // just as the plain -1 is.
    const Case cases[] = {
        {"no points at all", 0, 0},
        {"one past the end", 2, 2},
        {"negative", 2, -1},
        {"wraps to negative as a 16-bit index", 2, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        respawn->_RespawnPoints.clear();
        for (int i = 0; i < c.points; ++i) {
            // Away from the origin, where the object starts, so a respawn that wrongly went ahead
            // would show in its position.
            AddPoint({5.0f, 5.0f, 5.0f});
        }
        log.Clear();
        respawn->RespawnAtSpecificPoint(c.index);
        EXPECT_EQ(Placed(), glm::vec3(0.0f));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is not one of the"), 1);
    }
    // With no points, the next point (either order) is refused the same way.
    respawn->_RespawnPoints.clear();
    respawn->RespawnAtNextPoint();
    // Covers the cases of the loop as well, since neither record is cleared between them.
    EXPECT_TRUE(spawnedAt.empty());
    EXPECT_EQ(spawnEvents, 0);
}

TEST_F(RespawnTest, AssignablePointsReplaceTheRespawnersPoints) {
    AddPoint({1.0f, 0.0f, 0.0f});
    engine::GameObject* checkpoint = engine::GameObject::Create("Checkpoint");
    checkpoint->GetTransform()->SetPosition({9.0f, 0.0f, 0.0f});
    auto* assign = engine::GameObject::Create("Swap")->AddComponent<AssignableRespawnPoints>();
    assign->_RespawnToAffect = respawn;
    assign->_NewRespawnPoints = {checkpoint->GetTransform()};
    assign->ApplyNewRespawnPoints();
    // The old point was at x = 1, so arriving at 9 shows that the list was replaced, not added to.
    // With a single point left, the random order has no other choice.
    respawn->RespawnAtNextPoint();
    EXPECT_EQ(Placed(), glm::vec3(9.0f, 0.0f, 0.0f));
}

TEST_F(RespawnTest, TheSceneViewShowsEachRespawnersPointsInItsColour) {
    AddPoint({1.0f, 2.0f, 3.0f});
    auto* player = engine::GameObject::Create("PlayerRespawner")
                       ->AddComponent<Torvane::Scripts::Player::PlayerRespawn>();
    // All three share the same point, so their draws differ only in colour. The third has no
    // respawner assigned and draws its points all the same.
    player->_RespawnPoints = respawn->_RespawnPoints;
    auto* assign = engine::GameObject::Create("Swap")->AddComponent<AssignableRespawnPoints>();
    assign->_NewRespawnPoints = respawn->_RespawnPoints;

    // Has to exist before the draw calls, because it records what they draw.
    engine::GizmoCapture capture;
    respawn->OnDrawGizmos();
    player->OnDrawGizmos();
    assign->OnDrawGizmos();
    // Stops here if a draw is missing, since the loop below indexes three of them.
    ASSERT_EQ(capture.Draws().size(), 3u);
    const glm::vec4 expected[] = {{0, 1, 0, 0.75f}, {0, 0, 1, 0.75f}, {0, 0, 1, 0.75f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(capture.Draws()[i].colour, expected[i]);
        EXPECT_EQ(capture.Draws()[i].center, glm::vec3(1.0f, 2.0f, 3.0f));
        EXPECT_FLOAT_EQ(capture.Draws()[i].radius, 0.5f);
    }
}

}  // namespace
}  // namespace kittest
