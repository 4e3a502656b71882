#pragma once
// The store's in-app review flow: request the flow, then launch it with the review info the request
// gave. Each step is an operation that a routine polls frame by frame; it completes in a later
// frame than the call.

#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class ReviewErrorCode {
    NoError,
    PlayStoreNotFound,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
    InvalidRequest
};

// What the request hands to the launch.
struct ReviewInfo {
    std::string token;
};

// One asynchronous step. `isDone` turns true in a later frame; then `error` is set, and on success
// of a request `result` holds the review info.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> result;
};

class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace platform
