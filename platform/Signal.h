#pragma once
// A service event with arguments: the service raises it, the game's managers subscribe. Raise calls
// the handlers as the list stood when the call began, in subscription order; a handler may
// subscribe, unsubscribe or destroy its own owner meanwhile. Exceptions reach the raiser (the
// services' event queue logs them and goes on).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe; an empty handler is ignored and gets 0.
    int Subscribe(Handler handler) {
        if (!handler) {
            return 0;
        }
        entries_.push_back({++lastId_, std::make_shared<Handler>(std::move(handler))});
        return lastId_;
    }
    // Unknown ids do nothing.
    void Unsubscribe(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
        }
    }
    void Clear() { entries_.clear(); }
    int HandlerCount() const { return static_cast<int>(entries_.size()); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace platform
