#pragma once
// The sound table: the clip of each AudioType, authored in assets/sounds.json (see content/assets/
// SoundTableLoader.h). Shared like every configuration asset: make it with std::make_shared.

#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioType.h"
#include "framework/data/CustomScriptableObject.h"

class AudioAsset final : public CustomScriptableObject {
public:
    ENGINE_TYPE_NAME("AudioAsset")

    // Named "AudioAsset", with an empty table.
    AudioAsset();

    std::map<AudioType, std::shared_ptr<engine::AudioClip>> dicClips;

    // The type's clip. When there is none, logs "Missing audio type :<type name>" (error level)
    // and returns nullptr.
    std::shared_ptr<engine::AudioClip> GetClip(AudioType type) const;
};
