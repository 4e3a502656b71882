/*
 * Queues every configured change at construction; each event, when delivered, updates the state
 * that GetReachability returns. The events capture this object, so the destructor withdraws those
 * still waiting.
 */
#include "platform/DesktopReachability.h"

#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"

namespace platform {

namespace {
NetworkReachability FromFlag(bool reachable) {
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                     : NetworkReachability::NotReachable;
}
}  // namespace

DesktopReachability::DesktopReachability(const ServicesConfig& config, EventQueue& queue,
                                         engine::Runtime& runtime)
    : queue_(queue), state_(FromFlag(config.networkReachable)) {
    // Change times count from the start of the run, not from when the services were built.
    const double now = runtime.GetClock().GetUnscaledTime();
    for (const NetworkChange& change : config.networkChanges) {
        const NetworkReachability next = FromFlag(change.reachable);
        // With a change at 10 s and services built at 2 s, the delay is 8 s; a time already past
        // goes negative and counts as 0.
        queue_.Post(
            change.at - now,
            [this, next] {
                if (next == state_) {
                    return;
                }
                // Set before tracing and raising, because IsReachable and the handlers read it.
                state_ = next;
                engine::TraceBus::Emit("network", {{"reachable", IsReachable()}});
                changed.Raise(next);
            },
            this);
    }
}

DesktopReachability::~DesktopReachability() {
    queue_.CancelOwner(this);
}

}  // namespace platform
