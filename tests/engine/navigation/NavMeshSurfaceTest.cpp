// Baking: what geometry counts, what happens without any, and replacing or removing the mesh
// while agents use it.

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace navtest {
namespace {

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Empties the loaded scenes between cases. Pointers taken earlier, the fixture's surface among
// them, must not be used afterwards.
void DestroyEverything() {
    for (const auto& scene : engine::Runtime::Current().GetSceneManager().GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            engine::Object::DestroyImmediate(root);
        }
    }
}

TEST_F(NavigationTest, BakingFindsNothingWalkableWithoutSolidGroundOnItsLayers) {
    const auto none = [](GameObject&) {};
    const struct {
        const char* what;
        // A size of zero means that no floor is made. The 0.6 m floor exists but vanishes from the
        // mesh, as losing half a metre at each edge would need more than 1 m of width.
        Box floor;
        std::function<void(GameObject&)> spoil;  // what makes the floor no ground
    } cases[] = {
        {"an empty scene", {}, none},
        {"a trigger floor", FloorBox(-5, 5, -5, 5),
         [](GameObject& f) { f.GetComponent<BoxCollider>()->SetTrigger(true); }},
        {"a disabled floor", FloorBox(-5, 5, -5, 5),
         [](GameObject& f) { f.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"an inactive floor", FloorBox(-5, 5, -5, 5), [](GameObject& f) { f.SetActive(false); }},
        {"a floor on a layer the mask leaves out", FloorBox(-5, 5, -5, 5),
         [](GameObject& f) { f.SetLayer(9); }},
        {"a floor moved by a rigid body", FloorBox(-5, 5, -5, 5),
         [](GameObject& f) { f.AddComponent<engine::Rigidbody>(); }},
        {"a floor too small to stand on", FloorBox(0, 0.6f, 0, 0.6f), none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.floor.size != glm::vec3(0.0f)) {
            c.spoil(*AddBox("floor", c.floor));
        }
        auto* s = GameObject::Create("navmesh")->AddComponent<NavMeshSurface>();
        // Keeps the frames run below from starting a bake of their own, so the explicit call is
        // the only one.
        s->buildOnStart = false;
        // Every layer but 9, the one that the layer case moves its floor to.
        s->layerMask = ~(1u << 9);
        // Without this, the warning from an earlier case would satisfy the check for this one.
        log.Clear();
        EXPECT_FALSE(s->Build());
        EXPECT_FALSE(s->HasMesh());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no walkable geometry"));
        NavMeshAgent* agent = AddAgent({0, 0, 0});
        // The target is close to the agent and on the floor in the cases that have one, so the
        // refusal comes from the missing mesh and not from distance.
        EXPECT_FALSE(agent->SetDestination({0.3f, 0, 0.3f}));
        EXPECT_FALSE(agent->Warp({0.3f, 0, 0.3f}));
        EXPECT_FALSE(agent->IsOnNavMesh());
        Step(5);
        EXPECT_EQ(PositionOf(agent), glm::vec3(0.0f));
        DestroyEverything();
    }
}

TEST_F(NavigationTest, BadBakeSettingsAreRefused) {
    AddFloor(-5, 5, -5, 5);
    auto* s = GameObject::Create("navmesh")->AddComponent<NavMeshSurface>();
    s->buildOnStart = false;
    const struct {
        const char* what;
        // A pointer to member lets one loop set a different field in each case. The name beside it
        // serves as the trace text and as the word the error message must contain.
        float NavMeshSurface::*field;
        float value;
    } cases[] = {
        {"agentRadius", &NavMeshSurface::agentRadius, 0.0f},
        {"agentHeight", &NavMeshSurface::agentHeight, -1.0f},
        {"agentMaxClimb", &NavMeshSurface::agentMaxClimb, std::nanf("")},
        {"voxelSize", &NavMeshSurface::voxelSize, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept and put back so that only one setting is bad at a time, and so that the build after
        // the loop succeeds. That last build also shows that failed ones leave the surface usable.
        const float kept = s->*c.field;
        s->*c.field = c.value;
        // Caught by hand because the message is checked too: it must name the setting at fault.
        try {
            s->Build();
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the setting is still restored.
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.what));
        }
        s->*c.field = kept;
    }
    EXPECT_TRUE(s->Build());
}

TEST_F(NavigationTest, EveryShapeTallerThanAStepIsWalkedAround) {
    const struct {
        const char* what;
        std::function<void(GameObject&)> shape;
        float footprint;  // radius around the origin the agent must keep out of
    } cases[] = {
        {"a box",
         [](GameObject& go) {
             go.AddComponent<BoxCollider>()->SetSize({2, 2, 2});
         },
         1.0f},
        {"a turned box",
         [](GameObject& go) {
             go.AddComponent<BoxCollider>()->SetSize({2, 2, 2});
             // The corners now reach about 1.41 m from the centre, but the faces are still 1 m
             // away, so the footprint stays the same.
             go.GetTransform()->SetEulerAngles({0, 45, 0});
         },
         1.0f},
        {"a sphere",
         [](GameObject& go) { go.AddComponent<engine::SphereCollider>()->SetRadius(1.0f); }, 1.0f},
        {"an upright capsule",
         [](GameObject& go) {
             auto* capsule = go.AddComponent<engine::CapsuleCollider>();
             capsule->SetRadius(1.0f);
             capsule->SetHeight(4.0f);
         },
         1.0f},
        {"a scaled box",
         [](GameObject& go) {
             // The size is left alone and only the transform is scaled, so the bake has to take
             // the object's scale into account.
             go.AddComponent<BoxCollider>();
             go.GetTransform()->SetLocalScale({2, 2, 2});
         },
         1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddFloor(-6, 6, -6, 6);
        GameObject* obstacle = GameObject::Create("obstacle");
        // One metre up, so that a shape 2 m tall stands on the floor and reaches y = 2.
        obstacle->GetTransform()->SetPosition({0, 1, 0});
        c.shape(*obstacle);
        Bake();
        // The straight line from here to the goal runs through the origin, so the agent can keep
        // its distance only by going round.
        NavMeshAgent* agent = AddAgent({0.1f, 0, -4});
        ASSERT_TRUE(agent->SetDestination({-0.1f, 0, 4}));
        float nearest = 100.0f;
        EXPECT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 10.0,
                             [&] {
                                 nearest = std::min(nearest, Flat(PositionOf(agent), {0, 0, 0}));
                             }));
        EXPECT_GT(nearest, c.footprint);
        DestroyEverything();
    }
}

TEST_F(NavigationTest, AStepLowerThanTheClimbIsWalkedOver) {
    AddFloor(-5, 5, -5, 5);
    // The step is as wide as the floor and its top is at 0.2, so there is no way round it.
    AddBox("step", {{0, 0.1f, 0}, {10, 0.2f, 2}});
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, -4});
    ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
    float widest = 0.0f, highest = 0.0f;
    ASSERT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 10.0,
                         [&] {
                             widest = std::max(widest, std::abs(PositionOf(agent).x));
                             highest = std::max(highest, PositionOf(agent).y);
                         }));
    // Arrival is not proof of a crossing, since an agent also arrives at the nearest point when
    // its goal can't be reached. The straight line and the height of the step show that it walked
    // over.
    EXPECT_LT(widest, 0.3f);
    EXPECT_NEAR(highest, 0.2f, 0.15f);  // heights are baked to a few centimetres
}

TEST_F(NavigationTest, ASurfaceBuildsOnStartAndAgentsJoinTheMeshWhenItArrives) {
    AddFloor(-5, 5, -5, 5);
    NavMeshAgent* early = AddAgent({-2, 0, 0});
    EXPECT_FALSE(early->IsOnNavMesh());
    EXPECT_FALSE(early->SetDestination({2, 0, 0}));
    // Its buildOnStart is left as it is, unlike in the other tests, and the mesh is expected only
    // after the first frame.
    auto* s = GameObject::Create("navmesh")->AddComponent<NavMeshSurface>();
    EXPECT_FALSE(s->HasMesh());
    Step();
    EXPECT_TRUE(s->HasMesh());
    EXPECT_GT(s->GetPolygonCount(), 0);
    // The waiting agent has joined by the end of the very frame that built the mesh, but its
    // refused request was not remembered, so it has to be made again.
    EXPECT_TRUE(early->IsOnNavMesh());
    ASSERT_TRUE(early->SetDestination({2, 0, 0}));
    EXPECT_TRUE(RunUntil([&] { return early->HasArrived(); }, 5.0));
}

TEST_F(NavigationTest, ARebuildReplacesTheMeshAndAgentsKeepTheirDestinations) {
    AddFloor(-6, 6, -6, 6);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // Half a second at 3.5 m/s is at most 1.75 m, so the agent is still well short of where the
    // wall will stand.
    Step(30);
    // A wall appears across the way; the next bake knows it.
    const Box wall{{0, 1.5f, 0}, {8, 3, 1}};
    AddBox("wall", wall);
    ASSERT_TRUE(surface->Build());
    // The destination outlives the old mesh, but the route must be found again, so it may be
    // pending at this moment.
    EXPECT_TRUE(agent->HasPath() || agent->PathPending());
    bool entered = false;
    EXPECT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 15.0,
                         [&] { entered = entered || wall.ContainsXZ(PositionOf(agent)); }));
    EXPECT_FALSE(entered);

    // A second surface takes over: its mesh, of a different floor, is the one served.
    DestroyEverything();
    AddFloor(20, 30, -5, 5);
    // The new floor begins at x = 20, far from the first one, so a destination at x = 28 can be
    // accepted only if the second surface's mesh is in use.
    auto* second = GameObject::Create("second")->AddComponent<NavMeshSurface>();
    second->buildOnStart = false;
    ASSERT_TRUE(second->Build());
    NavMeshAgent* other = AddAgent({22, 0, 0});
    EXPECT_TRUE(other->SetDestination({28, 0, 0}));
}

TEST_F(NavigationTest, DisablingOrDestroyingTheSurfaceTakesTheMeshAway) {
    AddFloor(-6, 6, -6, 6);
    Bake();
    NavMeshAgent* agent = AddAgent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Step(30);

    surface->SetEnabled(false);
    EXPECT_FALSE(engine::NavigationSystem::Get().HasMesh());
    // The path goes with the mesh inside the call, before any frame runs, and the agent then stays
    // where it stopped.
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    const glm::vec3 at = PositionOf(agent);
    Step(10);
    EXPECT_EQ(PositionOf(agent), at);

    // The mesh is back and the agent has joined again without an explicit build. The old
    // destination is not restored, so it is set anew.
    surface->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Step(10);

    // Destroyed from a script's update while the agent walks.
    auto* script = GameObject::Create("script")->AddComponent<enginetest::Hooked>();
    // The surface goes away in the middle of a frame, while the agent has a path on its mesh.
    // Clearing the callback keeps later frames from destroying it twice.
    script->onUpdate = [&](enginetest::Hooked& self) {
        engine::Object::Destroy(surface->GetGameObject());
        self.onUpdate = nullptr;
    };
    Step(3);
    EXPECT_FALSE(engine::NavigationSystem::Get().HasMesh());
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
}

TEST_F(NavigationTest, ALinkChangesTheMeshOnlyAtTheNextBake) {
    AddFloor(-4, 4, -4, 4, "near");
    AddFloor(-4, 4, 6, 14, "far");
    auto* link = GameObject::Create("link")->AddComponent<NavMeshLink>();
    // The link object is left at its starting place, so these offsets serve as world positions at
    // the borders of the two floors.
    link->startPoint = {0, 0, 3.5f};
    link->endPoint = {0, 0, 6.5f};
    Bake();
    // Destroyed from a callback: the baked link still serves.
    auto* script = link->GetGameObject()->AddComponent<enginetest::Hooked>();
    script->onUpdate = [](enginetest::Hooked& self) {
        engine::Object::Destroy(self.GetGameObject());
    };
    // Gives the deferred destruction time to finish before an agent relies on the baked link.
    Step(2);
    NavMeshAgent* agent = AddAgent({0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    ASSERT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 10.0));
    EXPECT_GT(PositionOf(agent).z, 9.0f);

    ASSERT_TRUE(surface->Build());
    // Still accepted, because the point is on the mesh even though the route to it is gone. The
    // agent ends at its own side's border, near z = 6.5.
    ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return agent->HasArrived(); }, 10.0));
    EXPECT_GT(PositionOf(agent).z, 6.0f);  // no way back without the link
}

}  // namespace
}  // namespace navtest
