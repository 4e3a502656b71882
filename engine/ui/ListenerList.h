#pragma once
// The listener list behind every widget event (button clicks, slider and toggle value changes):
// scene-building code binds operations to it, the widget invokes it. Each listener call is guarded,
// so a listener that throws is logged and the others still run.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener and returns an id for RemoveListener; raises ArgumentError for an empty one.
    int AddListener(Listener listener) {
        if (!listener) {
            throw ArgumentError("ListenerList::AddListener needs a callable listener");
        }
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    // Removing an unknown id does nothing.
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int GetListenerCount() const { return static_cast<int>(entries_.size()); }

    // Calls the listeners in the order they were added; the list is taken at the start, so changes
    // made by a listener count from the next Invoke. Exceptions are logged with `context`.
    void Invoke(const Object* context, Args... args) const {
        if (entries_.empty()) {
            return;
        }
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            InvokeGuarded(context, [&] { (*entry.listener)(args...); });
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace engine
