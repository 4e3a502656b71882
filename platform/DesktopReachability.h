#pragma once
// Network reachability on a desktop: up or down at start as the config says, then each configured
// change at its time since the run started (a local area network when up). Each change goes to the
// trace as "network" {reachable} and raises `changed`.

#include "platform/EventQueue.h"
#include "platform/Reachability.h"
#include "platform/ServicesConfig.h"

namespace engine {
class Runtime;
}

namespace platform {

class DesktopReachability : public Reachability {
public:
    DesktopReachability(const ServicesConfig& config, EventQueue& queue, engine::Runtime& runtime);
    ~DesktopReachability() override;
    NetworkReachability GetReachability() const override { return state_; }

private:
    EventQueue& queue_;
    NetworkReachability state_;
};

}  // namespace platform
