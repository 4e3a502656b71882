#include "kit/scripts/non_player/AnimationEventRelay.h"

#include <memory>

namespace Torvane::Scripts::NonPlayer {

engine::Event& AnimationEventRelay::On(std::string_view eventName) {
    for (Entry& entry : Entries) {
        if (entry.EventName == eventName) {
            return entry.Listeners;
        }
    }
    Entries.push_back({std::string(eventName), {}});
    return Entries.back().Listeners;
}

bool AnimationEventRelay::OnAnimationEvent(std::string_view name) {
    // A listener may destroy this object: hold the memory, and take the events by value so that
    // a listener that binds another entry cannot move them from under the loop.
    const auto keep = shared_from_this();
    std::vector<engine::Event> matches;
    for (const Entry& entry : Entries) {
        if (entry.EventName == name) {
            matches.push_back(entry.Listeners);
        }
    }
    for (const engine::Event& event : matches) {
        event.Invoke();
    }
    return !matches.empty();
}

}  // namespace Torvane::Scripts::NonPlayer
