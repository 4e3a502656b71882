#pragma once
// Delayed calls on a component's behalf, in scaled time. Several may be pending on one host; none
// replaces another. They are cancelled by CancelInvokes and when the host is destroyed, but not
// when it is disabled or its object deactivated. The host is kept in memory while one is pending.

#include <functional>

namespace engine {

class Component;

// Calls `callback` at the first advance (step 7) at which `delaySeconds` of scaled time have
// passed; 0 or less: at the next advance. An exception it throws is logged with the host.
// MissingReferenceError when the host is destroyed; ArgumentError for an empty callback or a NaN
// delay.
void Invoke(Component& host, std::function<void()> callback, float delaySeconds);
// Cancels every pending delayed call of the host.
void CancelInvokes(Component& host);

}  // namespace engine
