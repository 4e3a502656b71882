// Particle systems as data: emission while playing, what stop, pause and clear keep, the
// simulate-and-restart path, and calls that reach the systems below.

#include "engine/render/ParticleSystem.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public RuntimeTest {
protected:
    // Frames of 1/64 s, exact in binary, so counts of emitted particles come out whole.
    static constexpr double kExactFrame = 1.0 / 64.0;
    // Steps the runtime by whole frames, so n frames advance the clock by exactly n/64 s and the
    // expected counts below can be read off as frames.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kExactFrame);
        }
    }
    // Hands back a system that has not been played, on a new object of its own. A rate of 64 makes
    // one particle per frame, and a lifetime in seconds times 64 is its length in frames.
    ParticleSystem* Make(const char* name, float rate, float lifetime) {
        auto* ps = engine::GameObject::Create(name)->AddComponent<ParticleSystem>();
        ps->emissionRate = rate;
        ps->startLifetime = lifetime;
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayingEmitsAtItsRateUpToTheCapAndParticlesDieOfAge) {
    ParticleSystem* ps = Make("smoke", 64.0f, 0.5f);
    // Without the cap this rate and lifetime would level off at 64 * 0.5 = 32 particles, so a
    // count of 20 can only come from the cap.
    ps->maxParticles = 20;
    Run(4);
    EXPECT_TRUE(ps->IsStopped()) << "a new system waits to be played";
    EXPECT_EQ(ps->GetParticleCount(), 0);

    ps->Play();
    Run(10);
    EXPECT_EQ(ps->GetParticleCount(), 10) << "one per frame at 64 per second";
    EXPECT_FLOAT_EQ(ps->GetTime(), 10.0f / 64.0f);
    Run(20);
    EXPECT_EQ(ps->GetParticleCount(), 20) << "held at the cap";
    // 40 frames are 0.625 s, longer than the 0.5 s lifetime, so no particle from the check above
    // is still alive here.
    Run(40);
    EXPECT_EQ(ps->GetParticleCount(), 20) << "old ones die and new ones take their place";
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsTheParticlesAndPlayFromStoppedStartsAtTimeZero) {
    // 0.125 s is 8 frames: after 8 frames the first particle is still alive, and 4 frames after
    // the stop half of the 8 are gone.
    ParticleSystem* ps = Make("sparks", 64.0f, 0.125f);
    ps->Play();
    Run(8);
    ps->Stop();
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(ps->GetParticleCount(), 8) << "stopping only ends the emission";
    Run(4);
    EXPECT_EQ(ps->GetParticleCount(), 4) << "the living ones age on";
    EXPECT_FLOAT_EQ(ps->GetTime(), 8.0f / 64.0f) << "a stopped system's time stands";

    ps->Play();
    EXPECT_EQ(ps->GetTime(), 0.0f);
    EXPECT_EQ(ps->GetStartCount(), 2);
    Run(2);
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->GetParticleCount(), 0);

    ps->Play();
    Run(3);
    ps->Pause();
    Run(20);
    EXPECT_EQ(ps->GetParticleCount(), 3) << "a paused system holds everything";
    EXPECT_FLOAT_EQ(ps->GetTime(), 3.0f / 64.0f);
    ps->Play();
    EXPECT_FLOAT_EQ(ps->GetTime(), 3.0f / 64.0f) << "play after pause goes on";
    ps->Clear();
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()) << "clearing leaves the state";
}

TEST_F(ParticleSystemTest, SimulateRunsAtOnceAndLeavesThePlaybackPaused) {
    ParticleSystem* ps = Make("dust", 10.0f, 5.0f);
    ps->Play();
    Run(64);
    // The last argument turns the restart off, so the half second is added to the 64 frames
    // already played: 1 + 0.5 = 1.5 s, and 10 per second gives 15, none of them near the 5 s
    // lifetime.
    ps->Simulate(0.5f, true, false);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_FLOAT_EQ(ps->GetTime(), 1.5f);
    EXPECT_EQ(ps->GetParticleCount(), 15);

    ps->Simulate(0.0f);
    EXPECT_EQ(ps->GetParticleCount(), 0) << "restart clears";
    EXPECT_EQ(ps->GetTime(), 0.0f);
    EXPECT_THROW(ps->Simulate(-1.0f), engine::ArgumentError);
}

TEST_F(ParticleSystemTest, CallsWithChildrenReachTheSystemsBelowOnly) {
    ParticleSystem* parent = Make("burst", 64.0f, 1.0f);
    ParticleSystem* child = Make("burst/trail", 64.0f, 1.0f);
    child->GetTransform()->SetParent(parent->GetTransform());
    // Switched off before Play, so the expectation that follows fails if the walk to the children
    // passes over inactive objects.
    child->GetGameObject()->SetActive(false);

    parent->Play();
    EXPECT_TRUE(child->IsPlaying()) << "inactive children are told too";
    parent->Stop(false);
    EXPECT_TRUE(child->IsPlaying());
    child->Stop();
    EXPECT_TRUE(parent->IsStopped());
}

}  // namespace
}  // namespace enginetest
