#pragma once
// A tween as game code sees it: the builder that a Tweens factory returns, and the handle that a
// finished builder turns into.
//
// A builder is a temporary that is configured by chaining, then committed: when it is converted to
// a Tween handle, or else at the end of the full expression that made it. Committing starts the
// tween at once unless it has a start delay, so its start callback, and for a zero duration its end
// value and its completion, take effect before the statement that created it finishes:
//
//     Tweens::To(group, getAlpha, setAlpha, 1.0f, 0.2f).SetRealTime().OnStart(show);  // show ran
//
// The chaining methods work on temporaries only, so a builder cannot be kept and committed later.
// A builder abandoned by an exception (a bad argument in the chain) commits nothing.

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
struct TweenState;
}

// A weak handle to a tween or delayed call; a default-made handle refers to nothing.
class Tween {
public:
    Tween() = default;

    // True while the tween waits for its delay or runs; false once it completed, was killed, was
    // dropped because its target was destroyed, or for an empty handle.
    bool IsActive() const;
    // Stops the tween. Without `complete` nothing more happens to its target and no callback runs.
    // With it, a tween that has not started yet starts (its start callback runs), then the end
    // value is written and the completion runs, all before this returns. Does nothing when not
    // active.
    void Kill(bool complete = false);

private:
    friend class TweenBuilder;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    std::weak_ptr<detail::TweenState> state_;
};

class TweenBuilder {
public:
    // Commits the tween unless it was converted to a handle already or an exception is unwinding.
    ~TweenBuilder();
    TweenBuilder(const TweenBuilder&) = delete;
    TweenBuilder& operator=(const TweenBuilder&) = delete;

    // Default OutQuad.
    TweenBuilder&& SetEase(Ease ease) &&;
    // Seconds (in the tween's time base) before it starts and reads its start value; default 0.
    // ArgumentError when negative or not finite.
    TweenBuilder&& SetDelay(float seconds) &&;
    // Number of runs, -1 for endless; each run restarts from the start value read when the tween
    // started. Default 1. ArgumentError for 0 or below -1.
    TweenBuilder&& SetLoops(int count) &&;
    // Reads the duration as a speed in value units per second (degrees per second for rotations);
    // the duration becomes distance / speed when the tween starts. ArgumentError when the speed is
    // not positive or the tween has no distance (delayed calls, punches, custom tweens).
    TweenBuilder&& SetSpeedBased(bool speedBased = true) &&;
    // Runs on the real (unscaled) clock, so it also runs at time scale 0. Default: scaled time.
    TweenBuilder&& SetRealTime(bool realTime = true) &&;
    // Runs once when the tween starts (after its delay), after the start value was read. Replaces
    // any earlier one. Exceptions it throws are logged.
    TweenBuilder&& OnStart(std::function<void()> callback) &&;
    // Runs once after the end value was written. Never runs for a killed or dropped tween.
    TweenBuilder&& OnComplete(std::function<void()> callback) &&;

    // Commits now and gives the handle.
    operator Tween() &&;

private:
    friend class Tweens;
    explicit TweenBuilder(std::shared_ptr<detail::TweenState> state);

    std::shared_ptr<detail::TweenState> state_;  // null once committed
    int exceptionsAtCreation_;
};

}  // namespace engine
