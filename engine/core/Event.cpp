#include "engine/core/Event.h"

#include <utility>

#include "engine/core/Errors.h"

namespace engine {

int Event::AddListener(Listener listener) {
    if (!listener) {
        throw ArgumentError("Event::AddListener needs a callable listener");
    }
    entries_.push_back({++lastId_, std::make_shared<const Listener>(std::move(listener))});
    return lastId_;
}

void Event::RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void Event::Invoke() const {
    if (entries_.empty()) {
        return;
    }
    // The copy shares each listener, so a listener that removes itself, or destroys the owner of
    // this event, still finishes running, and the rest of the list is still called.
    std::vector<std::shared_ptr<const Listener>> snapshot;
    snapshot.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        snapshot.push_back(entry.listener);
    }
    for (const auto& listener : snapshot) {
        (*listener)();
    }
}

}  // namespace engine
