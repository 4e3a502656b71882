#pragma once
// The handle of a scene load or unload that completes in a later frame.

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    // 0 until the operation completes, then 1.
    float GetProgress() const { return done_ ? 1.0f : 0.0f; }
    // Runs fn when the operation completes, or at once when it already has.
    void OnCompleted(std::function<void()> fn);

private:
    friend class SceneManager;
    void Complete();

    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
