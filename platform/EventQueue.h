#pragma once
// How the desktop services hand their events to the game: each event is a callback due a number of
// seconds of REAL (unscaled) time after it was posted, delivered on the main thread when the
// runtime's frame systems advance (step 7), and never in the frame that posted it, even with a
// delay of 0. Events due in the same frame run in due-time order, ties in posting order. An
// exception escaping one is logged at error level and the others still run. Events posted while
// delivering wait for a later frame. Services steps it (see Services.h).

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Runtime;
}

namespace platform {

class EventQueue {
public:
    explicit EventQueue(engine::Runtime& runtime);

    // Queues `event` for the first advance at least `delaySeconds` of real time from now (a
    // negative or NaN delay counts as 0) and in a later frame. `owner` tags it for CancelOwner
    // (an object whose destructor must drop the events that point at it). Returns an id for
    // Cancel.
    uint64_t Post(double delaySeconds, std::function<void()> event, const void* owner = nullptr);
    // Drops a queued event; unknown or delivered ids do nothing.
    void Cancel(uint64_t id);
    // Drops every queued event of `owner`.
    void CancelOwner(const void* owner);
    void Clear();
    // Events not yet delivered.
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    // Runs the events that are due now; called once a frame.
    void Deliver();

private:
    struct Pending {
        uint64_t id;
        double due;
        int postedFrame;
        const void* owner;
        std::function<void()> event;
    };
    engine::Runtime& runtime_;
    std::vector<Pending> pending_;
    // The events being delivered now.
    std::vector<Pending> batch_;
    uint64_t lastId_ = 0;
};

}  // namespace platform
