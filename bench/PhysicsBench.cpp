// Physics costs the game leans on:
//  - a masked ray shot into a flock of 100 duck-sized spheres (every shot of every gun does one),
//    beside its anchor: the same ray into the same field built straight on Bullet, with nothing of
//    the engine around it. The engine's ray should cost at most 1.2 times the anchor's;
//  - one frame of a hunt's flock: 30 duck-sized colliders without bodies flown along curves by a
//    component, and one ray shot through them, with the frame's heap allocations ("allocs/frame",
//    goal 0);
//  - one fixed step of a scene with 50 dynamic bodies in motion.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kNonPlayer = 13;
constexpr int kFieldDucks = 100;
constexpr float kDuckRadius = 0.3f;
constexpr double kFrame = 1.0 / 60.0;
const glm::vec3 kEye(0.0f, 1.6f, 0.0f);

engine::GameObject* At(const char* name, const glm::vec3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    return go;
}

// The field: 100 ducks over a 10 x 10 grid about 20 m away; the ray aims at duck 57, in the middle
// of the flock, through the rest of the field.
glm::vec3 FieldPlace(int i) {
    return glm::vec3(static_cast<float>(i % 10) * 1.5f - 7.0f,
                     static_cast<float>(i / 10) * 1.5f + 2.0f, 20.0f + static_cast<float>(i % 7));
}
const glm::vec3 kFieldAim = FieldPlace(57) - kEye;

void BM_MaskedRaycastIntoDuckField(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    for (int i = 0; i < kFieldDucks; ++i) {
        engine::GameObject* duck = At("duck", FieldPlace(i));
        duck->SetLayer(kNonPlayer);
        duck->AddComponent<engine::SphereCollider>()->SetRadius(kDuckRadius);
    }
    engine::Physics& physics = engine::Physics::Get();
    for (int i = 0; i < 60; ++i) {
        runtime.Step(kFrame);  // as in a hunt: the flock has been up a second before a shot
    }
    int hits = 0;
    for (auto _ : state) {
        auto hit = physics.Raycast(kEye, kFieldAim, 100.0f, 1u << kNonPlayer);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    if (hits != static_cast<int>(state.iterations())) {
        state.SkipWithError("the ray missed the duck it aims at");
    }
}
BENCHMARK(BM_MaskedRaycastIntoDuckField);

// The anchor: the same field and ray on a bare Bullet collision world (the broadphase the engine
// uses, each duck filtered by its layer bit), its closest-hit callback masked to the ducks' layer.
void BM_MaskedRaycastIntoDuckFieldBulletAnchor(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btSphereShape sphere(kDuckRadius);
    std::vector<std::unique_ptr<btCollisionObject>> ducks;
    for (int i = 0; i < kFieldDucks; ++i) {
        auto duck = std::make_unique<btCollisionObject>();
        duck->setCollisionShape(&sphere);
        const glm::vec3 p = FieldPlace(i);
        duck->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        duck->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(duck.get(), 1 << kNonPlayer, -1);
        ducks.push_back(std::move(duck));
    }
    for (int i = 0; i < 50; ++i) {
        world.performDiscreteCollisionDetection();  // the same second of fixed steps
    }
    const glm::vec3 aim = glm::normalize(kFieldAim) * 100.0f;
    const btVector3 from(kEye.x, kEye.y, kEye.z);
    const btVector3 to = from + btVector3(aim.x, aim.y, aim.z);
    int hits = 0;
    for (auto _ : state) {
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        closest.m_collisionFilterGroup = -1;
        closest.m_collisionFilterMask = 1 << kNonPlayer;
        world.rayTest(from, to, closest);
        hits += closest.hasHit() && closest.m_collisionObject == ducks[57].get() ? 1 : 0;
        benchmark::DoNotOptimize(closest.m_hitPointWorld);
    }
    if (hits != static_cast<int>(state.iterations())) {
        state.SkipWithError("the ray missed the duck it aims at");
    }
    for (auto& duck : ducks) {
        world.removeCollisionObject(duck.get());
    }
}
BENCHMARK(BM_MaskedRaycastIntoDuckFieldBulletAnchor);

// Flies its object round a tilted ellipse that also bobs up and down, as a duck on its path.
class CurvedFlight : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.CurvedFlight")

    explicit CurvedFlight(float phase) : phase_(phase) {}

protected:
    void OnUpdate() override {
        const float t =
            static_cast<float>(std::fmod(engine::Time::CurrentTime() * 0.7, 6.283185307)) + phase_;
        GetTransform()->SetPositionAndRotation(
            {6.0f * std::sin(t), 3.0f + 0.8f * std::sin(2.0f * t + phase_),
             15.0f + 4.0f * std::cos(t)},
            glm::angleAxis(t, glm::vec3(0.0f, 1.0f, 0.0f)));
    }

private:
    float phase_;
};

void BM_FrameOfThirtyFlyingDucksAndAShot(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    At("floor", {0.0f, -0.5f, 0.0f})->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    constexpr int kFlock = 30;
    for (int i = 0; i < kFlock; ++i) {
        engine::GameObject* duck = At("duck", {0.0f, 3.0f, 15.0f});
        duck->SetLayer(kNonPlayer);
        duck->AddComponent<engine::SphereCollider>()->SetRadius(kDuckRadius);
        duck->AddComponent<CurvedFlight>(6.2831853f * static_cast<float>(i) / kFlock);
    }
    engine::Physics& physics = engine::Physics::Get();
    for (int i = 0; i < 60; ++i) {
        runtime.Step(kFrame);  // a second of flight: whatever is set up once is set up
    }
    const glm::vec3 aim(0.0f, 1.4f, 15.0f);  // through the middle of the flock's rounds
    int hits = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step(kFrame);
        auto hit = physics.Raycast(kEye, aim, 100.0f, 1u << kNonPlayer);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["hits/frame"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOfThirtyFlyingDucksAndAShot);

// 50 balls (spent cartridges, projectiles, fallen game) dropped over the floor with a sideways
// push: they fall, land and roll, each touching the floor. Every 100 steps (2 s) they are put back
// where they started, so each measured step belongs to the same repeating 2 s of play however
// many iterations the benchmark runs.
void BM_FixedStepFiftyDynamicBodies(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    At("floor", {0.0f, -0.5f, 0.0f})->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    struct Start {
        engine::Rigidbody* body;
        glm::vec3 position;
        glm::vec3 velocity;
    };
    std::vector<Start> balls;
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 position(static_cast<float>(i % 10) * 2.0f - 9.0f,
                                 1.0f + 0.1f * static_cast<float>(i % 4),
                                 static_cast<float>(i / 10) * 2.0f - 4.0f);
        const glm::vec3 velocity(0.2f * static_cast<float>(i % 3) - 0.2f, 0.0f,
                                 0.2f * static_cast<float>(i % 5) - 0.4f);
        engine::GameObject* ball = At("ball", position);
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        balls.push_back({ball->AddComponent<engine::Rigidbody>(), position, velocity});
    }
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % 100 == 0) {
            for (const Start& ball : balls) {
                ball.body->GetTransform()->SetPositionAndRotation(ball.position,
                                                                  glm::quat(1, 0, 0, 0));
                ball.body->SetVelocity(ball.velocity);
                ball.body->SetAngularVelocity(glm::vec3(0.0f));
            }
        }
        runtime.Step(0.02);  // exactly one fixed step
    }
}
BENCHMARK(BM_FixedStepFiftyDynamicBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
