/*
 * Holds callbacks until the operation completes, then runs them guarded.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/Errors.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    if (done_) {
        InvokeGuarded(nullptr, fn);
    } else {
        completed_.push_back(std::move(fn));
    }
}

void AsyncOperation::Complete() {
    done_ = true;
    // Emptied first: a callback registered meanwhile runs at once, as done_ is set, leaving this
    // loop's vector alone.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& fn : callbacks) {
        InvokeGuarded(nullptr, fn);
    }
}

}  // namespace engine
