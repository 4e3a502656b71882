#include "game/showcase/WeaponAudio.h"

#include "framework/audio/SoundManager.h"

void WeaponAudio::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // A model authored without one of its sounds stays quiet there rather than raising from an
    // animation event.
    if (clip != nullptr) {
        SoundManager::Instance().PlaySound(clip, false, nullptr);
    }
}

bool WeaponAudio::OnAnimationEvent(std::string_view name) {
    if (name == "PlayAudioFire") {
        PlayAudioFire();
    } else if (name == "PlayAudioReloadOut") {
        PlayAudioReloadOut();
    } else if (name == "PlayAudioReloadIn") {
        PlayAudioReloadIn();
    } else if (name == "PlayAudioReloadUp") {
        PlayAudioReloadUp();
    } else {
        return false;
    }
    return true;
}
