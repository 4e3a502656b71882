#pragma once
// What a task or routine can wait for. Each wait resumes its coroutine at one point of the frame:
//  - Delay, NextFrame, WaitFrames, WaitUntil, WaitForOperation: at the advance (step 7, after
//    OnUpdate), in the order the waits were registered;
//  - EndOfFrame: at the end of the frame (step 10), before deferred destruction;
//  - NextFixedStep: in the next fixed step, after the OnFixedUpdate pass.
// A wait registered during a pass is first polled at the next pass of its point, so a task that
// waits again right after resuming never resumes twice in one pass.
//
//     co_await Delay(100);                        // 100 ms of scaled time
//     co_await Delay(1.5, TimeBase::Real);        // seconds of real time
//     bool cancelled = co_await Delay(1000, token);
//     co_await WaitUntil([this] { return ready; });

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TimeBase.h"
#include "engine/tasks/Waiter.h"

namespace engine {

class AsyncOperation;

// Waits until `seconds` have passed in its time base, counted from the co_await; a duration of 0
// or less resumes at the next advance. co_await gives true when the token cancelled the wait
// (before or during it) and false when the time ran out; a cancellation is noticed at the first
// advance after it and wins over a time-out of the same advance. Never throws on cancellation.
class DelayAwaiter final : public detail::Waiter {
public:
    DelayAwaiter(double seconds, TimeBase base, CancellationToken token);

    bool await_ready() noexcept {
        cancelled_ = token_.IsCancellationRequested();
        return cancelled_;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        detail::Suspend(detail::PromiseOf(handle), handle, *this);
    }
    // True when cancelled.
    bool await_resume() const noexcept { return cancelled_; }

    void Arm(const Clock& clock) override;
    bool IsDue(const Clock& clock) override;

private:
    double seconds_;
    TimeBase base_;
    CancellationToken token_;
    double due_ = 0.0;
    bool cancelled_ = false;
};

// Integer milliseconds, or seconds as a floating-point number (float or double). ArgumentError for
// a NaN duration.
DelayAwaiter Delay(int milliseconds, TimeBase base = TimeBase::Scaled,
                   CancellationToken token = {});
DelayAwaiter Delay(int milliseconds, CancellationToken token);
DelayAwaiter Delay(double seconds, TimeBase base = TimeBase::Scaled, CancellationToken token = {});
DelayAwaiter Delay(double seconds, CancellationToken token);

// Waits for a number of frames: resumes at the advance of the frame `frames` frames after the one
// it was awaited in. 0 or fewer continues at once.
class FramesAwaiter final : public detail::Waiter {
public:
    explicit FramesAwaiter(int frames) : Waiter(detail::WakePoint::Advance), frames_(frames) {}

    bool await_ready() const noexcept { return frames_ <= 0; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        detail::Suspend(detail::PromiseOf(handle), handle, *this);
    }
    void await_resume() const noexcept {}

    void Arm(const Clock& clock) override;
    bool IsDue(const Clock& clock) override;

private:
    int frames_;
    int dueFrame_ = 0;
};

FramesAwaiter NextFrame();
FramesAwaiter WaitFrames(int frames);

// Resumes at the next pass of a wake point (end of frame, fixed step).
class PointAwaiter final : public detail::Waiter {
public:
    explicit PointAwaiter(detail::WakePoint point) : Waiter(point) {}

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        detail::Suspend(detail::PromiseOf(handle), handle, *this);
    }
    void await_resume() const noexcept {}

    bool IsDue(const Clock& clock) override {
        (void)clock;
        return true;
    }
};

// The end of this frame (the next one's when awaited during the end of frame).
PointAwaiter EndOfFrame();
// The next fixed step; frames without a fixed step are waited through.
PointAwaiter NextFixedStep();

// Continues at once when the predicate holds already, else polls it at each advance and resumes in
// the first one where it holds. An exception from the predicate is rethrown in the awaiter.
class UntilAwaiter final : public detail::Waiter {
public:
    explicit UntilAwaiter(std::function<bool()> predicate);

    bool await_ready() { return predicate_(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        detail::Suspend(detail::PromiseOf(handle), handle, *this);
    }
    void await_resume() const {
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

    bool IsDue(const Clock& clock) override;

private:
    std::function<bool()> predicate_;
    std::exception_ptr error_;
};

// ArgumentError for an empty predicate.
UntilAwaiter WaitUntil(std::function<bool()> predicate);
// Until a scene operation is done (continues at once when it is); the operation is kept alive by
// the wait. ArgumentError for a null operation.
UntilAwaiter WaitForOperation(std::shared_ptr<AsyncOperation> operation);

}  // namespace engine
