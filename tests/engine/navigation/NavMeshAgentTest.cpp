// Agents on a baked mesh: paths around obstacles, unreachable and off-mesh points, warping, links,
// speed and velocity, and what enabling, disabling and destroying do to an agent under way.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace navtest {
namespace {

// Distance on the ground plane, with height left out because baked heights are only approximate.
// For (0, 5, 3) and (4, 0, 0) it gives 5, however far apart the two are in y.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// --- Paths

TEST_F(NavigationTest, WalksAroundAWallAndStopsWithinItsStoppingDistance) {
    // The wall covers x from -4 to 4 and z from -0.5 to 0.5, so it blocks the straight 10 m line
    // from start to goal but leaves room at both ends of the 20 m floor.
    AddFloor(-10, 10, -10, 10);
    const Box wall{{0, 1.5f, 0}, {8, 3, 1}};
    AddBox("wall", wall);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, -5});
    agent->stoppingDistance = 0.5f;
    const glm::vec3 goal{0, 0, 5};

    // Accepting a destination doesn't compute the path: the request stays pending until frames
    // run, so HasPath and the remaining distance are read only after the wait below.
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->PathPending());
    Step();
    ASSERT_TRUE(RunUntil([&] { return !agent->PathPending(); }, 1.0));
    EXPECT_TRUE(agent->HasPath());
    // The way round the wall is longer than the straight line through it.
    EXPECT_GT(agent->GetRemainingDistance(), 10.5f);

    // Both are gathered in the callback that RunUntil runs as the frames go by. Arrival alone
    // would not show which way the agent went, so the trace has to prove it kept out of the wall
    // and passed beyond its end at x = 4.
    float widest = 0.0f;
    bool entered = false;
    const bool arrived = RunUntil([&] { return agent->HasArrived(); }, 15.0,
                                  [&] {
                                      const glm::vec3 p = PositionOf(agent);
                                      entered = entered || wall.ContainsXZ(p);
                                      widest = std::max(widest, std::abs(p.x));
                                  });
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(entered);
    EXPECT_GT(widest, 4.0f);
    // The agent may halt anywhere within stoppingDistance of the goal; the extra 0.05 is
    // tolerance.
    EXPECT_LE(Flat(PositionOf(agent), goal), 0.5f + 0.05f);
    // Arriving drops the path and zeroes the velocity, so HasPath can't be used to tell that an
    // agent reached its goal.
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(agent->GetVelocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(agent->GetVelocity().z, 0.0f, 1e-6f);
    // Standing still once arrived.
    const glm::vec3 stopped = PositionOf(agent);
    Step(30);
    EXPECT_LT(glm::distance(PositionOf(agent), stopped), 1e-4f);
}

TEST_F(NavigationTest, AnUnreachablePointLeadsToTheNearestReachableOne) {
    AddFloor(-5, 5, -5, 5, "mainland");
    AddFloor(-5, 5, 8, 12, "island");  // a 3 m gap that nothing joins
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, 0});

    // The island point lies on the mesh, so the request is accepted although no route leads there.
    // The return value says that the point was found, not that it can be reached.
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    ASSERT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 10.0));
    // It waits at the mainland's shore, which the eroded mesh keeps half a metre from the edge.
    EXPECT_NEAR(PositionOf(agent).z, 4.5f, 0.3f);
    // The destination itself has been moved to the reachable point, so it no longer reads z = 10.
    // HasArrived therefore also holds for an agent that never got to the point it was asked for.
    EXPECT_LT(agent->GetDestination().z, 5.0f);
    EXPECT_GT(agent->GetRemainingDistance(), 0.0f);
}

TEST_F(NavigationTest, PointsOffTheMeshAreRefusedAndChangeNothing) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, 0});
    // This request is the state that every refused call below must leave untouched.
    ASSERT_TRUE(agent->SetDestination({2, 0, 0}));

    const struct {
        const char* what;
        glm::vec3 point;
    } cases[] = {
        {"far beside the floor", {30, 0, 0}},
        {"high above it", {0, 6, 0}},
        {"deep below it", {0, -6, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(agent->SetDestination(c.point));
        EXPECT_FALSE(agent->Warp(c.point));
        EXPECT_NEAR(agent->GetDestination().x, 2.0f, 0.2f);
        // Either answer will do, because no frame runs in this test and the first request may
        // still be waiting. For the same reason the position can be compared exactly.
        EXPECT_TRUE(agent->PathPending() || agent->HasPath());
        EXPECT_EQ(PositionOf(agent), glm::vec3(0, 0, 0));
    }
    // A point a little off the mesh (under a metre sideways, above it) snaps onto it.
    EXPECT_TRUE(agent->SetDestination({4.9f, 1.0f, 0}));
    // The requested point is 1 m up and about 0.4 m outside the walkable area, whose border lies
    // near x = 4.5, half a metre in from the floor's edge. The stored destination is the snapped
    // point, not the one passed in.
    EXPECT_NEAR(agent->GetDestination().y, 0.0f, 0.1f);
    EXPECT_LT(agent->GetDestination().x, 4.6f);
}

TEST_F(NavigationTest, WarpPlacesAgentAndObjectOnTheMeshAndClearsThePath) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({-4, 0, -4}));
    // Ten frames get the agent moving, so the warp has a real path and velocity to clear.
    Step(10);

    // The height of 0.8 is dropped to the mesh while x and z are kept, since the point lies above
    // walkable ground. The object moves within the call, with no frame needed.
    ASSERT_TRUE(agent->Warp({3, 0.8f, 3}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    const glm::vec3 at = PositionOf(agent);
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_NEAR(at.z, 3.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 0.1f);
    Step(30);
    EXPECT_LT(glm::distance(PositionOf(agent), at), 1e-4f);  // it does not walk on
    // The point nearest a spot past the edge is on the eroded border.
    ASSERT_TRUE(agent->Warp({5.3f, 0, 0}));
    EXPECT_NEAR(PositionOf(agent).x, 4.5f, 0.2f);
}

TEST_F(NavigationTest, TheCrowdStepsAfterOnUpdateSoScriptsSeeTheMotionNextFrame) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, 0});
    std::vector<glm::vec3> seen;
    auto* script = agent->GetGameObject()->AddComponent<enginetest::Hooked>();
    // The callback records where the object stands at the start of each update, before that
    // frame's crowd step. Only the first call sets a destination, so any motion seen in the second
    // must come from the first frame's crowd step.
    script->onUpdate = [&](enginetest::Hooked&) {
        seen.push_back(PositionOf(agent));
        if (seen.size() == 1) {
            // ASSERT_TRUE returns from the lambda, not from the test, which is why the count of
            // samples is checked again after the frames.
            ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
        }
    };
    Step(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], glm::vec3(0, 0, 0));
    EXPECT_GT(seen[1].z, 0.0f);  // moved by the first frame's crowd step
    EXPECT_GT(seen[2].z, seen[1].z);
}

TEST_F(NavigationTest, AScriptHoldingTheObjectBackKeepsTheAgentFromAdvancing) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, -3});
    glm::vec3 last = PositionOf(agent);
    auto* holder = agent->GetGameObject()->AddComponent<enginetest::Hooked>();
    holder->onUpdate = [&](enginetest::Hooked&) {
        // Puts the object back where it was held, then reads that position again. The crowd moves
        // it after the update, so each frame's advance is undone at the start of the next one.
        agent->GetTransform()->SetPosition(last);
        last = PositionOf(agent);
    };
    ASSERT_TRUE(agent->SetDestination({0, 0, 3}));
    // Two seconds at 60 frames each, long enough for a free agent to cover most of the 6 m. If the
    // crowd kept its own position and ignored the object's, the agent would have slipped away by
    // now.
    Step(120);
    // Never further than one frame's motion from where it was held.
    EXPECT_LT(Flat(PositionOf(agent), {0, 0, -3}), 3.5f / 60.0f + 1e-3f);
    // With the hold gone the agent must still finish its walk, so being held back may not cost it
    // its destination.
    holder->SetEnabled(false);
    EXPECT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 5.0));
}

TEST_F(NavigationTest, TurnsTowardItsVelocityAtItsAngularSpeed) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, 4});
    agent->angularSpeed = 120.0f;
    ASSERT_TRUE(agent->SetDestination({0, 0, -4}));  // straight behind it
    // Yaw in degrees from the forward vector: 0 facing +z, 90 facing +x and 180 or -180 facing -z.
    const auto yaw = [&] {
        const glm::vec3 f = agent->GetTransform()->Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    // Half a turn at 120 degrees a second takes about 90 frames, so after 60 the agent is still
    // turning, and the loop below catches both the rest of the turn and its end.
    Step(60);
    float previous = yaw();
    float largestTurn = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        const float now = yaw();
        // The remainder wraps the difference to at most half a turn. Going from 179 to -179 is a
        // raw change of -358 but counts as 2, which is just the limit of 120 / 60 degrees a frame.
        largestTurn = std::max(largestTurn, std::abs(std::remainder(now - previous, 360.0f)));
        previous = now;
    }
    EXPECT_LE(largestTurn, 120.0f / 60.0f + 1e-3f);
    EXPECT_NEAR(std::abs(yaw()), 180.0f, 1.0f);  // facing -z by now
    // Only the heading may change; the agent stays upright.
    EXPECT_NEAR(agent->GetTransform()->Up().y, 1.0f, 1e-5f);
}

// --- Links

class LinkTest : public NavigationTest {
protected:
    // Two floors with a 2 m gap along z, joined by a link from z = 3.5 to z = 6.5.
    void SetUp() override {
        // The base fixture has to be set up first, and the link must exist with its points in
        // place before Bake, because a link enters the mesh only when the mesh is built.
        NavigationTest::SetUp();
        AddFloor(-4, 4, -4, 4, "near");
        AddFloor(-4, 4, 6, 14, "far");
        link = GameObject::Create("link")->AddComponent<NavMeshLink>();
        // The end points are relative to this object, so z = 5 with offsets of -1.5 and 1.5 gives
        // 3.5 and 6.5. Those are the borders of the two floors once half a metre has been taken
        // off their edges at 4 and 6.
        link->GetTransform()->SetPosition({0, 0, 5});
        link->startPoint = {0, 0, -1.5f};
        link->endPoint = {0, 0, 1.5f};
        Bake();
    }
    // Not owned here: it belongs to its game object. Tests that change its settings must build the
    // surface again for the change to count.
    NavMeshLink* link = nullptr;
};

TEST_F(LinkTest, CrossesTheGapAlongTheLinkAtItsCurrentSpeed) {
    NavMeshAgent* agent = AddAgent({0, 0, -2});
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));

    bool sawLink = false, overGap = false;
    int linkFrames = 0;
    glm::vec3 before = PositionOf(agent);
    // The kit's characters run faster over links: switch when the flag changes, as they do.
    const bool arrived =
        RunUntil([&] { return agent->HasArrived(); }, 15.0,
                 [&] {
                     const glm::vec3 now = PositionOf(agent);
                     if (agent->IsOnOffMeshLink()) {
                         // The first frame on the link is left out because the speed is switched
                         // only then, and frames without motion are left out because they have no
                         // step to measure.
                         if (sawLink && now != before) {
                             // Moving along the link: exactly the speed set, one frame's worth.
                             EXPECT_NEAR(glm::distance(now, before), 5.0f / 60.0f, 1e-3f);
                             ++linkFrames;
                         }
                         if (!sawLink) {
                             // Done once, on the first frame seen on the link. Zeroing the
                             // velocity here must not stop the crossing, which the distance check
                             // then expects to run at the new speed.
                             agent->SetVelocity(glm::vec3(0.0f));
                             agent->SetSpeed(5.0f);
                         }
                         sawLink = true;
                         // Strictly inside the gap between z = 4 and z = 6, so a true value means
                         // the agent was seen over empty space and did not jump across in one
                         // frame.
                         overGap = overGap || (now.z > 4.2f && now.z < 5.8f);
                         EXPECT_TRUE(agent->HasPath());
                     } else if (sawLink && agent->GetSpeed() == 5.0f) {
                         // Runs once after landing: setting 3.5 makes the speed test in the
                         // condition false from then on. The exact comparison with 5 works because
                         // that very value was set earlier.
                         agent->SetVelocity(glm::vec3(0.0f));
                         agent->SetSpeed(3.5f);
                     }
                     before = now;
                 });
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(sawLink);
    EXPECT_TRUE(overGap);
    EXPECT_GT(linkFrames, 20);  // the 3 m link at 5 m/s takes some 36 frames
    EXPECT_NEAR(PositionOf(agent).z, 10.0f, 0.1f);
    EXPECT_FALSE(agent->IsOnOffMeshLink());
}

TEST_F(LinkTest, AnAgentSpedUpOnTheLinkIsNeverPulledBackAfterLanding) {
    NavMeshAgent* agent = AddAgent({0, 0, -2});
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    // Starts below any z on the floors, so the first frame replaces it.
    float furthest = -100.0f;
    bool landed = false, pulledBack = false;
    ASSERT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 15.0,
                         [&] {
                             const float z = PositionOf(agent).z;
                             if (agent->IsOnOffMeshLink()) {
                                 // At 20 m/s the agent covers a third of a metre a frame and the 3
                                 // m link in about 9 frames. Any crossing timed by another speed
                                 // would still be under way when it lands, and would drag it back.
                                 agent->SetSpeed(
                                     20.0f);  // far faster than the crowd's own crossing
                             } else if (agent->GetSpeed() > 3.5f) {
                                 // The first frame off the link still has the raised speed, which
                                 // is how landing is recognised. Frames before the link have the
                                 // normal speed and so don't count.
                                 agent->SetSpeed(3.5f);
                                 landed = true;
                             }
                             printf("z %f link %d landed %d speed %f\n", z,
                                    agent->IsOnOffMeshLink(), landed, agent->GetSpeed());
                             // Only steps back after landing count, with 5 cm allowed for small
                             // corrections.
                             pulledBack = pulledBack || (landed && z < furthest - 0.05f);
                             furthest = std::max(furthest, z);
                         }));
    EXPECT_TRUE(landed);
    EXPECT_FALSE(pulledBack);
    EXPECT_NEAR(PositionOf(agent).z, 10.0f, 0.1f);
}

TEST_F(LinkTest, LeavingTheLinkHalfWayLeavesNoTraceOfTheCrossing) {
    // Warped off the link, or disabled on it and enabled elsewhere, the agent stays where it was
    // put; so does another agent that joins the crowd in its place.
    const struct {
        const char* what;
        // Takes the agent that is on the link, gets it off in its own way, and returns the one
        // standing at (2, 0, -2) afterwards. That may be a different agent.
        std::function<NavMeshAgent*(NavMeshAgent*)> leave;  // returns the agent to watch
    } cases[] = {
        {"warped",
         [](NavMeshAgent* a) {
             EXPECT_TRUE(a->Warp({2, 0, -2}));
             return a;
         }},
        {"disabled and moved",
         [](NavMeshAgent* a) {
             // The order matters: the move happens while the agent is out of the crowd, so
             // enabling must pick up the new position and not resume the crossing.
             a->SetEnabled(false);
             a->GetTransform()->SetPosition({2, 0, -2});
             a->SetEnabled(true);
             return a;
         }},
        {"destroyed and replaced",
         [this](NavMeshAgent* a) {
             // The old agent is gone when this call returns, so the newcomer joins with the
             // crossing just cut short. The lambda captures this because AddAgent belongs to the
             // fixture.
             engine::Object::DestroyImmediate(a->GetGameObject());
             return AddAgent({2, 0, -2}, "newcomer");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* agent = AddAgent({0, 0, 1});
        ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
        ASSERT_TRUE(RunUntil([&] { return agent->IsOnOffMeshLink(); }, 5.0));
        // Three frames at 3.5 m/s cover less than 0.2 m of the 3 m link, so the agent leaves with
        // most of the crossing still ahead.
        Step(3);
        // From here on only the returned pointer may be used, as the first agent may have been
        // destroyed.
        NavMeshAgent* watched = c.leave(agent);
        EXPECT_FALSE(watched->IsOnOffMeshLink());
        // At 3.5 m/s the whole crossing takes about 51 frames, so 60 are enough for a leftover one
        // to move the agent.
        Step(60);
        EXPECT_LT(Flat(PositionOf(watched), {2, 0, -2}), 1e-3f);
        // And it walks normally from there.
        ASSERT_TRUE(watched->SetDestination({-2, 0, -2}));
        EXPECT_TRUE(RunUntil([&] { return watched->HasArrived(); }, 3.0));
        // The floors and the link are shared by the cases; only the agent is removed, so the next
        // one starts alone.
        engine::Object::DestroyImmediate(watched->GetGameObject());
    }
}

TEST_F(LinkTest, AOneWayLinkIsNotTakenBackwards) {
    link->bidirectional = false;
    // The direction is part of the baked mesh, so changing the flag has no effect on paths until
    // this build.
    surface->Build();
    NavMeshAgent* agent = AddAgent({0, 0, 9});
    // Accepted although the near floor can't be reached from here; the agent then heads for the
    // closest point on its own side and arrives there.
    ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    bool sawLink = false;
    ASSERT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 15.0,
                         [&] { sawLink = sawLink || agent->IsOnOffMeshLink(); }));
    EXPECT_FALSE(sawLink);
    EXPECT_GT(PositionOf(agent).z, 6.0f);  // stuck on the far side's shore
}

// --- Speed and velocity

TEST_F(NavigationTest, SpeedCapsTheVelocityAndSettingVelocityTakesEffectAtOnce) {
    AddFloor(-20, 20, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({-18, 0, 0});
    ASSERT_TRUE(agent->SetDestination({18, 0, 0}));
    // One second is enough to reach full speed, and the 36 m route keeps the agent from slowing
    // for its goal during either measurement.
    Step(60);
    EXPECT_NEAR(glm::length(agent->GetVelocity()), 3.5f, 0.05f);

    agent->SetSpeed(1.0f);
    Step(30);
    EXPECT_NEAR(glm::length(agent->GetVelocity()), 1.0f, 0.05f);

    agent->SetVelocity(glm::vec3(0.0f));
    // Reads back at once, with no frame in between.
    EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f));
    const glm::vec3 at = PositionOf(agent);
    // From rest, one frame of 1/60 s gains at most acceleration / 60 in speed, and so acceleration
    // / 3600 in distance.
    Step();
    // Stopped, it sets off again within its acceleration.
    EXPECT_LE(glm::distance(PositionOf(agent), at), agent->acceleration / 3600.0f + 1e-4f);
    EXPECT_TRUE(agent->HasPath());

    EXPECT_THROW(agent->SetSpeed(-1.0f), engine::ArgumentError);
    // NaN needs a case of its own because every ordering comparison with it is false, so a plain
    // test for negative values would let it through.
    EXPECT_THROW(agent->SetSpeed(std::nanf("")), engine::ArgumentError);
    EXPECT_THROW(agent->SetVelocity({std::nanf(""), 0, 0}), engine::ArgumentError);
    // A refused value must leave the earlier speed in place.
    EXPECT_EQ(agent->GetSpeed(), 1.0f);
}

TEST_F(NavigationTest, FrozenTimeFreezesAgents) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, -3});
    ASSERT_TRUE(agent->SetDestination({0, 0, 3}));
    Step(10);
    // The scale is global, not tied to the agent, so it has to go back to 1 before the wait below
    // can see any motion.
    engine::Time::SetTimeScale(0.0f);
    const glm::vec3 at = PositionOf(agent);
    Step(60);
    EXPECT_EQ(PositionOf(agent), at);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 5.0));
}

// --- Enabling, disabling, destroying

TEST_F(NavigationTest, DisablingLeavesTheCrowdAndEnablingRejoinsWhereTheObjectStands) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, -4});
    ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
    Step(20);

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    // Refused although the point is on the mesh, because a disabled agent is not part of the
    // crowd.
    EXPECT_FALSE(agent->SetDestination({0, 0, 4}));
    const glm::vec3 at = PositionOf(agent);
    Step(30);
    EXPECT_EQ(PositionOf(agent), at);

    agent->GetTransform()->SetPosition({3, 0, 0});
    // Enabling joins the crowd within the call, at the place the object has now. The 30 idle
    // frames that follow would carry the agent toward z = 4 if the old path had survived.
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());  // the old path was dropped
    Step(30);
    EXPECT_LT(Flat(PositionOf(agent), {3, 0, 0}), 1e-3f);
    ASSERT_TRUE(agent->SetDestination({-3, 0, 0}));
    EXPECT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 5.0));

    // Deactivating the object does the same as disabling the component.
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    agent->GetGameObject()->SetActive(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    agent->GetGameObject()->SetActive(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavigationTest, AgentsDestroyedMidPathLeaveTheCrowdWhileOthersWalkOn) {
    AddFloor(-6, 6, -6, 6);
    Bake();
    NavMeshAgent* doomedNow = AddAgent({-4, 0, -4}, "now");
    NavMeshAgent* doomedInUpdate = AddAgent({0, 0, -4}, "in update");
    NavMeshAgent* doomedInDisable = AddAgent({4, 0, -4}, "in disable");
    NavMeshAgent* survivor = AddAgent({-4, 0, 4}, "survivor");
    for (NavMeshAgent* a : {doomedNow, doomedInUpdate, doomedInDisable}) {
        ASSERT_TRUE(a->SetDestination(PositionOf(a) + glm::vec3(0, 0, 8)));
    }
    ASSERT_TRUE(survivor->SetDestination({4, 0, 4}));
    Step(20);

    // These references turn false once their object is destroyed, so they can be tested where the
    // raw pointers can no longer be used.
    engine::Ref<NavMeshAgent> refNow(doomedNow), refUpdate(doomedInUpdate),
        refDisable(doomedInDisable);
    engine::Object::DestroyImmediate(doomedNow->GetGameObject());
    // One destroyed from another script's update; one whose own disable callback destroys it.
    auto* killer = GameObject::Create("killer")->AddComponent<enginetest::Hooked>();
    killer->onUpdate = [&](enginetest::Hooked& self) {
        // Destroys just the agent component, while its game object stays. The callback then clears
        // itself so that it acts only once.
        engine::Object::Destroy(refUpdate.Get());
        self.onUpdate = nullptr;
    };
    auto* selfDestroy = doomedInDisable->GetGameObject()->AddComponent<enginetest::Hooked>();
    selfDestroy->onDisable = [&](enginetest::Hooked& self) {
        // Asks for the object's destruction while it is still being deactivated, so the agent is
        // disabled and destroyed in close succession.
        engine::Object::Destroy(self.GetGameObject());
    };
    doomedInDisable->GetGameObject()->SetActive(false);
    // Destroy may take effect later than the call, unlike DestroyImmediate, so frames are run
    // before the references are checked.
    Step(2);
    EXPECT_FALSE(refNow);
    EXPECT_FALSE(refUpdate);
    EXPECT_FALSE(refDisable);
    EXPECT_TRUE(RunUntil([&] { return survivor->HasArrived(); }, 10.0));
}

TEST_F(NavigationTest, AnAgentOffTheMeshJoinsOnceItsObjectIsMovedOntoIt) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* agent = AddAgent({20, 0, 0});
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    Step(5);
    EXPECT_EQ(PositionOf(agent), glm::vec3(20, 0, 0));  // left where it is

    agent->GetTransform()->SetPosition({2, 0, 2});
    // Moving the object is not enough for the test to expect a join; it allows a frame for the
    // agent to notice its new place.
    Step();
    EXPECT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({-2, 0, -2}));
    EXPECT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 5.0));
}

TEST_F(NavigationTest, AgentsBeyondTheCrowdsFirstRoomAllJoinAndKeepTheirPaths) {
    AddFloor(-20, 20, -20, 20);
    Bake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        // Twenty columns 1.8 m apart, from x = -18 to x = 16.2. With radii of 0.5 that leaves 0.8
        // m between neighbours walking side by side.
        const float x = -18.0f + 1.8f * static_cast<float>(i % 20);
        // Two files, the front one heading further, so nobody walks through another.
        const bool front = i >= 20;
        agents.push_back(AddAgent({x, 0, front ? -12.0f : -15.0f}));
        // Each agent gets its destination before the next is added, so the earlier ones already
        // have requests when the crowd has to take in more. Those requests must survive it.
        ASSERT_TRUE(agents.back()->SetDestination({x, 0, front ? 15.0f : 12.0f}));
    }
    for (NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->IsOnNavMesh());
        EXPECT_TRUE(agent->PathPending() || agent->HasPath());
    }
    EXPECT_TRUE(RunUntil(
        [&] {
            return std::all_of(agents.begin(), agents.end(),
                               [](const NavMeshAgent* a) { return a->HasArrived(); });
        },
        20.0));
}

TEST_F(NavigationTest, ACopyOfAWalkingAgentHasItsSettingsButNotItsPath) {
    AddFloor(-5, 5, -5, 5);
    Bake();
    NavMeshAgent* original = AddAgent({-3, 0, 0});
    original->SetSpeed(2.0f);
    original->stoppingDistance = 0.25f;
    ASSERT_TRUE(original->SetDestination({3, 0, 0}));
    Step(10);

    // The copy is made while the original walks. It is placed at (0, 0, 3) with no rotation, since
    // glm's quaternion constructor takes w first.
    GameObject* copy =
        engine::Instantiate(*original->GetGameObject(), glm::vec3(0, 0, 3), glm::quat(1, 0, 0, 0));
    auto* agent = copy->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetSpeed(), 2.0f);
    EXPECT_EQ(agent->stoppingDistance, 0.25f);
    // Checked before any frame runs, so the copy joins the crowd as part of being created.
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    Step(10);
    EXPECT_LT(Flat(PositionOf(agent), {0, 0, 3}), 1e-3f);  // it stays put
    EXPECT_TRUE(original->HasPath());
    ASSERT_TRUE(agent->SetDestination({0, 0, -3}));
    EXPECT_TRUE(RunUntil([&] { return agent->HasArrived() && original->HasArrived(); }, 8.0));
}

TEST_F(NavigationTest, TwoAgentsPassingHeadOnKeepClearOfEachOther) {
    AddFloor(-8, 8, -3, 3);
    Bake();
    NavMeshAgent* a = AddAgent({-6, 0, 0}, "a");
    // The offset of 0.1 in z keeps the two from meeting in perfect symmetry.
    NavMeshAgent* b = AddAgent({6, 0, 0.1f}, "b");
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
    float closest = 100.0f;
    ASSERT_TRUE(RunUntil([&] { return a->HasArrived() && b->HasArrived(); }, 15.0,
                         [&] { closest = std::min(closest, Flat(PositionOf(a), PositionOf(b))); }));
    // Radii 0.5 each: a little give, never through each other.
    EXPECT_GT(closest, 0.85f);
    EXPECT_LT(Flat(PositionOf(a), {6, 0, 0}), 0.2f);
    EXPECT_LT(Flat(PositionOf(b), {-6, 0, 0}), 0.2f);
}

TEST_F(NavigationTest, AgentsSentToOnePointEndUpSideBySide) {
    AddFloor(-8, 8, -8, 8);
    Bake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        agents.push_back(AddAgent({-6.0f + 4.0f * static_cast<float>(i), 0, -6}));
        ASSERT_TRUE(agents.back()->SetDestination({0, 0, 5}));
    }
    // Waits a fixed 8 seconds, not for arrival, since four agents can't all stand on one point.
    // The longest route is about 12.5 m, or some 4 seconds at 3.5 m/s, which leaves time for them
    // to settle.
    Step(8 * 60);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        // Starting at i + 1 compares each pair once and no agent with itself.
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            EXPECT_GT(Flat(PositionOf(agents[i]), PositionOf(agents[j])), 0.85f) << i << "," << j;
        }
    }
}

}  // namespace
}  // namespace navtest
