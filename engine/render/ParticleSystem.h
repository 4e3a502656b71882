#pragma once
// A particle emitter as data a renderer may draw: while playing it emits `emissionRate` particles
// per second of scaled time (up to maxParticles), each living `startLifetime` seconds, and counts
// the seconds it has played. Particles are ages only; where and how they fly is the renderer's.
//
// States: stopped (the start state), playing, paused. Play from stopped starts again at time 0,
// from paused it goes on. A stopped system keeps ageing the particles it has until they die, so a
// stop that does not clear lets the last ones fade; a paused one holds everything. The calls with
// `withChildren` also reach every particle system below this one's object (inactive ones too).

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ENGINE_TYPE_NAME("Engine.ParticleSystem")

    enum class State { Stopped, Playing, Paused };
    enum class StopBehavior {
        StopEmitting,          // the living particles age on until they die
        StopEmittingAndClear,  // they go at once
    };

    // Particles per second while playing; a negative or non-finite rate emits none.
    float emissionRate = 10.0f;
    // Seconds each particle lives; above 0, finite.
    float startLifetime = 5.0f;
    // The most particles alive at once; 0 or more.
    int maxParticles = 1000;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every particle; the state and the time stay.
    void Clear(bool withChildren = true);
    // Runs `seconds` of emission and ageing at once and leaves the system paused; `restart` first
    // clears it and sets its time to 0. ArgumentError for a negative or non-finite time.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    State GetState() const { return state_; }
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsStopped() const { return state_ == State::Stopped; }
    bool IsPaused() const { return state_ == State::Paused; }
    // Seconds played since the last start from stopped (or restart), in scaled time.
    float GetTime() const { return time_; }
    int GetParticleCount() const { return static_cast<int>(ages_.size()); }
    // Times Play started it from stopped: how often it began again.
    int GetStartCount() const { return starts_; }

protected:
    void OnUpdate() override;

private:
    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    // Ages the particles and, when emitting, emits for `seconds`.
    void Advance(float seconds, bool emit);

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float owed_ = 0.0f;  // fraction of a particle not yet emitted
    int starts_ = 0;
    std::vector<float> ages_;
};

}  // namespace engine
