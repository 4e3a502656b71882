#pragma once
// The scheduler's side of a wait: a suspended coroutine's awaiter registers itself here and is
// polled at its wake point until it is due. Game code uses the waits of Awaiters.h instead.

#include <coroutine>

#include "engine/tasks/Task.h"

namespace engine {

class Clock;

namespace detail {

// Where in the frame a wait is polled and its coroutine resumed.
enum class WakePoint {
    FixedStep,   // inside each fixed step, after the OnFixedUpdate pass
    Advance,     // after the OnUpdate pass
    EndOfFrame,  // at the end of the frame, before deferred destruction
};
constexpr int kWakePointCount = 3;

class Waiter {
public:
    explicit Waiter(WakePoint point) : point_(point) {}
    WakePoint Point() const { return point_; }

    // Called once, when the coroutine suspends on this wait.
    virtual void Arm(const Clock& clock) { (void)clock; }
    // Polled at each pass of the wake point that starts after Arm; true resumes the coroutine.
    // Must not throw: a failure is kept and rethrown by the awaiter when it resumes.
    virtual bool IsDue(const Clock& clock) = 0;

protected:
    ~Waiter() = default;

private:
    WakePoint point_;
};

// Registers the wait of the suspending coroutine `leaf` with the scheduler of its task.
void Suspend(PromiseBase& promise, std::coroutine_handle<> leaf, Waiter& waiter);

}  // namespace detail
}  // namespace engine
