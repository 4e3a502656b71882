#pragma once
// SoundManager: every game sound and music track goes through here, at the player's saved
// volumes. It lives on the persistent "Systems" object for the whole run.
//
//  - Volumes are read from DataManager's record at every call, so a settings change applies to
//    the next play (not to what is playing). A volume of 0 or less silences that channel: nothing
//    plays and no end callback is ever made.
//  - A sound type without a clip in the table logs "Missing audio type :<type>" and plays nothing,
//    with no end callback.
//  - A sound's end callback runs one clip length after it started, in real time (so also while
//    the game is paused), once, whether or not it loops or was stopped meanwhile.
//  - Quacks are throttled: at most one starts per kDuckWindowSeconds of real time.
//  - Sounds must not be played before DataManager::InitData: the blank record is silent.
// Main thread only.

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioAsset.h"
#include "framework/audio/AudioType.h"
#include "framework/singletons/MonoSingleton.h"

class SoundManager : public MonoSingleton<SoundManager> {
public:
    ENGINE_TYPE_NAME("SoundManager")

    // Real seconds after an accepted quack during which further quacks are dropped.
    static constexpr float kDuckWindowSeconds = 10.0f;

    // Editor data: the sound table. A manager starts with an empty one (every type missing).
    // ArgumentError for a null table.
    void SetAudioAsset(std::shared_ptr<AudioAsset> asset);
    const std::shared_ptr<AudioAsset>& GetAudioAsset() const { return audioAsset_; }

    // DataManager's saved music and sound volumes, read now.
    float GetMusicVolume() const;
    float GetSoundVolume() const;

    // Plays the type's clip (or the given clip) as a non-spatial sound at the sound volume,
    // looping if asked; onEndSound (optional) runs one clip length later in real time.
    // The clip overload raises ArgumentError for a null clip.
    void PlaySound(AudioType type, bool loop = false, std::function<void()> onEndSound = nullptr);
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, bool loop = false,
                   std::function<void()> onEndSound = nullptr);
    // The throttled quack: plays Duck unless a quack started less than kDuckWindowSeconds of real
    // time ago. The window starts even when the sound volume silences the quack.
    void PlaySoundDuck();
    // Plays the type's clip as looping music at the music volume; it stops when the active scene
    // unloads.
    void PlayMusic(AudioType type);
    void StopAllSounds();
    void StopAllMusic();

    // Draw a type from a range (upper end excluded) and play it; draws without a member end in
    // the missing-type log. BGM 12..13 as music; bomb 2..3 once; win 5..6 looping (after logging
    // "RandomWin"); firework 8 once.
    void RandomBGM_InGame();
    void RandomBombActive();
    void RandomWin();
    void RandomFireWork();

private:
    // Plays a resolved clip; `volume` was read by the caller.
    void Play(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop,
              std::function<void()> onEndSound);
    // Above 0 (NaN is silent as well).
    static bool Audible(float volume);
    static AudioType Draw(int minInclusive, int maxExclusive);

    std::shared_ptr<AudioAsset> audioAsset_ = std::make_shared<AudioAsset>();
    bool isDuckCalled_ = false;
};
