/*
 * Implements the waits as two steps: Arm turns a relative duration into an absolute due time or
 * frame, and IsDue is then polled against the clock. Conditions have nothing to arm and just ask
 * their predicate. The free functions build the awaiters, checking arguments there so that a bad
 * one fails at the call and not in a later frame.
 */
#include "engine/tasks/Awaiters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Errors.h"

namespace engine {

namespace {

// Sums of frame times drift by a few ulps (60 x 1/60 may fall just short of 1), so a delay counts
// as due within a microsecond of its end.
constexpr double kDueTolerance = 1e-6;

double Now(const Clock& clock, TimeBase base) {
    return base == TimeBase::Real ? clock.GetUnscaledTime() : clock.GetTime();
}

}  // namespace

// --- delays ------------------------------------------------------------------------------------

DelayAwaiter::DelayAwaiter(double seconds, TimeBase base, CancellationToken token)
    : Waiter(detail::WakePoint::Advance), seconds_(seconds), base_(base), token_(std::move(token)) {
    // A NaN would pass through the std::max in Arm into due_, and the comparison in IsDue would
    // then stay false, so the wait would never end.
    if (std::isnan(seconds)) {
        throw ArgumentError("a delay needs a duration, not NaN");
    }
}

void DelayAwaiter::Arm(const Clock& clock) {
    // Counted from the moment of arming, not from construction. Negative durations are raised to
    // 0: armed at time 10, a delay of -3 is due at 10.
    due_ = Now(clock, base_) + std::max(seconds_, 0.0);
}

bool DelayAwaiter::IsDue(const Clock& clock) {
    // Tested before the time, so that a cancellation wins when both fall in the same poll;
    // await_resume later returns this flag.
    if (token_.IsCancellationRequested()) {
        cancelled_ = true;
        return true;
    }
    return Now(clock, base_) + kDueTolerance >= due_;
}

DelayAwaiter Delay(int milliseconds, TimeBase base, CancellationToken token) {
    // The divisor is a double to keep fractions: 1500 gives 1.5 seconds, where integer division
    // would give 1.
    return DelayAwaiter(milliseconds / 1000.0, base, std::move(token));
}

DelayAwaiter Delay(int milliseconds, CancellationToken token) {
    return DelayAwaiter(milliseconds / 1000.0, TimeBase::Scaled, std::move(token));
}

DelayAwaiter Delay(double seconds, TimeBase base, CancellationToken token) {
    return DelayAwaiter(seconds, base, std::move(token));
}

DelayAwaiter Delay(double seconds, CancellationToken token) {
    return DelayAwaiter(seconds, TimeBase::Scaled, std::move(token));
}

// --- frames and wake points --------------------------------------------------------------------

void FramesAwaiter::Arm(const Clock& clock) {
    // Awaited in frame 40 with frames_ at 3, the wait is due in frame 43.
    dueFrame_ = clock.GetFrameCount() + frames_;
}

bool FramesAwaiter::IsDue(const Clock& clock) {
    return clock.GetFrameCount() >= dueFrame_;
}

FramesAwaiter NextFrame() {
    return FramesAwaiter(1);
}

FramesAwaiter WaitFrames(int frames) {
    return FramesAwaiter(frames);
}

PointAwaiter EndOfFrame() {
    return PointAwaiter(detail::WakePoint::EndOfFrame);
}

PointAwaiter NextFixedStep() {
    return PointAwaiter(detail::WakePoint::FixedStep);
}

// --- conditions --------------------------------------------------------------------------------

UntilAwaiter::UntilAwaiter(std::function<bool()> predicate)
    : Waiter(detail::WakePoint::Advance), predicate_(std::move(predicate)) {
    if (!predicate_) {
        throw ArgumentError("WaitUntil needs a predicate");
    }
}

bool UntilAwaiter::IsDue(const Clock& clock) {
    (void)clock;
    try {
        return predicate_();
    } catch (...) {
        // Kept for await_resume, which rethrows it inside the waiting coroutine; returning true is
        // what gets that coroutine resumed. Otherwise the exception would escape into the code
        // that polls the waits.
        error_ = std::current_exception();
        return true;
    }
}

UntilAwaiter WaitUntil(std::function<bool()> predicate) {
    return UntilAwaiter(std::move(predicate));
}

UntilAwaiter WaitForOperation(std::shared_ptr<AsyncOperation> operation) {
    if (operation == nullptr) {
        throw ArgumentError("WaitForOperation needs an operation (the load may have been refused)");
    }
    // The lambda owns the shared pointer, so the operation lives as long as the predicate does.
    return UntilAwaiter([operation = std::move(operation)] { return operation->IsDone(); });
}

}  // namespace engine
