// Physics costs the game leans on: a masked ray shot into a flock of duck-sized colliders (every
// shot of every gun does one), and one fixed step of a scene with 50 dynamic bodies in motion.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kNonPlayer = 13;

engine::GameObject* At(const char* name, const glm::vec3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    return go;
}

// 100 ducks (0.3 m spheres on the damage layer) spread over a 10 x 10 grid 20 m away; the ray
// aims at one of them through the rest of the field.
void BM_MaskedRaycastIntoDuckField(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    const auto place = [](int i) {
        return glm::vec3(static_cast<float>(i % 10) * 1.5f - 7.0f,
                         static_cast<float>(i / 10) * 1.5f + 2.0f,
                         20.0f + static_cast<float>(i % 7));
    };
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* duck = At("duck", place(i));
        duck->SetLayer(kNonPlayer);
        duck->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    }
    engine::Physics& physics = engine::Physics::Get();
    const glm::vec3 eye(0.0f, 1.6f, 0.0f);
    const glm::vec3 aim = place(57) - eye;  // a duck in the middle of the flock
    runtime.Step(1.0 / 60.0);
    int hits = 0;
    for (auto _ : state) {
        auto hit = physics.Raycast(eye, aim, 100.0f, 1u << kNonPlayer);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    if (hits != static_cast<int>(state.iterations())) {
        state.SkipWithError("the ray missed the duck it aims at");
    }
}
BENCHMARK(BM_MaskedRaycastIntoDuckField);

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
