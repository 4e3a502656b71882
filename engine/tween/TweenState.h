#pragma once
// Internal to engine/tween: the state of one tween or delayed call, shared by the Tweens system
// (which owns it), the builder that configures it and the handles that watch it.

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine::detail {

// What a tween does to its target. Both calls run only while the target is not destroyed.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // Reads the start value; returns the distance to the end value (for speed-based durations).
    virtual double Begin() = 0;
    // Writes the value for the eased progress (0 at the start, 1 at the end, beyond for
    // overshoots).
    virtual void Apply(float eased) = 0;
    // False for tracks whose distance means nothing (punches, custom tweens).
    virtual bool HasDistance() const { return true; }
};

struct TweenState {
    std::shared_ptr<Object> target;     // keeps the target's memory alive; null: no target
    std::unique_ptr<TweenTrack> track;  // null for a delayed call
    double duration = 0.0;              // seconds; a speed until start when speedBased
    double delay = 0.0;                 // seconds
    double createdAt = 0.0;             // clock time of the commit, in the tween's time base
    int loops = 1;                      // -1: endless
    Ease ease = Ease::OutQuad;
    bool speedBased = false;
    bool realTime = false;
    bool started = false;
    bool finished = false;  // completed, killed or dropped: nothing more happens
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

}  // namespace engine::detail
