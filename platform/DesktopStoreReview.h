#pragma once
// The in-app review flow on a desktop: the request and the launch each complete after a short
// real-time latency, failing as the config says. Each step goes to the trace as "review" {event}.

#include "platform/EventQueue.h"
#include "platform/ServicesConfig.h"
#include "platform/StoreReview.h"

namespace platform {

class DesktopStoreReview : public StoreReview {
public:
    // Seconds from a call to its operation completing.
    static constexpr double kLatency = 0.2;

    DesktopStoreReview(const ServicesConfig& config, EventQueue& queue);
    ~DesktopStoreReview() override;
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    const ServicesConfig& config_;
    EventQueue& queue_;
};

}  // namespace platform
