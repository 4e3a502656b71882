// Ray, overlap and sphere-cast queries: masks, the trigger switch, what a hit reports, and that
// queries see colliders as they are now (moved, relayered, disabled) without waiting for a step.

#include <algorithm>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Errors.h"
#include "engine/physics/CapsuleCollider.h"

namespace physicstest {
namespace {

using ::testing::UnorderedElementsAre;

// The number that the layer table test pins for "NonPlayer"; masks here are built as 1u << 13.
constexpr int kNonPlayer = 13;
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);
// Rays from here along +z run 1 m above the floor's top and never meet it, so objects placed at
// (0, 1, z) are dead ahead and the expected distance is z minus the half depth of the shape.
const glm::vec3 kEye(0.0f, 1.0f, 0.0f);

// The Names overloads reduce query results to object names, so that tests can compare them as
// unordered sets and do not depend on the order in which a query lists its finds.
class QueryTest : public PhysicsTest {
protected:
    static std::vector<std::string> Names(const std::vector<engine::RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& hit : hits) {
            names.push_back(hit.collider->GetGameObject()->GetName());
        }
        return names;
    }
    // Overlap results are references to colliders rather than hits, hence the second overload;
    // each one must still be alive, because it is dereferenced.
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::Collider>>& found) {
        std::vector<std::string> names;
        for (const auto& collider : found) {
            names.push_back(collider->GetGameObject()->GetName());
        }
        return names;
    }
};

TEST_F(QueryTest, MaskedRayPassesThroughOtherLayersToTheNonPlayerSphere) {
    Sphere("decoy", {0.0f, 1.0f, 5.0f});
    engine::SphereCollider* duck = Sphere("duck", {0.0f, 1.0f, 10.0f});
    duck->GetGameObject()->SetLayer(kNonPlayer);

    // The decoy at z = 5 is nearer but not on layer 13, so the ray carries on to the duck, whose
    // near surface is at 10 - 0.5 = 9.5.
    auto hit = Physics().Raycast(kEye, kForward, 100.0f, 1u << kNonPlayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), duck);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << "the normal faces the ray";
    EXPECT_FALSE(hit->rigidbody) << "a static collider has no body";

    // The same ray with the default mask stops at the decoy, which proves that the decoy really
    // stood in the way.
    auto any = Physics().Raycast(kEye, kForward);
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(any->collider->GetGameObject()->GetName(), "decoy");
}

TEST_F(QueryTest, TheTriggerSwitchDecidesWhetherTriggersAreHit) {
    engine::BoxCollider* zone = Box("zone", {0.0f, 1.0f, 3.0f});
    zone->SetTrigger(true);
    Box("wall", {0.0f, 1.0f, 6.0f});
    struct Case {
        engine::QueryTriggers triggers;
        const char* expected;
    };
    // The zone's front face is at 2.5 and the wall's at 5.5: with triggers hit the zone comes
    // first, with triggers ignored the ray reaches the wall.
    for (const Case& c :
         {Case{engine::QueryTriggers::Hit, "zone"}, Case{engine::QueryTriggers::Ignore, "wall"}}) {
        auto hit = Physics().Raycast(kEye, kForward, 100.0f, engine::kAllLayers, c.triggers);
        ASSERT_TRUE(hit.has_value()) << c.expected;
        EXPECT_EQ(hit->collider->GetGameObject()->GetName(), c.expected);
        // Contains, not an exact list, because with triggers hit both boxes lie on the ray.
        EXPECT_THAT(
            Names(Physics().RaycastAll(kEye, kForward, 100.0f, engine::kAllLayers, c.triggers)),
            ::testing::Contains(c.expected));
    }
}

TEST_F(QueryTest, RaycastAllReportsEveryColliderOnceWithinTheDistance) {
    for (int i = 1; i <= 3; ++i) {
        // Centres at z = 4, 8 and 12 put the near surfaces at 3.5, 7.5 and 11.5, so the 9 m ray
        // further down reaches the first two only.
        Sphere("s" + std::to_string(i), {0.0f, 1.0f, 4.0f * i});
    }
    auto all = Physics().RaycastAll(kEye, kForward, 100.0f);
    EXPECT_THAT(Names(all), UnorderedElementsAre("s1", "s2", "s3"));
    for (const auto& hit : all) {
        // The expected distance comes from the collider each hit names, so a distance paired with
        // the wrong collider fails whatever the order.
        EXPECT_NEAR(hit.distance, hit.collider->GetTransform()->GetPosition().z - 0.5f, 1e-3f);
    }
    EXPECT_THAT(Names(Physics().RaycastAll(kEye, kForward, 9.0f)),
                UnorderedElementsAre("s1", "s2"));
    EXPECT_TRUE(Physics().RaycastAll(kEye, -kForward, 100.0f).empty());
}

TEST_F(QueryTest, TheDirectionIsNormalisedSoDistancesAreMetres) {
    Sphere("target", {0.0f, 1.0f, 10.0f});
    // If the length of 5 were left in the direction, a reach of 5 would stretch to 25 m and find
    // the target at 9.5 m.
    EXPECT_FALSE(Physics().Raycast(kEye, kForward * 5.0f, 5.0f).has_value());
    auto hit = Physics().Raycast(kEye, kForward * 5.0f, 20.0f);
    ASSERT_TRUE(hit.has_value());
    // Without normalising, this would come out as 9.5 / 5 = 1.9.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(QueryTest, DefaultRaysSkipTheIgnoreRaycastLayer) {
    engine::BoxCollider* glass = Box("glass", {0.0f, 1.0f, 3.0f});
    glass->GetGameObject()->SetLayer(engine::kIgnoreRaycastLayer);
    Box("wall", {0.0f, 1.0f, 6.0f});
    // The default mask leaves the glass out, although its front face at 2.5 is nearer than the
    // wall's at 5.5; kAllLayers in the next check brings it back.
    EXPECT_EQ(Physics().Raycast(kEye, kForward)->collider->GetGameObject()->GetName(), "wall");
    EXPECT_EQ(Physics().Raycast(kEye, kForward, 100.0f, engine::kAllLayers)->collider.Get(), glass);
}

TEST_F(QueryTest, AHitOnAChildColliderNamesTheChildAndItsBody) {
    engine::GameObject* duck = At("duck", {0.0f, 1.0f, 20.0f});
    auto* body = duck->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    engine::BoxCollider* head = Box("head", {0.0f, 1.0f, 20.0f}, glm::vec3(0.5f));
    // Parenting keeps the head where it was in the world: the front of the 0.5 m box is expected
    // at 20 - 0.25 = 19.75.
    head->GetTransform()->SetParent(duck->GetTransform());
    head->GetGameObject()->SetLayer(kNonPlayer);

    auto hit = Physics().Raycast(kEye, kForward, 100.0f, 1u << kNonPlayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), head);
    EXPECT_EQ(hit->rigidbody.Get(), body);
    EXPECT_EQ(head->GetAttachedRigidbody(), body);
    EXPECT_NEAR(hit->distance, 19.75f, 1e-3f);

    // Moved within its body, and joined by another child: each is hit where it now is.
    head->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    // The tail is placed in world space and then parented, and keeps its default layer, so the
    // masked ray below still sees only the head, now at z = 10 with its front at 9.75.
    Sphere("tail", {0.0f, 1.0f, 25.0f})->GetTransform()->SetParent(duck->GetTransform());
    hit = Physics().Raycast(kEye, kForward, 100.0f, 1u << kNonPlayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), head);
    EXPECT_NEAR(hit->distance, 9.75f, 1e-3f);
    // Head and tail are both on the ray, and each must name the body of the shared parent although
    // neither has one of its own.
    auto all = Physics().RaycastAll(kEye, kForward, 100.0f);
    EXPECT_THAT(Names(all), UnorderedElementsAre("head", "tail"));
    for (const auto& h : all) {
        EXPECT_EQ(h.rigidbody.Get(), body);
    }
}

TEST_F(QueryTest, ACapsuleLiesAlongItsDirectionWithItsScaledLength) {
    // Radius 0.5 and total length 3 at (0, 1, 10); rays come along +z or along +x.
    using Direction = engine::CapsuleCollider::Direction;
    struct Case {
        Direction direction;
        glm::vec3 scale;
        bool alongX;
        float expected;
    };
    // Half the length is 1.5, so an end cap is met at 10 - 1.5 = 8.5 and a side at 10 - 0.5 = 9.5.
    // Doubling z on a capsule along z makes the half length 3, giving 7. In the last case only x
    // is doubled, yet the ray along z meets the side at 10 - 1 = 9: the radius follows the larger
    // of the two scales across the axis.
    const Case cases[] = {
        {Direction::Z, glm::vec3(1.0f), false, 8.5f},     // meets the end cap
        {Direction::Y, glm::vec3(1.0f), false, 9.5f},     // meets the side
        {Direction::X, glm::vec3(1.0f), true, 8.5f},      // end cap, from the side
        {Direction::Z, {1.0f, 1.0f, 2.0f}, false, 7.0f},  // twice as long
        {Direction::Y, {2.0f, 1.0f, 1.0f}, false, 9.0f},  // twice as thick
    };
    for (const Case& c : cases) {
        engine::GameObject* go = At("capsule", {0.0f, 1.0f, 10.0f});
        go->GetTransform()->SetLocalScale(c.scale);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetDirection(c.direction);
        // The radius is left at its default, which the expected distances take to be 0.5.
        capsule->SetHeight(3.0f);
        // The sideways ray starts 10 m to the left of the capsule's centre, so its distances
        // compare directly with those seen from the eye.
        const glm::vec3 origin = c.alongX ? glm::vec3(-10.0f, 1.0f, 10.0f) : kEye;
        const glm::vec3 direction = c.alongX ? glm::vec3(1.0f, 0.0f, 0.0f) : kForward;
        auto hit = Physics().Raycast(origin, direction);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.expected, 2e-3f)
            << "direction " << static_cast<int>(c.direction) << " scale " << c.scale.x << ","
            << c.scale.z;
        // Every case uses the same spot, so a capsule left behind could be hit in place of the
        // next one: the first, met at 8.5, would hide the second at 9.5.
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(QueryTest, QueriesSeeTheCollidersAsTheyAreNow) {
    engine::SphereCollider* duck = Sphere("duck", {5.0f, 1.0f, 10.0f});
    const engine::LayerMask duckMask = 1u << kNonPlayer;
    // At x = 5 the sphere is 4.5 m clear of the ray, so the hit after the move can only come from
    // the new position.
    EXPECT_FALSE(Physics().Raycast(kEye, kForward).has_value());

    duck->GetTransform()->SetPosition({0.0f, 1.0f, 10.0f});
    EXPECT_TRUE(Physics().Raycast(kEye, kForward).has_value()) << "moved without a step";

    // The miss is checked first, so that the hit after SetLayer is due to the layer change alone.
    EXPECT_FALSE(Physics().Raycast(kEye, kForward, 100.0f, duckMask).has_value());
    duck->GetGameObject()->SetLayer(kNonPlayer);
    EXPECT_TRUE(Physics().Raycast(kEye, kForward, 100.0f, duckMask).has_value()) << "relayered";

    // These three changes build on each other: radius 0.1 gives 10 - 0.1 = 9.9, scale 10 makes the
    // radius 1 and gives 9.0, and a centre offset of -0.1 scales to -1 and gives 8.0.
    duck->SetRadius(0.1f);
    EXPECT_NEAR(Physics().Raycast(kEye, kForward)->distance, 9.9f, 1e-3f) << "resized";
    duck->GetTransform()->SetLocalScale(glm::vec3(10.0f));
    EXPECT_NEAR(Physics().Raycast(kEye, kForward)->distance, 9.0f, 1e-3f) << "rescaled";
    duck->SetCenter({0.0f, 0.0f, -0.1f});
    EXPECT_NEAR(Physics().Raycast(kEye, kForward)->distance, 8.0f, 1e-3f)
        << "the centre is in the object's (scaled) space";

    duck->SetEnabled(false);
    EXPECT_FALSE(Physics().Raycast(kEye, kForward).has_value()) << "disabled";
    // Enabled again first, so that the miss that follows is due to the inactive object and not to
    // the disabled collider.
    duck->SetEnabled(true);
    duck->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics().Raycast(kEye, kForward).has_value()) << "deactivated";
}

TEST_F(QueryTest, TheNextRaySeesEachChangeAndSyncsOnlyWhatItTouched) {
    engine::SphereCollider* duck = Sphere("duck", {5.0f, 1.0f, 10.0f});
    engine::GameObject* carrier = At("carrier", {20.0f, 0.0f, 0.0f});
    // Kinematic, so gravity does not move the carrier during the steps; a drifting body would need
    // syncing and upset the counts.
    carrier->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    // Twenty spheres 5 m to the side of the ray. They are never touched, so a refresh of the whole
    // world would push the sync count far beyond the one or two records expected.
    for (int i = 0; i < 20; ++i) {
        Sphere("bystander", {-5.0f, 1.0f + static_cast<float>(i), 10.0f});
    }
    // Lets the freshly built objects be taken in before the first count is read.
    Step(3);
    // Checks that neither rays nor steps sync anything while nothing changes. The count is read
    // before the first ray, so work done by that ray would show too.
    const auto untouched = [&](const char* when) {
        const std::uint64_t before = Physics().GetSyncCount();
        for (int i = 0; i < 4; ++i) {
            Physics().Raycast(kEye, kForward);
            Physics().RaycastAll(kEye, kForward);
        }
        Step(2);
        EXPECT_EQ(Physics().GetSyncCount(), before) << "an untouched world " << when;
    };
    untouched("after the build");

    const engine::LayerMask ducks = 1u << kNonPlayer;
    struct Case {
        const char* change;
        std::function<void()> make;
        engine::LayerMask mask;
        float distance;        // to the duck; negative: the ray misses
        const char* body;      // the object of the body reported, "" for none
        std::uint64_t synced;  // records the next ray brings up to date
    };
    // The order matters, since each change stays in force for the cases after it: the duck keeps
    // its layer from the second case and its parent from the third. Reparenting leaves the
    // distance at 9.5 because the world position is kept.
    const Case cases[] = {
        {"moved",
         [&] {
             duck->GetTransform()->SetPosition({0.0f, 1.0f, 10.0f});
         },
         engine::kAllLayers, 9.5f, "", 1},
        {"re-layered", [&] { duck->GetGameObject()->SetLayer(kNonPlayer); }, ducks, 9.5f, "", 1},
        {"reparented under a body",
         [&] { duck->GetTransform()->SetParent(carrier->GetTransform()); }, ducks, 9.5f, "carrier",
         1},
        {"carried by its body",
         [&] {
             // Moving the carrier 2 m back takes the duck along, from 9.5 to 7.5, without the
             // duck's own transform being set; two records are expected instead of one.
             carrier->GetTransform()->SetPosition({20.0f, 0.0f, -2.0f});
         },
         ducks, 7.5f, "carrier", 2},
        {"deactivated", [&] { duck->GetGameObject()->SetActive(false); }, ducks, -1.0f, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Read before the change is made, so a sync done by the change itself counts as well as
        // one done by the ray.
        const std::uint64_t before = Physics().GetSyncCount();
        c.make();
        auto hit = Physics().Raycast(kEye, kForward, 100.0f, c.mask);
        EXPECT_EQ(Physics().GetSyncCount() - before, c.synced);
        // A negative distance stands for a miss, so its sign alone says whether there should be a
        // hit.
        ASSERT_EQ(hit.has_value(), c.distance >= 0.0f);
        if (hit) {
            EXPECT_EQ(hit->collider.Get(), duck);
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
            EXPECT_EQ(hit->rigidbody ? hit->rigidbody->GetGameObject()->GetName() : "", c.body);
        }
    }
    untouched("after the changes");
}

TEST_F(QueryTest, OverlapSphereFindsWhatTouchesItByMaskAndTriggerSwitch) {
    Sphere("near", {1.0f, 1.0f, 0.0f});
    Sphere("far", {5.0f, 1.0f, 0.0f});
    engine::BoxCollider* zone = Box("zone", {-1.0f, 1.0f, 0.0f});
    zone->SetTrigger(true);
    engine::SphereCollider* duck = Sphere("duck", {0.0f, 1.0f, 1.0f});
    duck->GetGameObject()->SetLayer(kNonPlayer);

    // The near sphere, the duck and the zone lie about 1 m away and reach 0.5 m back towards the
    // centre, well within the 1 m radius; the far sphere is 5 m away and out of reach.
    const glm::vec3 centre(0.0f, 0.9f, 0.0f);  // dips 0.1 m into the floor
    EXPECT_THAT(Names(Physics().OverlapSphere(centre, 1.0f)),
                UnorderedElementsAre("near", "zone", "duck", "floor"));
    EXPECT_THAT(Names(Physics().OverlapSphere(centre, 1.0f, engine::kAllLayers,
                                              engine::QueryTriggers::Ignore)),
                UnorderedElementsAre("near", "duck", "floor"));
    EXPECT_THAT(Names(Physics().OverlapSphere(centre, 1.0f, 1u << kNonPlayer)),
                UnorderedElementsAre("duck"));
    EXPECT_TRUE(Physics().OverlapSphere({0.0f, 50.0f, 0.0f}, 1.0f).empty());
}

TEST_F(QueryTest, SphereCastAllReportsStartingOverlapsAtZeroThenWhatItSweepsInto) {
    // The ground check of a standing player: a sphere at its feet cast 0.1 m down starts in the
    // floor; a box further down is out of reach until the cast is long enough.
    Box("below", {0.0f, -3.0f, 0.0f}, glm::vec3(1.0f));
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    // The centre at 0.2 with radius 0.3 puts the lowest point at -0.1, already inside the floor.
    auto standing = Physics().SphereCastAll({0.0f, 0.2f, 0.0f}, 0.3f, down, 0.1f);
    // Asserted, so that the indexing below has an element to read.
    ASSERT_THAT(Names(standing), UnorderedElementsAre("floor"));
    EXPECT_EQ(standing[0].distance, 0.0f);
    // A starting overlap has no surface that was swept into, so the normal is simply the reverse
    // of the cast direction.
    EXPECT_EQ(standing[0].normal, -down);

    // The lowest point starts at 2 - 0.5 = 1.5, so the floor is met after 1.5 m. A full 2 m takes
    // it to -0.5, still well above the lower box, whose top is at -2.5.
    auto falling = Physics().SphereCastAll({0.0f, 2.0f, 0.0f}, 0.5f, down, 2.0f);
    ASSERT_THAT(Names(falling), UnorderedElementsAre("floor"));
    EXPECT_NEAR(falling[0].distance, 1.5f, 1e-2f) << "the sphere's rim meets the floor top";
    EXPECT_NEAR(falling[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(falling[0].point.y, 0.0f, 1e-2f);

    // The same sweep without the floor finds nothing, which shows that the lower box was out of
    // reach and not merely hidden behind the floor.
    EXPECT_TRUE(Physics()
                    .SphereCastAll({0.0f, 2.0f, 0.0f}, 0.5f, down, 2.0f,
                                   engine::kAllLayers & ~(1u << Layers().NameToLayer("Floor")))
                    .empty());
}

TEST_F(QueryTest, BadQueryArgumentsRaise) {
    // NaN compares false with everything, so a plain test for a negative value would let it
    // through; that is why it has cases of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Kept as callables so that nothing runs until EXPECT_THROW wraps the call, and the index in
    // the message tells which one failed to throw.
    const std::function<void()> calls[] = {
        [&] { Physics().Raycast(kEye, glm::vec3(0.0f)); },
        [&] {
            Physics().Raycast(kEye, {nan, 0.0f, 1.0f});
        },
        [&] {
            Physics().Raycast({nan, 0.0f, 0.0f}, kForward);
        },
        [&] { Physics().Raycast(kEye, kForward, -1.0f); },
        [&] { Physics().RaycastAll(kEye, kForward, nan); },
        [&] { Physics().OverlapSphere(kEye, -1.0f); },
        [&] { Physics().OverlapSphere(kEye, engine::Physics::kInfinity); },
        [&] { Physics().SphereCastAll(kEye, 0.5f, glm::vec3(0.0f)); },
        [&] { Physics().SphereCastAll(kEye, nan, kForward); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_THROW(calls[i](), engine::ArgumentError) << "call " << i;
    }
}

}  // namespace
}  // namespace physicstest
