/*
 * A source and its tokens share one heap-allocated state: the source sets the flag and tokens read
 * it through a pointer to const, which keeps it alive after Release.
 */
#include "engine/tasks/CancellationToken.h"

#include "engine/core/Errors.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource()
    : state_(std::make_shared<CancellationToken::State>()) {}

CancellationToken CancellationTokenSource::Token() const {
    if (state_ == nullptr) {
        throw ArgumentError("Token() called on a released cancellation source");
    }
    return CancellationToken(state_);
}

void CancellationTokenSource::Cancel() {
    if (state_ == nullptr) {
        throw ArgumentError("Cancel() called on a released cancellation source");
    }
    state_->cancelled = true;
    // A second copy held by the source itself, since Release drops the state and
    // IsCancellationRequested must still answer.
    cancelled_ = true;
}

void CancellationTokenSource::Release() {
    state_.reset();
}

}  // namespace engine
