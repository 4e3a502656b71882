/*
 * Looks up clips in the sound table; an entry that holds a null clip counts as missing, and a
 * lookup leaves the table unchanged.
 */
#include "framework/audio/AudioAsset.h"

#include "engine/core/Log.h"

AudioAsset::AudioAsset() {
    SetName("AudioAsset");
}

std::shared_ptr<engine::AudioClip> AudioAsset::GetClip(AudioType type) const {
    const auto it = dicClips.find(type);
    if (it == dicClips.end() || it->second == nullptr) {
        engine::Log::Error("Missing audio type :" + ToString(type), this);
        return nullptr;
    }
    return it->second;
}
