/*
 * Builds a delayed call from a small coroutine that waits and then calls back, and hands it to the
 * scheduler as a job of kind Invoke, the kind CancelInvokes stops by.
 */
#include "engine/tasks/Invoke.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

namespace {

// Both parameters are taken by value, so they live in the coroutine frame until the call is made
// or cancelled.
Task<> CallLater(std::function<void()> callback, double seconds) {
    co_await Delay(seconds);
    callback();
}

}  // namespace

void Invoke(Component& host, std::function<void()> callback, float delaySeconds) {
    host.ThrowIfDestroyed();
    if (!callback) {
        throw ArgumentError("Invoke needs a callback");
    }
    if (std::isnan(delaySeconds)) {
        throw ArgumentError("Invoke needs a delay, not NaN");
    }
    // Tasks start lazily, so nothing runs until Start receives the frame.
    Task<> body = CallLater(std::move(callback), delaySeconds);
    TaskScheduler::Get().Start(detail::TaskAccess::Take(body), detail::JobKind::Invoke, &host,
                               &host);
}

void CancelInvokes(Component& host) {
    TaskScheduler::Get().StopHosted(host, detail::JobKind::Invoke);
}

}  // namespace engine
