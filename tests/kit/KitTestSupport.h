#pragma once
// Small readers the kit's fixtures share.

#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"

namespace kittest {

// Clips the sound facade started (plays without a source), in order.
inline std::vector<std::string> SoundsPlayed() {
    std::vector<std::string> clips;
    for (const engine::AudioEvent& event : engine::SoundPlayer::Get().GetRecord()) {
        if (event.action == engine::AudioAction::Play && event.source.empty()) {
            clips.push_back(event.clip);
        }
    }
    return clips;
}

// Names of the object's children, in order.
inline std::vector<std::string> ChildNames(const engine::GameObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.GetChildren()) {
        names.push_back(child->GetName());
    }
    return names;
}

}  // namespace kittest
