#pragma once
// Cooperative cancellation: a source that game code cancels, and the tokens it hands to waits. A
// wait polls its token at each frame's advance, so a cancellation is seen in the same frame when it
// happens before the advance, else in the next one. Nothing is thrown on cancellation.

#include <memory>

namespace engine {

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ != nullptr && state_->cancelled; }
    // False for the default token.
    bool CanBeCancelled() const { return state_ != nullptr; }

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
    };
    explicit CancellationToken(std::shared_ptr<const State> state) : state_(std::move(state)) {}

    std::shared_ptr<const State> state_;
};

// Move-only; a moved-from source counts as released.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // A token that reports this source's cancellation, also after the source is released.
    // Raises ArgumentError once released.
    CancellationToken Token() const;
    // Marks every token of this source cancelled; repeated calls do nothing more. Raises
    // ArgumentError once released.
    void Cancel();
    // Gives up the source: tokens keep the state they had (a token not cancelled by then never
    // will be). Releasing twice does nothing.
    void Release();
    bool IsReleased() const { return state_ == nullptr; }
    // Whether Cancel ran before the source was released.
    bool IsCancellationRequested() const { return cancelled_; }

private:
    std::shared_ptr<CancellationToken::State> state_;
    bool cancelled_ = false;
};

}  // namespace engine
