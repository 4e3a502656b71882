// Rigid bodies: gravity and the kinematic switch, the four force modes, explosion impulses,
// constraints, velocities set before a body enters the simulation, and bodies coming and going.

#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Errors.h"

namespace physicstest {
namespace {

// Drives a running physics simulation and compares where rigid bodies end up, and how fast they
// move, with values worked out by hand. A test places bodies through the fixture's helpers,
// changes them through setters and force calls, then advances time, since gravity and continuous
// forces act only in a fixed step. Checks made before stepping pin down what has to take effect at
// once, such as impulses, frozen axes and collider attachment. Bodies of one test share a
// simulation, so they are set apart to keep them from touching.
class RigidbodyTest : public PhysicsTest {
protected:
    // A body high above the floor, out of everything's way.
    engine::Rigidbody* Floating(const std::string& name, float x, bool gravity = false) {
        // A free fall from 20 m takes about 2 s, so the shorter tests that use gravity end well
        // above the floor and no contact disturbs the numbers.
        engine::Rigidbody* body = Ball(name, {x, 20.0f, 0.0f});
        // Gravity is off unless asked for, so a velocity or position that changes can be put down
        // to the force under test.
        body->SetUseGravity(gravity);
        return body;
    }
    // Exactly one fixed step of 0.02 s.
    void FixedStep() { runtime.Step(0.02); }
};

TEST_F(RigidbodyTest, GravityAndTheKinematicSwitchDecideWhetherABodyFalls) {
    struct Case {
        const char* name;
        bool gravity;
        bool kinematic;
        bool falls;
    };
    const Case cases[] = {{"dynamic", true, false, true},
                          {"weightless", false, false, false},
                          {"kinematic", true, true, false}};
    std::vector<engine::Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bodies.push_back(Floating(cases[i].name, 2.0f * static_cast<float>(i), cases[i].gravity));
        bodies.back()->SetKinematic(cases[i].kinematic);
    }
    StepSeconds(0.5);
    // The expected fall uses the fixed time the clock really simulated, not the 0.5 s asked for,
    // so a step more or less does not break the formula. It holds because the bodies exist before
    // the first step of the test.
    const double fallTime = runtime.GetClock().GetFixedTime();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float y = bodies[i]->GetTransform()->GetPosition().y;
        if (cases[i].falls) {
            // The closed formula is for continuous motion, while the simulation adds up steps.
            // With 0.02 s steps over 0.5 s the two may differ by about 9.81 * 0.5 * 0.02 / 2 =
            // 0.05 m, hence the wide tolerance; velocity grows linearly and can be checked
            // tightly.
            EXPECT_NEAR(y, 20.0f - 0.5f * 9.81f * fallTime * fallTime, 0.1f) << cases[i].name;
            EXPECT_NEAR(bodies[i]->GetVelocity().y, -9.81f * fallTime, 1e-3f) << cases[i].name;
        } else {
            // Exact comparison is intended: a body that does not fall must not drift even by a
            // rounding error.
            EXPECT_EQ(y, 20.0f) << cases[i].name;
            EXPECT_EQ(bodies[i]->GetVelocity(), glm::vec3(0.0f)) << cases[i].name;
        }
    }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    // 10 units along x on a 2 kg body, over one fixed step of 0.02 s.
    struct Case {
        engine::ForceMode mode;
        float atOnce;
        float afterStep;
    };
    // Mass counts for Force and Impulse only, and the step length for Force and Acceleration only.
    // After one step this gives 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5 and 10.
    const Case cases[] = {{engine::ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
                          {engine::ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
                          {engine::ForceMode::Impulse, 5.0f, 5.0f},
                          {engine::ForceMode::VelocityChange, 10.0f, 10.0f}};
    std::vector<engine::Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bodies.push_back(Floating("body" + std::to_string(i), 3.0f * static_cast<float>(i)));
        bodies.back()->SetMass(2.0f);
        bodies.back()->AddForce({10.0f, 0.0f, 0.0f}, cases[i].mode);
        // Read before any step: the two instant modes already show in the velocity, while the two
        // continuous ones still read 0 because they wait for the next step.
        EXPECT_NEAR(bodies.back()->GetVelocity().x, cases[i].atOnce, 1e-5f) << i;
    }
    FixedStep();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(bodies[i]->GetVelocity().x, cases[i].afterStep, 1e-4f) << i;
    }
    // A force that stayed applied would bring the first body to 0.2 here instead of leaving it at
    // 0.1.
    FixedStep();
    EXPECT_NEAR(bodies[0]->GetVelocity().x, 0.1f, 1e-4f) << "a force acts for one step only";
}

TEST_F(RigidbodyTest, ForcesOnKinematicOrInactiveBodiesAreDropped) {
    engine::Rigidbody* kinematic = Floating("kinematic", 0.0f);
    kinematic->SetKinematic(true);
    engine::Rigidbody* inactive = Floating("inactive", 3.0f);
    inactive->GetGameObject()->SetActive(false);
    for (engine::Rigidbody* body : {kinematic, inactive}) {
        body->AddForce({0.0f, 0.0f, 100.0f}, engine::ForceMode::VelocityChange);
        // The centre lies 1 m behind the kinematic body in z, and radius 0 means no falloff, so a
        // push that got through would be at full strength.
        body->AddExplosionForce(100.0f, {0.0f, 20.0f, -1.0f}, 0.0f);
    }
    // Activating before stepping tells dropped from postponed: a velocity change of 100 kept for
    // later would carry the body some 20 m along z in the 0.2 s that follow.
    inactive->GetGameObject()->SetActive(true);
    StepSeconds(0.2);
    EXPECT_EQ(kinematic->GetTransform()->GetPosition(), glm::vec3(0.0f, 20.0f, 0.0f));
    EXPECT_EQ(inactive->GetTransform()->GetPosition(), glm::vec3(3.0f, 20.0f, 0.0f));
}

TEST_F(RigidbodyTest, AnExplosionPushesTheBodiesItReachesAwayFromItsCentre) {
    // As a detonating projectile does it: find the colliders in the radius, push their bodies.
    const glm::vec3 centre(0.0f, 20.0f, 0.0f);
    const float radius = 5.0f;
    engine::Rigidbody* east = Floating("east", 2.0f);
    engine::Rigidbody* west = Floating("west", -4.0f);
    engine::Rigidbody* beyond = Floating("beyond", 8.0f);
    for (const auto& collider : Physics().OverlapSphere(centre, radius)) {
        // Colliders without a body are found by the query too, and have nothing to push.
        if (engine::Rigidbody* body = collider->GetAttachedRigidbody()) {
            body->AddExplosionForce(10.0f, centre, radius, 0.0f, engine::ForceMode::Impulse);
        }
    }
    // The query does not return this body, so it is pushed directly to show that the force call
    // applies the radius by itself.
    beyond->AddExplosionForce(10.0f, centre, radius, 0.0f, engine::ForceMode::Impulse);

    // Strength falls off linearly with the distance from the centre to the body's position. With
    // mass 1, the body at 2 m gets 10 * (1 - 2 / 5) = 6 and the one at 4 m gets 10 * (1 - 4 / 5) =
    // 2, pointing the other way.
    EXPECT_NEAR(east->GetVelocity().x, 10.0f * (1.0f - 2.0f / radius), 1e-4f);
    EXPECT_NEAR(west->GetVelocity().x, -10.0f * (1.0f - 4.0f / radius), 1e-4f);
    EXPECT_EQ(beyond->GetVelocity(), glm::vec3(0.0f)) << "out of reach";
    EXPECT_NEAR(east->GetVelocity().y, 0.0f, 1e-5f);

    engine::Rigidbody* lifted = Floating("lifted", 0.0f);
    // Moved without a step in between, so the push has to work from the transform's current
    // position; the place it was created at is the explosion centre itself, which gives no
    // direction.
    lifted->GetTransform()->SetPosition({0.0f, 20.0f, 3.0f});
    // The upwards value of 3 lowers the point the push comes from, so the direction is (0, 3, 3)
    // normalised and y and z each get about 7.07.
    lifted->AddExplosionForce(10.0f, centre, 0.0f, 3.0f, engine::ForceMode::VelocityChange);
    const glm::vec3 v = lifted->GetVelocity();
    EXPECT_NEAR(glm::length(v), 10.0f, 1e-4f) << "radius 0: full force";
    EXPECT_NEAR(v.y, v.z, 1e-4f) << "pushed from 3 m below the centre: 45 degrees up";
    FixedStep();
    EXPECT_GT(lifted->GetTransform()->GetPosition().z, 3.0f);
}

TEST_F(RigidbodyTest, ConstraintsHoldFrozenAxesAndStopTheirMotionAtOnce) {
    engine::Rigidbody* held = Floating("held", 0.0f, true);
    held->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    held->SetVelocity({1.0f, 5.0f, 0.0f});
    // The frozen axis is cut out of the velocity as it is set, while the free x part passes
    // unchanged.
    EXPECT_EQ(held->GetVelocity(), glm::vec3(1.0f, 0.0f, 0.0f));

    engine::Rigidbody* spinner = Floating("spinner", 3.0f);
    spinner->SetAngularVelocity({0.0f, 3.0f, 0.0f});
    engine::Rigidbody* stopped = Floating("stopped", 6.0f, true);
    stopped->SetVelocity({0.0f, -3.0f, 2.0f});

    StepSeconds(0.5);
    EXPECT_EQ(held->GetTransform()->GetPosition().y, 20.0f) << "gravity cannot move it";
    // 1 m/s for 0.5 s; the tolerance is the distance covered in one 0.02 s step.
    EXPECT_NEAR(held->GetTransform()->GetPosition().x, 0.5f, 0.02f);
    // At 3 rad/s the ball turns about 1.5 rad, and the dot product of the quaternions is the
    // cosine of half that angle, roughly 0.73.
    EXPECT_LT(glm::dot(spinner->GetTransform()->GetRotation(), glm::quat(1, 0, 0, 0)), 0.99f)
        << "turning while free";

    spinner->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(spinner->GetAngularVelocity(), glm::vec3(0.0f));
    stopped->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(stopped->GetVelocity(), glm::vec3(0.0f));
    const glm::quat turned = spinner->GetTransform()->GetRotation();
    const glm::vec3 where = stopped->GetTransform()->GetPosition();
    StepSeconds(0.5);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_GT(std::abs(glm::dot(spinner->GetTransform()->GetRotation(), turned)), 0.99999f);
    EXPECT_EQ(stopped->GetTransform()->GetPosition(), where);

    stopped->SetConstraints(engine::RigidbodyConstraints::None);
    StepSeconds(0.2);
    // Freezing cleared the old velocity, so the fall starts again from rest, and a lower position
    // is enough to show that the body moves again.
    EXPECT_LT(stopped->GetTransform()->GetPosition().y, where.y) << "free to fall again";
}

TEST_F(RigidbodyTest, AVelocityGivenWhileInactiveCarriesIntoTheSimulation) {
    // The player's death body: placed, given the player's velocity, then activated.
    engine::GameObject* corpse = At("corpse", {0.0f, 20.0f, 0.0f});
    // Deactivated before the components are added, so the velocity is set on a body that has not
    // yet entered the simulation.
    corpse->SetActive(false);
    corpse->AddComponent<engine::SphereCollider>();
    auto* body = corpse->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({3.0f, 0.0f, 0.0f});
    // Moved after the body was added: activation has to pick up the transform's latest position,
    // which the exact check on z confirms.
    corpse->GetTransform()->SetPosition({0.0f, 20.0f, 5.0f});
    corpse->SetActive(true);
    StepSeconds(1.0);
    EXPECT_NEAR(corpse->GetTransform()->GetPosition().x, 3.0f, 0.1f);
    EXPECT_EQ(corpse->GetTransform()->GetPosition().z, 5.0f);
    corpse->SetActive(false);
    EXPECT_NEAR(body->GetVelocity().x, 3.0f, 1e-4f) << "kept while out";
}

TEST_F(RigidbodyTest, AddingOrRemovingABodyMakesItsCollidersDynamicOrStatic) {
    engine::SphereCollider* rock = Sphere("rock", {0.0f, 3.0f, 0.0f});
    StepSeconds(0.2);
    EXPECT_EQ(rock->GetTransform()->GetPosition().y, 3.0f) << "static without a body";

    auto* body = rock->GetGameObject()->AddComponent<engine::Rigidbody>();
    // The link between collider and body exists as soon as the component is added, without a step.
    EXPECT_EQ(rock->GetAttachedRigidbody(), body);
    // 0.3 s of falling covers roughly 0.45 m, which leaves the rock well clear of the floor when
    // its body is removed.
    StepSeconds(0.3);
    const float fallen = rock->GetTransform()->GetPosition().y;
    EXPECT_LT(fallen, 3.0f);

    // Immediate destruction lets the next line check the detached collider without running a
    // frame.
    engine::Object::DestroyImmediate(body);
    EXPECT_EQ(rock->GetAttachedRigidbody(), nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(rock->GetTransform()->GetPosition().y, fallen) << "static again";
    // The ray comes straight down on the rock, proving that the collider is still found by queries
    // where it stopped and no longer reports a body.
    auto hit = Physics().Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), rock);
    EXPECT_FALSE(hit->rigidbody);
}

TEST_F(RigidbodyTest, ABodyAtRestWakesWhenWhatHoldsItUpGoesAway) {
    // Long enough at rest for the simulation to deactivate the balls first.
    struct Case {
        const char* name;
        std::function<void(engine::BoxCollider& pad)> remove;
    };
    const Case cases[] = {
        {"disabled", [](engine::BoxCollider& pad) { pad.SetEnabled(false); }},
        {"moved",
         [](engine::BoxCollider& pad) {
             pad.GetTransform()->Translate({0.0f, 0.0f, 5.0f}, engine::Space::World);
         }},
        {"destroyed",
         [](engine::BoxCollider& pad) { engine::Object::Destroy(pad.GetGameObject()); }},
    };
    std::vector<std::pair<engine::Rigidbody*, engine::BoxCollider*>> scene;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = 3.0f * static_cast<float>(i);
        // The ball starts exactly at rest: pad centre 2.0, plus half its 0.2 height, plus the
        // ball's 0.5 radius gives 2.6.
        scene.emplace_back(Ball(cases[i].name, {x, 2.6f, 0.0f}),
                           Box("pad", {x, 2.0f, 0.0f}, {1.0f, 0.2f, 1.0f}));
    }
    StepSeconds(4.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Asserts that the ball still lies on its pad before the pad goes; otherwise a ball that
        // had fallen earlier would pass the final check.
        ASSERT_NEAR(scene[i].first->GetTransform()->GetPosition().y, 2.6f, 0.02f);
        cases[i].remove(*scene[i].second);
    }
    // Falling 2.1 m takes about 0.65 s, so one second also leaves time to settle on the floor,
    // where the centre rests at the radius, 0.5.
    StepSeconds(1.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(scene[i].first->GetTransform()->GetPosition().y, 0.5f, 0.02f)
            << cases[i].name << " fell to the floor";
    }
}

TEST_F(RigidbodyTest, BadBodyArgumentsRaise) {
    engine::Rigidbody* body = Floating("body", 0.0f);
    // NaN compares false with any number, so a plain test for mass <= 0 would let it through; it
    // needs its own cases.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::function<void()> calls[] = {
        [&] { body->SetMass(0.0f); },
        [&] { body->SetMass(-1.0f); },
        [&] { body->SetMass(nan); },
        [&] {
            body->SetVelocity({nan, 0.0f, 0.0f});
        },
        [&] {
            body->AddForce({0.0f, engine::Physics::kInfinity, 0.0f});
        },
        [&] { body->AddExplosionForce(1.0f, glm::vec3(0.0f), -1.0f); },
        [&] { body->AddExplosionForce(nan, glm::vec3(0.0f), 1.0f); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_THROW(calls[i](), engine::ArgumentError) << "call " << i;
    }
    // A rejected mass must leave the default of 1 in place.
    EXPECT_EQ(body->GetMass(), 1.0f);
}

}  // namespace
}  // namespace physicstest
