/*
 * Lets game code configure a tween in one chained expression and control it afterwards. The
 * setters write into a shared state and hand back the same builder, which commits that state to
 * Tweens when it is converted to a Tween or, failing that, when it is destroyed. A Tween only
 * observes the state, so holding one does not keep the tween alive.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Errors.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/Tweens.h"

namespace engine {

bool Tween::IsActive() const {
    const auto state = state_.lock();
    // A tween without a target is not ended by this test; one whose target was destroyed counts as
    // inactive even before it is marked finished.
    return state && !state->finished && !(state->target && state->target->IsDestroyed());
}

void Tween::Kill(bool complete) {
    // The lock holds the state for the whole call; once the state is gone, Kill does nothing.
    if (const auto state = state_.lock()) {
        Tweens::Get().KillNow(*state, complete);
    }
}

TweenBuilder::TweenBuilder(std::shared_ptr<detail::TweenState> state)
    : state_(std::move(state)), exceptionsAtCreation_(std::uncaught_exceptions()) {}

// Comparing counts rather than testing for any exception lets a tween built inside a destructor
// during unwinding still start: the count is 1 at both ends. If a setter throws, it is 0 at
// creation and 1 here, and the tween is dropped.
TweenBuilder::~TweenBuilder() {
    // A chain cut short by a bad argument must not leave half a tween running.
    if (state_ && std::uncaught_exceptions() == exceptionsAtCreation_) {
        // An exception that left a destructor would end the program, hence the guarded call.
        InvokeGuarded(state_->target.get(), [&] { Tweens::Get().Commit(std::move(state_)); });
    }
}

TweenBuilder&& TweenBuilder::SetEase(Ease ease) && {
    state_->ease = ease;
    return std::move(*this);
}

TweenBuilder&& TweenBuilder::SetDelay(float seconds) && {
    // NaN and infinity pass a plain `< 0` test, so they are caught by isfinite.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        throw ArgumentError("tween delay must be a finite number of seconds, not negative (got " +
                            std::to_string(seconds) + ")");
    }
    state_->delay = seconds;
    return std::move(*this);
}

TweenBuilder&& TweenBuilder::SetLoops(int count) && {
    if (count == 0 || count < -1) {
        throw ArgumentError("tween loop count must be 1 or more, or -1 for endless (got " +
                            std::to_string(count) + ")");
    }
    state_->loops = count;
    return std::move(*this);
}

TweenBuilder&& TweenBuilder::SetSpeedBased(bool speedBased) && {
    if (speedBased) {
        if (!state_->track || !state_->track->HasDistance()) {
            throw ArgumentError("this tween has no distance, so it cannot be speed based");
        }
        // In a speed-based tween the number given as the duration is read as the speed.
        if (!(state_->duration > 0.0)) {
            throw ArgumentError("a speed-based tween needs a positive speed (got " +
                                std::to_string(state_->duration) + ")");
        }
    }
    state_->speedBased = speedBased;
    return std::move(*this);
}

TweenBuilder&& TweenBuilder::SetRealTime(bool realTime) && {
    state_->realTime = realTime;
    return std::move(*this);
}

TweenBuilder&& TweenBuilder::OnStart(std::function<void()> callback) && {
    // Assigned, not added: a second call replaces the earlier callback.
    state_->onStart = std::move(callback);
    return std::move(*this);
}

TweenBuilder&& TweenBuilder::OnComplete(std::function<void()> callback) && {
    state_->onComplete = std::move(callback);
    return std::move(*this);
}

TweenBuilder::operator Tween() && {
    // The handle must be made first, as state_ may be empty after the move. The destructor then
    // skips an empty state.
    Tween handle(state_);
    Tweens::Get().Commit(std::move(state_));
    return handle;
}

}  // namespace engine
