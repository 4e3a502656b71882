/*
 * Plays sounds and music through engine::SoundPlayer once the saved volume proves audible and a
 * clip is at hand. Both PlaySound overloads end in Play, which also schedules the end callback,
 * while quacks and random draws go through the lookup by type. Besides the table, the only state
 * kept here is the flag that throttles quacks.
 */
#include "framework/audio/SoundManager.h"

#include <utility>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"

void SoundManager::SetAudioAsset(std::shared_ptr<AudioAsset> asset) {
    // Null is refused here because the play methods use audioAsset_ without a check; as the
    // manager starts with an empty table, the pointer is never null.
    if (asset == nullptr) {
        throw engine::ArgumentError("SoundManager needs a sound table, got null");
    }
    audioAsset_ = std::move(asset);
}

float SoundManager::GetMusicVolume() const {
    return DataManager::Instance().GetMusic();
}

float SoundManager::GetSoundVolume() const {
    return DataManager::Instance().GetSound();
}

void SoundManager::PlaySound(AudioType type, bool loop, std::function<void()> onEndSound) {
    const float volume = GetSoundVolume();
    // Checked before the lookup, so a silenced channel does not log missing types.
    if (!Audible(volume)) {
        return;
    }
    if (std::shared_ptr<engine::AudioClip> clip = audioAsset_->GetClip(type)) {
        Play(std::move(clip), volume, loop, std::move(onEndSound));
    }
}

void SoundManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, bool loop,
                             std::function<void()> onEndSound) {
    const float volume = GetSoundVolume();
    if (!Audible(volume)) {
        return;
    }
    if (clip == nullptr) {
        throw engine::ArgumentError("SoundManager::PlaySound needs a clip, got null");
    }
    Play(std::move(clip), volume, loop, std::move(onEndSound));
}

void SoundManager::Play(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop,
                        std::function<void()> onEndSound) {
    // The length is read first, since the std::move in the next call may leave clip empty.
    const float length = clip->GetLength();
    engine::SoundPlayer::Get().PlaySound(std::move(clip), volume, loop);
    if (onEndSound) {
        engine::Tweens::DelayedCall(length, std::move(onEndSound)).SetRealTime();
    }
}

void SoundManager::PlaySoundDuck() {
    if (isDuckCalled_) {
        return;
    }
    // Cleared only by the timer below: a quack accepted at second 0 causes one at second 4 to be
    // dropped, and the dropped one does not extend the window.
    isDuckCalled_ = true;
    PlaySound(AudioType::Duck);
    engine::Tweens::DelayedCall(
        kDuckWindowSeconds, [this] { isDuckCalled_ = false; }, this)
        .SetRealTime();
}

void SoundManager::PlayMusic(AudioType type) {
    const float volume = GetMusicVolume();
    if (!Audible(volume)) {
        return;
    }
    if (std::shared_ptr<engine::AudioClip> clip = audioAsset_->GetClip(type)) {
        engine::SoundPlayer::Get().PlayMusic(std::move(clip), volume, false);
    }
}

void SoundManager::StopAllSounds() {
    engine::SoundPlayer::Get().StopAllSounds();
}

void SoundManager::StopAllMusic() {
    engine::SoundPlayer::Get().StopAllMusic();
}

bool SoundManager::Audible(float volume) {
    // A volume that is not a number is treated as silence too.
    return volume > 0.0f;
}

// The upper end is excluded, so Draw(5, 7) gives 5 or 6. The cast is not checked against the
// enum's members; a number that names none is still passed on to the table lookup.
AudioType SoundManager::Draw(int minInclusive, int maxExclusive) {
    return static_cast<AudioType>(engine::Random::Range(minInclusive, maxExclusive));
}

void SoundManager::RandomBGM_InGame() {
    PlayMusic(Draw(12, 14));
}

void SoundManager::RandomBombActive() {
    PlaySound(Draw(2, 4));
}

void SoundManager::RandomWin() {
    engine::Log::Error("RandomWin", this);
    PlaySound(Draw(5, 7), true);
}

void SoundManager::RandomFireWork() {
    PlaySound(Draw(8, 9));
}
