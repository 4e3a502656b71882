/*
 * Runs a particle emitter as a small state machine over a list of ages. The public calls reach one
 * system, or it and those below, through ForEach. OnUpdate hands each frame's time to Advance,
 * which ages, removes and then emits. A stopped system still goes through Advance, without
 * emitting, until its list is empty; a paused one skips it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // This system first, then those below it.
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) {
        fn(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // Only a start from stopped resets the clock and the owed fraction; resuming keeps both.
        // Particles still fading from the last run are kept either way.
        if (system.state_ == State::Stopped) {
            system.time_ = 0.0f;
            system.owed_ = 0.0f;
            ++system.starts_;
        }
        system.state_ = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (system.state_ == State::Playing) {
            system.state_ = State::Paused;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) {
        system.state_ = State::Stopped;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            system.ages_.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.ages_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw ArgumentError("a particle system cannot simulate " + std::to_string(seconds) +
                            " seconds");
    }
    ForEach(withChildren, [seconds, restart](ParticleSystem& system) {
        if (restart) {
            system.ages_.clear();
            system.time_ = 0.0f;
            system.owed_ = 0.0f;
        }
        // Emits whatever the state was; pausing afterwards keeps later updates from moving the
        // result on.
        system.Advance(seconds, true);
        system.state_ = State::Paused;
    });
}

void ParticleSystem::OnUpdate() {
    if (state_ == State::Paused || (state_ == State::Stopped && ages_.empty())) {
        return;
    }
    Advance(Time::DeltaTime(), state_ == State::Playing);
}

void ParticleSystem::Advance(float seconds, bool emit) {
    if (emit) {
        time_ += seconds;
    }
    for (float& age : ages_) {
        age += seconds;
    }
    std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
    if (!emit) {
        return;
    }
    // A rate that is not a number emits nothing, rather than a count no integer holds.
    const float rate = std::isfinite(emissionRate) ? std::max(emissionRate, 0.0f) : 0.0f;
    owed_ += rate * seconds;
    // Carries fractions between steps: at rate 10 and steps of 0.016 s each adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    const float whole = std::floor(owed_);
    owed_ -= whole;
    const auto room =
        static_cast<float>(std::max(maxParticles, 0)) - static_cast<float>(ages_.size());
    // The whole part has already left owed_, so particles over the limit are dropped, not saved
    // up: with 998 of 1000 alive and 5 due, 2 are added. Room is negative after maxParticles is
    // lowered, hence the inner max.
    const int count = static_cast<int>(std::clamp(whole, 0.0f, std::max(room, 0.0f)));
    ages_.insert(ages_.end(), static_cast<std::size_t>(count), 0.0f);
}

}  // namespace engine
