/*
 * Both calls follow one pattern: create a shared operation, queue its completion and return it
 * while still unfinished. The caller watches isDone, then looks at the error. Destroying the
 * service drops queued completions, so an operation still waiting then never becomes done.
 */
#include "platform/DesktopStoreReview.h"

#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"

namespace platform {

namespace {
void Trace(const char* event) {
    engine::TraceBus::Emit("review", {{"event", event}});
}
}  // namespace

DesktopStoreReview::DesktopStoreReview(const ServicesConfig& config, EventQueue& queue)
    : config_(config), queue_(queue) {}

DesktopStoreReview::~DesktopStoreReview() {
    queue_.CancelOwner(this);
}

std::shared_ptr<ReviewOperation> DesktopStoreReview::RequestReviewFlow() {
    Trace("request");
    engine::Log::Info("Store review: review flow requested");
    auto operation = std::make_shared<ReviewOperation>();
    // Decided at the call. LaunchFail does not count here, so the request succeeds and the flow
    // can reach the launch that fails.
    const bool fails = config_.review == ReviewOutcome::Fail;
    queue_.Post(
        kLatency,
        [operation, fails] {
            operation->isDone = true;
            if (fails) {
                operation->error = ReviewErrorCode::ErrorRequestingFlow;
                Trace("request_failed");
            } else {
                operation->result = ReviewInfo{"desktop-review"};
                Trace("request_ok");
            }
        },
        this);
    return operation;
}

std::shared_ptr<ReviewOperation> DesktopStoreReview::LaunchReviewFlow(const ReviewInfo&) {
    Trace("launch");
    engine::Log::Info("Store review: review flow launched");
    auto operation = std::make_shared<ReviewOperation>();
    const bool fails = config_.review == ReviewOutcome::LaunchFail;
    queue_.Post(
        kLatency,
        [operation, fails] {
            operation->isDone = true;
            if (fails) {
                operation->error = ReviewErrorCode::ErrorLaunchingFlow;
                Trace("launch_failed");
            } else {
                // Success adds no result; isDone with the error left untouched is the whole
                // answer.
                Trace("launch_ok");
            }
        },
        this);
    return operation;
}

}  // namespace platform
