// The fire step's output: rays with their spread, hits on the damage layer (Health up the
// hierarchy, blood splatter) and elsewhere (impact effect), ignorable layers, the push into rigid
// bodies, pellets that share the damage, and launched projectiles.

#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "kit/weapon_systems/fire/FireHandler.h"
#include "tests/kit/weapon_systems/fire/FireFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WS::Fire::FireHandler;

// Boxes on this layer take the branch with damage and blood, while a box on layer 0 gets the
// impact effect instead. The number must match the layer the fire step treats as damageable, or
// the damage tests would find impacts and untouched health.
constexpr int kDamageLayer = 13;
// The front face of a 1 m thick box centred 10 m down the ray.
constexpr float kWallFace = 9.5f;

// One row of the layer table: the target's setup, then what a single shot must leave behind. In
// these rows a hit gives blood or an impact, never both.
struct HitCase {
    const char* name;
    int layer;
    bool healthOnParent;
    bool bloodTemplate;
    float healthAfter;  // 100 when nothing is damaged
    std::size_t bloods;
    std::size_t impacts;
};

class RayHitTest : public FireTest, public ::testing::WithParamInterface<HitCase> {};

// The blood template reaches the fire manager only through its constructor, so the manager is
// rebuilt before the shot. The impact template sits on the gun, which is passed in at each step,
// so it can be set at any time before firing.
TEST_P(RayHitTest, DamageAndEffectFollowTheHitLayer) {
    const HitCase& c = GetParam();
    // The templates built by MakeEffect hold a reference to these vectors, so the vectors must
    // outlive the shot.
    std::vector<engine::Ref<engine::GameObject>> bloods;
    std::vector<engine::Ref<engine::GameObject>> impacts;
    RebuildFire(c.bloodTemplate ? MakeEffect("Blood", bloods) : nullptr);
    gun->RayModeProperty.ImpactPrefab = MakeEffect("Impact", impacts);
    MakeTarget({0.0f, 0.0f, 10.0f}, c.layer, c.healthOnParent);
    input->IsFireDetected = true;
    FireStep();

    // MakeTarget sets `health` only when the row asks for it. In the row without Health the
    // pointer stays null and healthAfter goes unchecked.
    if (health != nullptr) {
        EXPECT_EQ(health->HealthCount(), c.healthAfter);
    }
    EXPECT_EQ(bloods.size(), c.bloods);
    EXPECT_EQ(impacts.size(), c.impacts);
}

// An 80 means the one shot took 20 of the 100 points. The second row shows that blood depends on
// the layer alone, and the third that damage does not need a blood template.
INSTANTIATE_TEST_SUITE_P(
    Layers, RayHitTest,
    ::testing::Values(
        HitCase{"DamageLayerWithHealthOnAParent", kDamageLayer, true, true, 80.0f, 1, 0},
        HitCase{"DamageLayerWithoutHealth", kDamageLayer, false, true, 100.0f, 1, 0},
        HitCase{"DamageLayerWithoutBloodTemplate", kDamageLayer, true, false, 80.0f, 0, 0},
        HitCase{"OtherLayerTakesNoDamage", 0, true, true, 100.0f, 0, 1}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

// Both parts rest on zero spread: the ray runs straight along +z, so it meets the front face at z
// = 9.5, where the normal points back at the shooter along -z.
TEST_F(FireTest, TheImpactSitsOnTheHitPointFacingAlongTheNormalForOneSecond) {
    std::vector<engine::Ref<engine::GameObject>> impacts;
    gun->RayModeProperty.ImpactPrefab = MakeEffect("Impact", impacts);
    MakeTarget({0.0f, 0.0f, 10.0f}, 0, false);
    input->IsFireDetected = true;
    FireStep();
    ASSERT_EQ(impacts.size(), 1u);
    const engine::Transform* effect = impacts[0]->GetTransform();
    EXPECT_NEAR(glm::distance(effect->GetPosition(), glm::vec3(0.0f, 0.0f, kWallFace)), 0.0f,
                1e-4f);
    EXPECT_NEAR(glm::distance(effect->Forward(), glm::vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-4f);
    // At 60 frames per second, 58 steps are about 0.97 s, just short of the effect's life. The 4
    // further steps reach about 1.03 s, when the Ref must test false because its object is gone.
    for (int i = 0; i < 58; ++i) {
        Step();
    }
    EXPECT_TRUE(impacts[0]);
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    EXPECT_FALSE(impacts[0]);
}

// Each of the 8 pellets carries 40 / 8 = 5 points, so all of them together take 40 and leave 60.
// With a spread of 0.05 a pellet strays at most 9.5 * 0.05 / 0.95 = 0.5 m at the wall, well inside
// the box's 5 m half width, so none can miss.
TEST_F(FireTest, PelletsShareTheDamageOfOneShot) {
    std::vector<engine::Ref<engine::GameObject>> bloods;
    RebuildFire(MakeEffect("Blood", bloods));
    gun->OutputPerShot = 8;
    gun->DamagePerShot = 40.0f;
    gun->HipSpread = 0.05f;
    MakeTarget({0.0f, 0.0f, 10.0f}, kDamageLayer, true);
    input->IsFireDetected = true;
    FireStep();
    EXPECT_EQ(bloods.size(), 8u);
    EXPECT_FLOAT_EQ(health->HealthCount(), 60.0f);
    // One hook, one magazine decrement for the whole shot.
    EXPECT_THAT(journal, ElementsAre("crosshair:fire", "ammo:9"));
}

TEST_F(FireTest, RaysPassThroughIgnorableLayersAndStopAtTheRange) {
    std::vector<engine::Ref<engine::GameObject>> impacts;
    gun->RayModeProperty.ImpactPrefab = MakeEffect("Impact", impacts);
    // This box is nearer than the other, so a ray that did not ignore layer 9 would leave its
    // impact at z = 4.5.
    MakeTarget({0.0f, 0.0f, 5.0f}, 9, false);
    MakeTarget({0.0f, 0.0f, 10.0f}, 0, false);
    RebuildFire(nullptr, 1u << 9);
    input->IsFireDetected = true;
    FireStep();
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_NEAR(impacts[0]->GetTransform()->GetPosition().z, kWallFace, 1e-4f);

    // The range now ends 0.5 m before the wall's face at 9.5. Clearing the countdown lets the
    // second shot out at once, and the two trace events prove that it was fired although no impact
    // was added.
    gun->RayModeProperty.Range = 9.0f;
    records[0].NextShotCountDown = 0.0f;
    FireStep();
    EXPECT_EQ(impacts.size(), 1u);
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(FireTest, AHitRigidBodyIsPushedAwayFromTheShooterAndStillDamaged) {
    std::vector<engine::Ref<engine::GameObject>> bloods;
    RebuildFire(MakeEffect("Blood", bloods));
    gun->RayModeProperty.ImpactForce = 100.0f;
    engine::GameObject* hitBox = MakeTarget({0.0f, 0.0f, 10.0f}, kDamageLayer, true);
    // Gravity is off so that the velocity read below comes from the hit alone.
    auto* body = hitBox->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    input->IsFireDetected = true;
    FireStep();
    for (int i = 0; i < 3; ++i) {  // at least one fixed step
        Step();
    }
    // 100 N along +z on 1 kg over one 0.02 s step.
    EXPECT_NEAR(glm::distance(body->GetVelocity(), glm::vec3(0.0f, 0.0f, 2.0f)), 0.0f, 1e-3f);
    EXPECT_EQ(health->HealthCount(), 80.0f);
    EXPECT_EQ(bloods.size(), 1u);
}

// Spread is zero, so all 4 pellets follow one line: the first meets the target at 5 m, and the
// other 3 reach the wall behind it once the target is gone.
TEST_F(FireTest, ADamageListenerMayDestroyTheTargetAndTheRaySpawnMidShot) {
    std::vector<engine::Ref<engine::GameObject>> bloods;
    std::vector<engine::Ref<engine::GameObject>> impacts;
    RebuildFire(MakeEffect("Blood", bloods));
    gun->RayModeProperty.ImpactPrefab = MakeEffect("Impact", impacts);
    gun->OutputPerShot = 4;
    engine::GameObject* hitBox = MakeTarget({0.0f, 0.0f, 5.0f}, kDamageLayer, true);
    // No Health is asked for here, so `health` still points at the first target's component when
    // the listener is added.
    MakeTarget({0.0f, 0.0f, 10.0f}, 0, false);
    engine::GameObject* target = hitBox->GetParent();
    // The listener must run only once, since it reaches through `raySpawn`, whose object it
    // destroys. `health` dangles afterwards too, so the test judges the shot by its effects and
    // never reads the points.
    health->_OnDamage.AddListener([this, target] {
        engine::Object::DestroyImmediate(target);
        engine::Object::DestroyImmediate(raySpawn->GetGameObject());
    });
    input->IsFireDetected = true;
    FireStep();
    // The first pellet kills the target; the others fly on from where the shot began.
    EXPECT_EQ(bloods.size(), 1u);
    ASSERT_EQ(impacts.size(), 3u);
    EXPECT_NEAR(impacts[2]->GetTransform()->GetPosition().z, kWallFace, 1e-4f);
    EXPECT_THAT(journal, ElementsAre("crosshair:fire", "ammo:9"));
}

// An aim blend, a movement state and the spread they must select.
struct SpreadCase {
    const char* name;
    float aim;
    bool moving;
    float spread;
};

class SpreadTest : public FireTest, public ::testing::WithParamInterface<SpreadCase> {};

// The draws of the fire step are replayed from the same seed. This works only while the spread
// takes the first random numbers after seeding, three per ray and ray after ray; an extra draw in
// between would shift every later one.
TEST_P(SpreadTest, EachRayTakesItsOwnOffsetDrawnXThenYThenZ) {
    const SpreadCase& c = GetParam();
    gun->AimSpread = 0.01f;
    gun->HipSpread = 0.1f;
    gun->MovementSpread = 0.2f;
    gun->OutputPerShot = 2;
    aim = c.aim;
    moving = c.moving;
    EXPECT_EQ(FireHandler::GenerateSpreadVector(*gun, c.aim, c.moving), c.spread);

    std::vector<engine::Ref<engine::GameObject>> impacts;
    gun->RayModeProperty.ImpactPrefab = MakeEffect("Impact", impacts);
    // The wall is 100 m wide because a spread of 0.2 can carry a ray 9.5 * 0.2 / 0.8, about 2.4 m,
    // off the axis.
    MakeTarget({0.0f, 0.0f, 10.0f}, 0, false, glm::vec3(100.0f, 100.0f, 1.0f));
    input->IsFireDetected = true;
    engine::Random::InitState(1234);
    FireStep();
    ASSERT_EQ(impacts.size(), 2u);

    engine::Random::InitState(1234);
    for (const auto& impact : impacts) {
        // Separate statements fix the order of the draws, which C++ would leave open among the
        // arguments of one function call.
        const float x = engine::Random::Range(-c.spread, c.spread);
        const float y = engine::Random::Range(-c.spread, c.spread);
        const float z = engine::Random::Range(-c.spread, c.spread);
        const glm::vec3 direction{x, y, 1.0f + z};  // forward + offset
        // Stretches the ray until its z reaches the wall's face. With x = 0.1 and z = -0.05 the
        // direction's z is 0.95, the factor is 10 and the hit lies at x = 1.
        const glm::vec3 expected = direction * (kWallFace / direction.z);
        EXPECT_NEAR(glm::distance(impact->GetTransform()->GetPosition(), expected), 0.0f, 1e-3f);
    }
}

// Aim spread needs a blend of exactly 1 and then wins even while moving. At 0.99 the gun still
// spreads as from the hip, and movement spread replaces hip spread only below full aim.
INSTANTIATE_TEST_SUITE_P(AimAndMovement, SpreadTest,
                         ::testing::Values(SpreadCase{"FullyAimed", 1.0f, false, 0.01f},
                                           SpreadCase{"FullyAimedWhileMoving", 1.0f, true, 0.01f},
                                           SpreadCase{"AlmostAimed", 0.99f, false, 0.1f},
                                           SpreadCase{"HipWhileMoving", 0.0f, true, 0.2f}),
                         [](const ::testing::TestParamInfo<SpreadCase>& info) {
                             return info.param.name;
                         });

// The muzzle and the forward vector point different ways on purpose: the bullet's turn comes from
// the muzzle, its push from `forward`.
TEST_F(FireTest, ProjectilesLeaveTheMuzzleTurnedAndPushedAlongTheWeaponSpaceForward) {
    std::vector<engine::Ref<engine::GameObject>> bullets;
    gun->OutputTypeProperty = Weapon::OutputType::Projectile;
    // AddFreeBody gives each copy a Rigidbody to push but no collider, so two bullets born at the
    // same point do not shove each other apart.
    gun->ProjectileModeProperty.ProjectilePrefab = MakeEffect("Bullet", bullets, AddFreeBody);
    gun->ProjectileModeProperty.LaunchForce = 10.0f;
    gun->OutputPerShot = 2;
    muzzle->SetPosition({0.0f, 1.0f, 0.0f});
    forward = {1.0f, 0.0f, 0.0f};
    input->IsFireDetected = true;
    FireStep();
    ASSERT_EQ(bullets.size(), 2u);
    // No crosshair hook for projectiles.
    EXPECT_THAT(journal, ElementsAre("ammo:9"));

    const engine::Transform* bullet = bullets[0]->GetTransform();
    EXPECT_NEAR(glm::distance(bullet->GetPosition(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
    // A quarter turn about its own x axis points its forward down.
    EXPECT_NEAR(glm::distance(bullet->Forward(), glm::vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-4f);
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    // 10 N along +x on 1 kg over one 0.02 s step gives 0.2 m/s.
    const glm::vec3 velocity = bullets[0]->GetComponent<engine::Rigidbody>()->GetVelocity();
    EXPECT_NEAR(glm::distance(velocity, glm::vec3(0.2f, 0.0f, 0.0f)), 0.0f, 1e-3f);
}

// No ProjectilePrefab is set here. The step must neither throw nor stop early: the round is still
// taken and the trace event still sent.
TEST_F(FireTest, AProjectileGunWithoutItsTemplateStillSpendsTheShot) {
    gun->OutputTypeProperty = Weapon::OutputType::Projectile;
    input->IsFireDetected = true;
    FireStep();
    EXPECT_THAT(journal, ElementsAre("ammo:9"));
    EXPECT_EQ(shots.size(), 1u);
}

}  // namespace
}  // namespace kittest
