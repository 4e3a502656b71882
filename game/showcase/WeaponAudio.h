#pragma once
// The sounds of a showcase gun model, played by the animation events of its clips through the
// sound manager (so they follow the sound volume and are silent at 0 or less).

#include <memory>

#include <string_view>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class WeaponAudio : public engine::Component, public engine::AnimationEventReceiver {
public:
    ENGINE_TYPE_NAME("WeaponAudio")

    // Editor data: one clip per sound; a missing clip plays nothing.
    std::shared_ptr<engine::AudioClip> fire;
    std::shared_ptr<engine::AudioClip> reloadOut;
    std::shared_ptr<engine::AudioClip> reloadIn;
    std::shared_ptr<engine::AudioClip> reloadUp;

    void PlayAudioFire() { Play(fire); }
    void PlayAudioReloadOut() { Play(reloadOut); }
    void PlayAudioReloadIn() { Play(reloadIn); }
    void PlayAudioReloadUp() { Play(reloadUp); }

    // Animation events name the operations above ("PlayAudioFire", ...).
    bool OnAnimationEvent(std::string_view name) override;

private:
    static void Play(const std::shared_ptr<engine::AudioClip>& clip);
};
