/*
 * Runs tweens and delayed calls from creation to removal. The factories check their arguments and
 * pack a state into a builder; on commit the state gets its clock stamp, joins the list and is
 * stepped once. After that OnAdvance steps the list, and a step waits out the delay, starts the
 * tween, writes an eased value or completes it. The finished flag is the shared signal: killing,
 * dropping, failing and completing set it, later steps skip the state, and Compact erases it. Code
 * that calls back into the game must expect that flag to change under it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace {

// Clock times are sums of frame times and durations arrive as floats (0.2f is 0.2000000030 s): a
// tween due after exactly 12 frames of 1/60 s must not wait a 13th for rounding. A microsecond
// is far below any frame time.
constexpr double kTimeEpsilon = 1e-6;

template <class T>
double Distance(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        return std::abs(static_cast<double>(b) - static_cast<double>(a));
    } else {
        // Straight-line length over all components: (0, 0, 0) to (3, 4, 0) is 5, which takes 2 s
        // at a speed of 2.5.
        return glm::length(b - a);
    }
}

// A value between two ends, read and written through the game's getter and setter.
template <class T>
class ValueTrack final : public detail::TweenTrack {
public:
    ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    double Begin() override {
        start_ = getter_();
        return Distance(start_, end_);
    }
    void Apply(float eased) override { setter_(LerpExactEnd(start_, end_, eased)); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    // Holds the real start value only after Begin, so Start has to come before any Apply.
    T start_{};
    T end_;
};

template <class T>
std::unique_ptr<detail::TweenTrack> MakeValueTrack(std::function<T()> getter,
                                                   std::function<void(T)> setter, T end) {
    // Checked at creation so the caller gets the error; an empty function would otherwise throw
    // only at the start, where Start merely logs it.
    if (!getter || !setter) {
        throw ArgumentError("a value tween needs both a getter and a setter");
    }
    return std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), end);
}

class CustomTrack final : public detail::TweenTrack {
public:
    explicit CustomTrack(std::function<void(float)> apply) : apply_(std::move(apply)) {}
    double Begin() override { return 0.0; }
    void Apply(float eased) override { apply_(eased); }
    // Begin reports 0, which would turn any speed into a zero duration.
    bool HasDistance() const override { return false; }

private:
    std::function<void(float)> apply_;
};

Object* RequireTarget(Object* target) {
    if (target == nullptr) {
        throw ArgumentError("a tween needs a target object (got null)");
    }
    return target;
}

// A state without a target is never destroyed, so an untargeted delayed call stays until it runs
// or is killed.
bool TargetDestroyed(const detail::TweenState& state) {
    return state.target && state.target->IsDestroyed();
}

}  // namespace

Tweens::~Tweens() = default;

Tweens& Tweens::Get() {
    return Runtime::Current().GetOrAddSystem<Tweens>();
}

// Filters the list because finished states stay in it until Compact, and a destroyed target is
// noticed only at the next step.
int Tweens::GetActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& state) {
        return !state->finished && !TargetDestroyed(*state);
    }));
}

// --- Creation ------------------------------------------------------------------------------------

TweenBuilder Tweens::Make(Object* target, std::unique_ptr<detail::TweenTrack> track, float duration,
                          std::function<void()> onComplete) {
    Get();  // a missing runtime shows here, not when the builder commits
    if (!std::isfinite(duration) || duration < 0.0f) {
        throw ArgumentError(
            "tween duration must be a finite number of seconds, not negative (got " +
            std::to_string(duration) + ")");
    }
    auto state = std::make_shared<detail::TweenState>();
    if (target != nullptr) {
        target->ThrowIfDestroyed();
        // The lock gives null for an object no shared_ptr owns, such as one on the stack; the
        // state could not keep its memory alive.
        state->target = target->weak_from_this().lock();
        if (!state->target) {
            throw ArgumentError("tween target '" + target->GetNameUnchecked() +
                                "' is not an object owned by the engine");
        }
    }
    state->track = std::move(track);
    state->duration = duration;
    state->onComplete = std::move(onComplete);
    return TweenBuilder(std::move(state));
}

TweenBuilder Tweens::To(Object* target, std::function<float()> getter,
                        std::function<void(float)> setter, float end, float duration) {
    return Make(RequireTarget(target), MakeValueTrack(std::move(getter), std::move(setter), end),
                duration);
}

TweenBuilder Tweens::To(Object* target, std::function<glm::vec2()> getter,
                        std::function<void(glm::vec2)> setter, glm::vec2 end, float duration) {
    return Make(RequireTarget(target), MakeValueTrack(std::move(getter), std::move(setter), end),
                duration);
}

TweenBuilder Tweens::To(Object* target, std::function<glm::vec3()> getter,
                        std::function<void(glm::vec3)> setter, glm::vec3 end, float duration) {
    return Make(RequireTarget(target), MakeValueTrack(std::move(getter), std::move(setter), end),
                duration);
}

TweenBuilder Tweens::To(Object* target, std::function<glm::vec4()> getter,
                        std::function<void(glm::vec4)> setter, glm::vec4 end, float duration) {
    return Make(RequireTarget(target), MakeValueTrack(std::move(getter), std::move(setter), end),
                duration);
}

TweenBuilder Tweens::Custom(Object* target, float duration, std::function<void(float)> apply) {
    if (!apply) {
        throw ArgumentError("a custom tween needs an apply function");
    }
    return Make(RequireTarget(target), std::make_unique<CustomTrack>(std::move(apply)), duration);
}

// The wait is stored as the duration and the call as the completion, with no track. Committed at
// clock 10 with 3 seconds, it starts at once and Step completes it, making the call, when the
// clock reaches 13.
TweenBuilder Tweens::DelayedCall(float seconds, std::function<void()> call, Object* target) {
    if (!call) {
        throw ArgumentError("a delayed call needs a function to call");
    }
    return Make(target, nullptr, seconds, std::move(call));
}

// --- Stepping ------------------------------------------------------------------------------------

void Tweens::Commit(std::shared_ptr<detail::TweenState> state) {
    const Clock& clock = Runtime::Current().GetClock();
    state->createdAt = state->realTime ? clock.GetUnscaledTime() : clock.GetTime();
    // Listed before it is stepped, so a start callback can already find it through Kill, and
    // tweens made by that callback land behind it in the order.
    tweens_.push_back(state);
    // Without a delay the tween starts now, so its start callback (and a zero duration's end
    // value and completion) happen inside the call that made it.
    Step(*state, clock.GetTime(), clock.GetUnscaledTime());
}

void Tweens::OnAdvance() {
    const Clock& clock = Runtime::Current().GetClock();
    const double scaledNow = clock.GetTime();
    const double realNow = clock.GetUnscaledTime();
    // Tweens made by callbacks during this loop are appended and already stepped at their commit;
    // elements are never removed inside the loop, so the states stay where they are.
    const size_t count = tweens_.size();
    // Walks by index because a callback's commit may reallocate the vector. The finished check is
    // made per element, since an earlier tween's callback may have killed a later one in this
    // pass.
    for (size_t i = 0; i < count; ++i) {
        detail::TweenState* state = tweens_[i].get();
        if (!state->finished) {
            Step(*state, scaledNow, realNow);
        }
    }
    Compact();
}

bool Tweens::Step(detail::TweenState& state, double scaledNow, double realNow) {
    if (state.finished) {
        return false;
    }
    if (TargetDestroyed(state)) {
        state.finished = true;
        return false;
    }
    const double now = state.realTime ? realNow : scaledNow;
    // Time since the end of the delay; negative while the tween still waits.
    const double t = now - state.createdAt - state.delay;
    if (t + kTimeEpsilon < 0.0) {
        return true;
    }
    if (!state.started && !Start(state)) {
        return false;
    }
    const double run = state.duration;
    // A run that is not positive completes even when endless, which also keeps zero out of the
    // division below. Otherwise only a finite loop count can end the tween: 3 loops of 2 s
    // complete at t = 6.
    if (!(run > 0.0) || (state.loops > 0 && t + kTimeEpsilon >= run * state.loops)) {
        Complete(state);
        return false;
    }
    // Position within the current run: t = 4.5 with 2 s runs gives 0.5, a progress of 0.25. The
    // epsilon lets t be slightly below zero, and fmod would keep that sign, hence the max.
    const double local = std::fmod(std::max(t, 0.0), run);
    return ApplyGuarded(state, Evaluate(state.ease, static_cast<float>(local / run)));
}

bool Tweens::Start(detail::TweenState& state) {
    // Set before game code runs, so a start callback that kills its own tween with completion goes
    // straight to Complete instead of starting it again.
    state.started = true;
    double distance = 0.0;
    if (state.track) {
        try {
            distance = state.track->Begin();
        } catch (...) {
            state.finished = true;
            LogException(std::current_exception(), state.target.get());
            return false;
        }
    }
    if (state.speedBased) {
        // A distance of 10 at speed 4 becomes 2.5 s. A distance of 0 gives a zero duration, so the
        // tween completes in the same step.
        state.duration = distance / state.duration;  // the duration field held the speed
    }
    if (state.onStart) {
        InvokeGuarded(state.target.get(), state.onStart);
    }
    // The start callback may have killed the tween or destroyed its target.
    if (TargetDestroyed(state)) {
        state.finished = true;
    }
    return !state.finished;
}

void Tweens::Complete(detail::TweenState& state) {
    // Set first, so a setter or completion callback that kills this tween finds it finished and
    // cannot complete it twice.
    state.finished = true;
    if (state.track) {
        try {
            // Passes 1 directly rather than through the ease, so the last write does not depend on
            // the curve. If it throws, the completion callback is skipped.
            state.track->Apply(1.0f);
        } catch (...) {
            LogException(std::current_exception(), state.target.get());
            return;
        }
    }
    if (state.onComplete) {
        InvokeGuarded(state.target.get(), state.onComplete);
    }
}

bool Tweens::ApplyGuarded(detail::TweenState& state, float eased) {
    // A delayed call has nothing to write while it waits.
    if (!state.track) {
        return true;
    }
    try {
        state.track->Apply(eased);
        return true;
    } catch (...) {
        state.finished = true;
        LogException(std::current_exception(), state.target.get());
        return false;
    }
}

void Tweens::Compact() {
    std::erase_if(tweens_, [](const auto& state) { return state->finished; });
}

// --- Killing -------------------------------------------------------------------------------------

void Tweens::KillNow(detail::TweenState& state, bool complete) {
    if (state.finished) {
        return;
    }
    if (!complete || TargetDestroyed(state)) {
        state.finished = true;
        return;
    }
    // Ignores any remaining delay. Start must still run to read the start value; if it fails, or
    // its callback ends the tween, there is no completion.
    if (!state.started && !Start(state)) {
        return;
    }
    Complete(state);
}

// Only sets flags and leaves the list's size alone, so a callback may call it while OnAdvance is
// looping.
int Tweens::Kill(const Object* target) {
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    for (const auto& state : Get().tweens_) {
        if (!state->finished && state->target.get() == target) {
            state->finished = true;
            ++killed;
        }
    }
    return killed;
}

void Tweens::KillAll() {
    for (const auto& state : Get().tweens_) {
        state->finished = true;
    }
}

void Tweens::OnShutdown() {
    tweens_.clear();
}

}  // namespace engine
