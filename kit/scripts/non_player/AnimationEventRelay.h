#pragma once
// Hands the animation events of the animator on its object to listeners bound in template data,
// by event name: the way a character's attack clip reaches the attack component, which sits on
// another object (the animator only offers its events to its own object). An event with no entry
// is left to the other receivers.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Torvane::Scripts::NonPlayer {

class AnimationEventRelay : public engine::Component, public engine::AnimationEventReceiver {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.NonPlayer.AnimationEventRelay")

    struct Entry {
        std::string EventName;
        engine::Event Listeners;
    };
    std::vector<Entry> Entries;

    // The entry of that name, added when absent: `relay->On("InflictDamageToTarget").AddListener`.
    // Bind at once: a later On that adds an entry may move the others.
    engine::Event& On(std::string_view eventName);

    // Raises every entry of that name; true when there was one. A listener's exception reaches the
    // animator, which logs it.
    bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace Torvane::Scripts::NonPlayer
