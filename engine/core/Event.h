#pragma once
// An event without arguments whose listeners are bound by scene or template data (a listener that
// needs fixed arguments captures them). Invoke calls the listeners synchronously, in the order they
// were added, and lets a listener's exception reach the caller: the code raising the event decides
// what a failure means. Listeners added or removed during an Invoke count from the next one. A
// listener may destroy the object that owns the event: Invoke touches nothing of the event after it
// has taken its list.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Event {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener; raises ArgumentError for an empty listener.
    int AddListener(Listener listener);
    // Removing an unknown id does nothing.
    void RemoveListener(int id);
    void RemoveAllListeners() { entries_.clear(); }
    int GetListenerCount() const { return static_cast<int>(entries_.size()); }

    // Calls every listener of the list as it stood when the call began; the first exception ends
    // the call and propagates.
    void Invoke() const;

private:
    struct Entry {
        int id;
        std::shared_ptr<const Listener> listener;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace engine
