#pragma once
// The device's network reachability, read at any time; `changed` is raised on the main thread when
// it changes (at the start of a frame, before the components' updates).

#include "platform/Signal.h"

namespace platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability GetReachability() const = 0;
    bool IsReachable() const { return GetReachability() != NetworkReachability::NotReachable; }
    Signal<NetworkReachability> changed;
};

}  // namespace platform
