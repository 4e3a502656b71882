// The projectile: which lifetime it lives, what its first collision does (damage, detonation,
// lifetime restart) and what every collision does (its action, the floor's landing effect, its
// event), area damage and the explosion impulse, sticking and riding along, and collisions that
// re-enter it from the callbacks it runs.

#include "kit/scripts/Projectile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSystems.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabManager.h"
#include "kit/scripts/ColliderDamageMultiplier.h"
#include "kit/scripts/Health.h"
#include "tests/engine/core/WakeHook.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Torvane::Scripts::ColliderDamageMultiplier;
using Torvane::Scripts::Health;
using Torvane::Scripts::Projectile;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;
using Action = Projectile::CollisionAction;

using enginetest::WakeHook;

// Every callback a test cares about appends a string to the journal inherited from the physics
// fixture, so one ordered comparison checks which events came, how often and in what order. The
// floor, the log and the stepping helpers come from the same base. A test that launches more than
// once clears the journal itself.
class ProjectileTest : public physicstest::PhysicsTest {
protected:
    ProjectileTest() {
        engine::InstallEngineSystems();
        // The hook component lets a test run code at the moment a pooled landing effect is
        // enabled, which is how a collision is made to re-enter the projectile from inside its own
        // handling.
        engine::Resources::Register(
            "FX_Gun_Land", [](engine::GameObject& root) { root.AddComponent<WakeHook>(); });
        // An empty object is enough: a detonation is recognised only by counting the root objects
        // with this name.
        engine::Resources::Register("Blast", [](engine::GameObject&) {});
        auto table = std::make_shared<Vorn::Prefab::API::PrefabData>();
        Vorn::Prefab::API::PrefabDetail landing;
        landing.prefabType = PrefabType::FX_Gun_Land;
        landing.prefab = engine::Resources::Load("FX_Gun_Land");
        // Two copies cover the tests here that have two landing effects awake at once.
        landing.initialPoolSize = 2;
        landing.autoScale = true;
        table->prefabsDetail.push_back(landing);
        pool = engine::GameObject::Create("PrefabManager")->AddComponent<PrefabManager>(table);
    }
    // The hook is static and outlives the test, while the function put in it refers to locals of
    // the test body, so it must not stay set for the next test.
    ~ProjectileTest() override { WakeHook::onEnable = nullptr; }

    // A 0.1 m ball with a body and a projectile set up by `setup`, its events in the journal.
    Projectile* Launch(const glm::vec3& position, const std::function<void(Projectile&)>& setup,
                       bool gravity = true) {
        engine::GameObject* go = At("Shell", position);
        // Built while inactive, so that the listeners are attached and `setup` has filled the
        // fields before the projectile wakes. Activating first would start the lifetime with
        // default values and lose the "spawn" entry.
        go->SetActive(false);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(gravity);
        auto* projectile = go->AddComponent<Projectile>();
        projectile->_OnSpawn.AddListener([this] { journal.push_back("spawn"); });
        projectile->_OnCollision.AddListener([this] { journal.push_back("collision"); });
        projectile->_OnLifetimeEnd.AddListener([this] { journal.push_back("end"); });
        setup(*projectile);
        go->SetActive(true);
        // Holds the newest launch only. As a reference that can report its object missing, it can
        // still be asked about the projectile after its destruction, when the returned raw pointer
        // may no longer be used.
        shell = go;
        return projectile;
    }
    // A health whose damage events are journaled with its name and the points after the hit.
    Health* Damageable(engine::GameObject* on) {
        auto* health = on->AddComponent<Health>();
        health->_OnDamage.AddListener([this, health, name = on->GetName()] {
            // The cast cuts off the fraction: a health of 66.67 is journaled as 66. The points are
            // read when the event fires, but the name is the one the object had when the listener
            // was added.
            journal.push_back("damage:" + name + ":" + std::to_string(int(health->HealthCount())));
        });
        return health;
    }
    Health* Target(const std::string& name, const glm::vec3& position,
                   const glm::vec3& size = glm::vec3(1.0f)) {
        return Damageable(Box(name, position, size)->GetGameObject());
    }
    // The landing effects now awake.
    std::vector<engine::GameObject*> ActiveEffects() {
        std::vector<engine::GameObject*> out;
        for (const auto& copy : pool->GetPooledObjects(PrefabType::FX_Gun_Land)) {
            // The pool keeps its recycled copies, so being in the list says nothing about being in
            // use; the active state decides. The first test skips copies that no longer exist.
            if (copy && copy->IsActiveInHierarchy()) {
                out.push_back(copy.Get());
            }
        }
        return out;
    }
    // Steps until the journal holds `count` collisions; false after `limit` frames.
    bool StepUntilCollisions(int count, int limit = 180) {
        // `count` is the total since the journal was last cleared, not a number of further
        // collisions: after waiting for 1, the next wait passes 2. The check comes before the
        // step, so a count already reached costs no frame.
        for (int i = 0; i < limit; ++i) {
            if (Count("collision") >= count) {
                return true;
            }
            Step();
        }
        // The loop ends on a step, so the last frame's collisions still need this look.
        return Count("collision") >= count;
    }
    // Root objects named `name` (detonation copies) in the loaded scenes.
    static int Roots(const std::string& name) {
        int n = 0;
        for (const auto& scene : engine::Runtime::Current().GetSceneManager().GetLoadedScenes()) {
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                // Only scene roots are compared, and by exact name. A child with the same name,
                // such as an anchor under the object it is stuck to, does not count.
                n += root->GetName() == name ? 1 : 0;
            }
        }
        return n;
    }

    PrefabManager* pool = nullptr;
    engine::Ref<engine::GameObject> shell;
};

TEST_F(ProjectileTest, TheLifetimeFollowsTheActionAndEndsOnceWithTheObject) {
    struct Case {
        Action action;
        bool postCollision;
        float expected;  // seconds
    };
    // Without gravity, 20 m up, nothing is hit, so the lifetime before a collision is what shows.
    // With the flag on, Drop and Stick use the 0.5 s pre-collision lifetime; with it off, or for
    // Despawn, the whole 1 s counts.
    const Case cases[] = {
        {Action::Despawn, true, 1.0f},  // despawning never waits for a collision
        {Action::Drop, true, 0.5f},    {Action::Stick, true, 0.5f},
        {Action::Drop, false, 1.0f},   {Action::Stick, false, 1.0f},
    };
    for (const Case& c : cases) {
        // The last digit of the trace is the flag and the digits before it are the action's
        // number, so a trace ending in 1 had the post-collision lifetime enabled.
        SCOPED_TRACE(static_cast<int>(c.action) * 10 + c.postCollision);
        journal.clear();
        Launch(
            {0.0f, 20.0f, 0.0f},
            [&](Projectile& p) {
                p._CollisionAction = c.action;
                p._IsPostCollisionLifetimeEnabled = c.postCollision;
                p._WholeLifetime = 1.0f;
                p._PreCollisionLifetime = 0.5f;
            },
            /*gravity=*/false);
        // Looks 0.1 s before the expected end and then 0.1 s after it: for 0.5 s that is at 0.4
        // and 0.6. The exact match afterwards also rules out a second "end".
        StepSeconds(c.expected - 0.1);
        EXPECT_THAT(journal, ElementsAre("spawn"));
        EXPECT_FALSE(shell.IsMissing());
        StepSeconds(0.2);
        EXPECT_THAT(journal, ElementsAre("spawn", "end"));
        EXPECT_TRUE(shell.IsMissing());
    }
}

TEST_F(ProjectileTest, TheFirstCollisionDamagesTheHitObjectsHealthScaledByTheHitCollider) {
    // The health sits on the target's parent; the struck collider doubles the damage.
    engine::GameObject* duck = At("Duck", {0.0f, 5.0f, 0.0f});
    Health* health = Damageable(duck);
    engine::BoxCollider* head = Box("Head", {0.0f, 5.0f, 0.0f});
    head->GetTransform()->SetParent(duck->GetTransform());
    // The factor sits on the struck collider's own object and the health one level up, so the two
    // are found in different places. 100 points less 20 * 2 leaves 60.
    head->GetGameObject()->AddComponent<ColliderDamageMultiplier>()->DamageMultiplication = 2.0f;
    Launch({0.0f, 7.0f, 0.0f}, [](Projectile& p) { p._DamageOnFirstCollision = 20.0f; });
    ASSERT_TRUE(StepUntilCollisions(1));
    EXPECT_FLOAT_EQ(health->HealthCount(), 60.0f);
    // The order matters as well: the target's damage event comes before the projectile's own
    // collision event.
    EXPECT_THAT(journal, ElementsAre("spawn", "damage:Duck:60", "collision"));
    EXPECT_TRUE(shell.IsMissing()) << "despawned at the end of the colliding frame";
    EXPECT_THAT(ActiveEffects(), IsEmpty()) << "the duck is not floor";

    // With no damage set, a hit raises no damage event.
    journal.clear();
    // The duck is still there with its health, so the missing "damage" entry comes from the
    // projectile's default damage and not from a lack of something to hurt.
    Launch({0.0f, 7.0f, 0.0f}, [](Projectile&) {});
    ASSERT_TRUE(StepUntilCollisions(1));
    EXPECT_THAT(journal, ElementsAre("spawn", "collision"));
}

TEST_F(ProjectileTest, ADropBouncingTwiceMarksEachLandingRecycledASecondLaterAndDamagesOnce) {
    Health* ground = Damageable(floor->GetGameObject());
    Projectile* projectile = Launch({0.0f, 1.0f, 0.0f}, [](Projectile& p) {
        p._CollisionAction = Action::Drop;
        p._WholeLifetime = 10.0f;
        p._DamageOnFirstCollision = 5.0f;
    });
    ASSERT_TRUE(StepUntilCollisions(1));
    // Taken right after the landing frame; the recycle checks below are timed from it.
    const double firstLanding = engine::Time::CurrentTime();
    const std::vector<engine::GameObject*> first = ActiveEffects();
    ASSERT_EQ(first.size(), 1u);
    const glm::vec3 mark = first[0]->GetTransform()->GetPosition();
    EXPECT_NEAR(mark.y, 0.0f, 0.05f) << "at the contact point, on the floor's top";
    EXPECT_EQ(first[0]->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(first[0]->GetTransform()->GetRotation(), glm::quat(1, 0, 0, 0));

    // The bounce: up again and down onto the floor.
    projectile->GetTransform()->SetPosition({0.0f, 0.6f, 0.0f});
    projectile->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    ASSERT_TRUE(StepUntilCollisions(2));
    const double secondLanding = engine::Time::CurrentTime();
    // The first effect is recycled after 1 s, so two effects can be awake together only if the
    // second landing comes sooner. This guards the count on the next line.
    ASSERT_LT(secondLanding - firstLanding, 0.9);
    ASSERT_EQ(ActiveEffects().size(), 2u);
    EXPECT_EQ(ground->HealthCount(), 95.0f);
    EXPECT_EQ(Count("damage:floor:95"), 1) << "damage only at the first contact";

    // Each effect keeps its own 1 s recycle: the second landing did not replace the first's.
    StepSeconds(firstLanding + 1.05 - engine::Time::CurrentTime());
    EXPECT_FALSE(first[0]->IsActiveInHierarchy());
    EXPECT_EQ(ActiveEffects().size(), 1u);
    StepSeconds(secondLanding + 1.05 - engine::Time::CurrentTime());
    EXPECT_THAT(ActiveEffects(), IsEmpty());
    EXPECT_FALSE(shell.IsMissing()) << "a drop lives on";
}

TEST_F(ProjectileTest, AreaDamageFallsOffLinearlyToThePivotsAndTakesTheLargestFactoredLoss) {
    const glm::vec3 centre{0.0f, 10.0f, 0.0f};
    // 1.5 of radius 3: half the damage.
    Target("Near", centre + glm::vec3(1.5f, 0.0f, 0.0f));
    // Reaches into the sphere, but its pivot is at the radius: nothing, not even an event.
    Target("Edge", centre + glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(2.0f));
    // The box reaches to 2.5 from the centre and so overlaps the sphere, but its pivot is 3.5
    // away. The linear factor 1 - 3.5 / 3 is negative there, and it must neither hurt nor heal.
    Target("Far", centre + glm::vec3(-3.5f, 0.0f, 0.0f), glm::vec3(2.0f));
    // Its own collider would take 20, its child's 80 halved by the child's factor: 40 wins, once,
    // since the child's own object has no health.
    Health* layered = Target("Layered", centre + glm::vec3(0.0f, 2.4f, 0.0f), glm::vec3(0.5f));
    // At 0.6 of radius 3 the factor is 1 - 0.2 = 0.8, so 80 before the child's own multiplier. The
    // parent at 2.4 has 1 - 0.8 = 0.2, so 20. Taking 40 from 100 gives the 60 expected below.
    engine::BoxCollider* limb = Box("Limb", centre + glm::vec3(0.0f, 0.6f, 0.0f), glm::vec3(0.5f));
    limb->GetTransform()->SetParent(layered->GetTransform());
    limb->GetGameObject()->AddComponent<ColliderDamageMultiplier>()->DamageMultiplication = 0.5f;
    // Two colliders of its own in range: damaged once for each.
    Health* twice = Target("Twice", centre + glm::vec3(0.0f, -2.0f, 0.0f), glm::vec3(0.5f));
    // The pivot is 2 away, so each of the two colliders costs 100 * (1 - 2 / 3) = 33.33. The
    // health goes to 66.67 and then 33.33, journaled as 66 and 33.
    twice->GetGameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);

    // Without gravity the projectile is still at `centre` when its lifetime ends, which the
    // distances above rely on.
    Launch(
        centre,
        [](Projectile& p) {
            p._CollisionAction = Action::Drop;
            p._WholeLifetime = 0.2f;
            p._WillDetonateOnLifetimeEnd = true;
            p._GameObjectToSpawnOnDetonation = engine::Resources::Load("Blast");
            p._MaximumDetonationAreaDamage = 100.0f;
            p._DetonationAreaRadius = 3.0f;
        },
        /*gravity=*/false);
    StepSeconds(0.4);
    // Unordered, because the order in which the overlapped objects are visited is not part of the
    // contract. The exact set still shows that "Edge" and "Far" raised nothing.
    EXPECT_THAT(journal,
                testing::UnorderedElementsAre("spawn", "damage:Near:50", "damage:Layered:60",
                                              "damage:Twice:66", "damage:Twice:33", "end"));
    EXPECT_EQ(Roots("Blast"), 1) << "the copy, its clone suffix removed";
}

TEST_F(ProjectileTest, ADetonationPushesBodiesUpAndAwayAndItsCopyLivesItsLifetime) {
    const glm::vec3 centre{0.0f, 10.0f, 0.0f};
    engine::Rigidbody* crate = Ball("Crate", centre + glm::vec3(2.0f, 0.0f, 0.0f));
    // With gravity off, the explosion is the only thing that can give either body a velocity. That
    // is why the distant one, 5 m from a blast of radius 3, can be compared with exactly zero.
    crate->SetUseGravity(false);
    engine::Rigidbody* distant = Ball("Distant", centre + glm::vec3(5.0f, 0.0f, 0.0f));
    distant->SetUseGravity(false);
    Launch(
        centre,
        [](Projectile& p) {
            p._CollisionAction = Action::Drop;
            p._WholeLifetime = 0.1f;
            p._WillDetonateOnLifetimeEnd = true;
            p._GameObjectToSpawnOnDetonation = engine::Resources::Load("Blast");
            p._DetonationGameObjectLifetime = 1.0f;
            p._DetonationExplosionForce = 10.0f;
            p._DetonationAreaRadius = 3.0f;
        },
        /*gravity=*/false);
    StepSeconds(0.2);
    const glm::vec3 push = crate->GetVelocity();
    EXPECT_GT(push.x, 0.5f) << "away from the centre";
    // The crate is level with the centre, so a purely radial push would have no vertical part.
    EXPECT_GT(push.y, 0.0f) << "the upwards modifier lifts";
    EXPECT_EQ(distant->GetVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(Roots("Blast"), 1);
    // The copy appears at about 0.1 s and lives 1 s. It is counted at 0.2 s, while it lives, and
    // at 1.2 s, after its end at about 1.1 s.
    StepSeconds(1.0);
    EXPECT_EQ(Roots("Blast"), 0);
}

TEST_F(ProjectileTest, BothFlagsDetonateTwiceAndAMissingCopyStopsADetonationWithAnError) {
    Launch({0.0f, 1.0f, 0.0f}, [](Projectile& p) {
        p._CollisionAction = Action::Drop;
        p._WholeLifetime = 1.0f;
        p._WillDetonateOnCollision = true;
        p._WillDetonateOnLifetimeEnd = true;
        p._GameObjectToSpawnOnDetonation = engine::Resources::Load("Blast");
        // The first copy has to stay for the second count to reach 2; with a limited lifetime it
        // could be gone by then.
        p._IsDetonationGameObjectLifetimeLimited = false;
    });
    ASSERT_TRUE(StepUntilCollisions(1));
    EXPECT_EQ(Roots("Blast"), 1);
    // Counted from the collision, 1.2 s outlasts the 1 s lifetime whether or not that started
    // afresh at the impact.
    StepSeconds(1.2);
    EXPECT_EQ(Roots("Blast"), 2);

    journal.clear();
    Target("Near", {1.0f, 10.0f, 0.0f});
    Launch(
        {0.0f, 10.0f, 0.0f},
        [](Projectile& p) {
            p._WholeLifetime = 0.1f;
            p._WillDetonateOnLifetimeEnd = true;
            p._MaximumDetonationAreaDamage = 100.0f;
        },
        /*gravity=*/false);
    StepSeconds(0.2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_GameObjectToSpawnOnDetonation"));
    // "end" is absent too: a failed detonation at the lifetime's end stops before the event that
    // would announce it.
    EXPECT_THAT(journal, ElementsAre("spawn")) << "no area damage after the failed copy";
}

TEST_F(ProjectileTest, AStuckProjectileRidesItsTargetAndFallsAwayWhenTheAnchorGoes) {
    engine::BoxCollider* platform = Box("Platform", {0.0f, 3.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
    Projectile* projectile = Launch({0.0f, 4.0f, 0.0f}, [](Projectile& p) {
        p._CollisionAction = Action::Stick;
        p._WholeLifetime = 10.0f;
    });
    ASSERT_TRUE(StepUntilCollisions(1));
    auto* body = projectile->GetComponent<engine::Rigidbody>();
    // Masking and then comparing with the whole value asks for all the rotation bits at once. A
    // plain test for non-zero would pass with a single axis frozen.
    EXPECT_EQ(body->GetConstraints() & engine::RigidbodyConstraints::FreezeRotation,
              engine::RigidbodyConstraints::FreezeRotation);
    // While stuck, the ball raises no further collisions, so the second one awaited below can only
    // come after it has been let go.
    EXPECT_FALSE(body->GetDetectCollisions());
    // The anchor is a child of the struck object. It moves with that object and is destroyed with
    // it, and both halves of this test rest on that.
    engine::Transform* anchor = platform->GetTransform()->Find("StickPoint");
    ASSERT_NE(anchor, nullptr);
    const glm::vec3 stuckAt = projectile->GetTransform()->GetPosition();

    platform->GetTransform()->SetPosition({5.0f, 3.0f, 0.0f});
    StepSeconds(0.5);
    const glm::vec3 riding = projectile->GetTransform()->GetPosition();
    EXPECT_NEAR(riding.x, stuckAt.x + 5.0f, 1e-3f);
    EXPECT_NEAR(riding.y, stuckAt.y, 1e-3f);

    // The platform goes: the projectile is free, falls to the floor and sticks there instead.
    engine::Object::Destroy(platform->GetGameObject());
    ASSERT_TRUE(StepUntilCollisions(2));
    EXPECT_EQ(body->GetConstraints() & engine::RigidbodyConstraints::FreezeRotation,
              engine::RigidbodyConstraints::FreezeRotation);
    // Kept as a reference, not a pointer, so that it can be asked after the lifetime's end whether
    // the anchor is gone.
    engine::Ref<engine::GameObject> floorAnchor =
        floor->GetTransform()->Find("StickPoint")->GetGameObject();
    ASSERT_TRUE(floorAnchor);
    EXPECT_EQ(ActiveEffects().size(), 1u) << "the floor was struck";

    // The lifetime's end takes the anchor along.
    StepSeconds(10.0);
    EXPECT_TRUE(shell.IsMissing());
    EXPECT_TRUE(floorAnchor.IsMissing());
    // Losing the platform and its anchor in mid-ride is an ordinary event for the projectile and
    // must not be logged as an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ProjectileTest, AnAnchorThatIsDeactivatedLetsTheProjectileGoAndStickAgain) {
    engine::BoxCollider* platform = Box("Platform", {0.0f, 3.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
    Projectile* projectile = Launch({0.0f, 4.0f, 0.0f}, [](Projectile& p) {
        p._CollisionAction = Action::Stick;
        p._WholeLifetime = 10.0f;
    });
    ASSERT_TRUE(StepUntilCollisions(1));
    engine::Ref<engine::GameObject> first =
        platform->GetTransform()->Find("StickPoint")->GetGameObject();
    // Here the anchor still exists but is inactive, unlike in the test above where it was
    // destroyed with its parent. The projectile has to notice both, and gets one frame for it.
    first->SetActive(false);
    Step();
    auto* body = projectile->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->GetDetectCollisions());
    // Compared whole, without a mask: letting go leaves no constraint of any kind behind.
    EXPECT_EQ(body->GetConstraints(), engine::RigidbodyConstraints::None);

    // Still resting on the platform, it touches it again and sticks with a new anchor; the old,
    // inactive one is not left behind.
    ASSERT_TRUE(StepUntilCollisions(2));
    Step();
    EXPECT_TRUE(first.IsMissing());
    // Both anchors have the same name and parent, so the lookup is certain to give the new one
    // only once the old one is gone. The active check after it confirms which one was found.
    engine::Transform* second = platform->GetTransform()->Find("StickPoint");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(body->GetDetectCollisions());
}

TEST_F(ProjectileTest, ACollisionReenteringFromItsOwnCallbacksDoesNotDamageAgain) {
    enum class From { LandingEffect, DamageListener };
    for (const From from : {From::LandingEffect, From::DamageListener}) {
        SCOPED_TRACE(from == From::LandingEffect ? "landing effect" : "damage listener");
        journal.clear();
        // The fixture serves both rounds; effects still awake from the first would spoil the count
        // of two in the second.
        pool->RecycleAll();
        Health* ground = Damageable(floor->GetGameObject());
        Projectile* projectile = Launch({0.0f, 20.0f, 0.0f}, [](Projectile& p) {
            p._CollisionAction = Action::Drop;
            p._DamageOnFirstCollision = 10.0f;
        });
        // The contact is made by hand, so the test decides exactly when the collision happens. One
        // contact point is included, as a landing effect is placed at a contact.
        engine::Collision contact;
        contact.collider = floor;
        contact.gameObject = floor->GetGameObject();
        contact.contacts.push_back({});
        int reentries = 0;
        const std::function<void()> reenter = [&] {
            // Re-enters once only. The nested collision wakes a landing effect of its own, which
            // calls the hook again, and without the counter that would recurse without end.
            if (reentries++ == 0) {
                projectile->OnCollisionEnter(contact);
            }
        };
        if (from == From::LandingEffect) {
            WakeHook::onEnable = reenter;
        } else {
            // Added after the listener that journals the damage, so "damage" is written before the
            // nested call writes its "collision", as the expected order demands.
            ground->_OnDamage.AddListener(reenter);
        }
        // One frame high above the floor, so the handmade contact is the projectile's first
        // collision.
        Step();
        projectile->OnCollisionEnter(contact);
        WakeHook::onEnable = nullptr;
        // The hook runs for both landing effects, the outer and the nested one, and counts 2. The
        // damage listener runs once, because the nested collision deals no damage.
        EXPECT_GE(reentries, 1);
        EXPECT_EQ(ActiveEffects().size(), 2u) << "each collision marks the floor";
        EXPECT_THAT(journal, ElementsAre("spawn", "damage:floor:90", "collision", "collision"));
        EXPECT_FLOAT_EQ(ground->HealthCount(), 90.0f);
        // Removes this round's health and its listeners from the shared floor, so the next round
        // starts again from full points. The shell goes too, or it would fall on into that round.
        engine::Object::DestroyImmediate(ground);
        engine::Object::DestroyImmediate(shell.Get());
    }
}

TEST_F(ProjectileTest, AHitTargetsListenerMayDestroyTheProjectileMidCollision) {
    Health* target = Target("Target", {0.0f, 10.0f, 0.0f});
    Launch({0.0f, 12.0f, 0.0f}, [](Projectile& p) {
        // Sticking, detonation and area damage are all switched on, so each step that could follow
        // the damage has a reason to touch the destroyed projectile.
        p._CollisionAction = Action::Stick;
        p._DamageOnFirstCollision = 10.0f;
        p._WillDetonateOnCollision = true;
        p._GameObjectToSpawnOnDetonation = engine::Resources::Load("Blast");
        p._MaximumDetonationAreaDamage = 50.0f;
    });
    // Destroyed at once, not at the frame's end, so the object is already gone when the damage
    // call returns into the collision handling. `shell` is read when the listener runs, by which
    // time the launch has set it.
    target->_OnDamage.AddListener([this] { engine::Object::DestroyImmediate(shell.Get()); });
    ASSERT_TRUE(StepUntilCollisions(1));
    Step();
    EXPECT_TRUE(shell.IsMissing());
    // The collision event is still raised although its projectile is gone. Area damage would have
    // shown up as a second damage entry for the target.
    EXPECT_THAT(journal, ElementsAre("spawn", "damage:Target:90", "collision"));
    EXPECT_EQ(Roots("Blast"), 0) << "nothing left to go off";
    EXPECT_EQ(Roots("StickPoint"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace kittest
