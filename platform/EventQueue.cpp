#include "platform/EventQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"

namespace platform {

namespace {
// Real time adds up frame by frame in doubles; 0.5 s of 1/60 steps may fall a hair short.
constexpr double kDueSlack = 1e-9;
}  // namespace

EventQueue::EventQueue(engine::Runtime& runtime) : runtime_(runtime) {}

uint64_t EventQueue::Post(double delaySeconds, std::function<void()> event, const void* owner) {
    if (!(delaySeconds > 0.0)) {
        delaySeconds = 0.0;
    }
    const engine::Clock& clock = runtime_.GetClock();
    pending_.push_back({++lastId_, clock.GetUnscaledTime() + delaySeconds, clock.GetFrameCount(),
                        owner, std::move(event)});
    return lastId_;
}

void EventQueue::Cancel(uint64_t id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    for (Pending& p : batch_) {
        if (p.id == id) {
            p.event = nullptr;
        }
    }
}

void EventQueue::CancelOwner(const void* owner) {
    std::erase_if(pending_, [owner](const Pending& p) { return p.owner == owner; });
    for (Pending& p : batch_) {
        if (p.owner == owner) {
            p.event = nullptr;
        }
    }
}

void EventQueue::Clear() {
    pending_.clear();
    for (Pending& p : batch_) {
        p.event = nullptr;
    }
}

void EventQueue::Deliver() {
    const engine::Clock& clock = runtime_.GetClock();
    const double now = clock.GetUnscaledTime() + kDueSlack;
    const int frame = clock.GetFrameCount();
    std::vector<Pending> due;
    due.reserve(pending_.size());
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->postedFrame < frame && it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Ids grow with posting order, so they break ties between equal due times.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    // An event may destroy the owner of a later event of the same batch (a panel and its
    // loader); Cancel and CancelOwner reach into the batch, so that event is skipped.
    batch_ = std::move(due);
    for (std::size_t i = 0; i < batch_.size(); ++i) {
        std::function<void()> event = std::move(batch_[i].event);
        batch_[i].event = nullptr;
        if (event) {
            engine::InvokeGuarded(nullptr, event);
        }
    }
    batch_.clear();
}

}  // namespace platform
