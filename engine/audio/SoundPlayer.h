#pragma once
// The sound player the game talks to: one-shot sounds and looping music at a volume, and the
// voices behind every AudioSource. With no audio device it plays nothing audible; instead it keeps
// a record of the most recent events, which tests read, and listeners (the app's trace) hear every
// event as it happens.
// Voices run in real (unscaled) time, as sound hardware does: a time scale of 0 does not pause
// them. A voice that does not loop ends length / pitch real seconds after it started.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class AudioSource;
class Runtime;

enum class AudioKind { Sound, Music };
enum class AudioAction { Play, Stop };

// One line of the record.
struct AudioEvent {
    // Real seconds since the runtime started, and the frame, when it happened.
    double time = 0.0;
    int frame = 0;
    AudioAction action = AudioAction::Play;
    AudioKind kind = AudioKind::Sound;
    std::string clip;
    // 0..1, as played.
    float volume = 1.0f;
    bool loop = false;
    // Name of the object whose AudioSource played it; empty for the player's own sounds.
    std::string source;
};

// The most recent events first to last; older ones have been dropped.
using AudioRecord = std::deque<AudioEvent>;

class SoundPlayer final : public FrameSystem {
public:
    // How many events the record keeps: a whole run's worth would grow without end, and a test
    // reads far fewer.
    static constexpr size_t kMaxRecordedEvents = 4096;

    explicit SoundPlayer(Runtime& runtime);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // The current runtime's player, added on first use.
    static SoundPlayer& Get();

    // A non-spatial sound. Volumes are clamped to 0..1. Raises ArgumentError for a null clip or
    // a volume that is NaN.
    void PlaySound(std::shared_ptr<AudioClip> clip, float volume, bool loop = false);
    // Looping music; it replaces the music playing now. Unless kept, it stops when the scene that
    // was active when it started unloads (a single load unloads every other scene).
    void PlayMusic(std::shared_ptr<AudioClip> clip, float volume, bool keepAcrossLoads = false);
    // Stops the sounds started by PlaySound (not those of audio sources).
    void StopAllSounds();
    void StopAllMusic();
    // The music playing now, or nullptr.
    std::shared_ptr<AudioClip> GetMusic() const;

    // The last kMaxRecordedEvents starts and stops, in order. Ends of non-looping voices are not
    // recorded: they follow from the clip length.
    const AudioRecord& GetRecord() const { return record_; }
    void ClearRecord() { record_.clear(); }
    // Hears each event as it is recorded; returns an id for RemoveListener. Guarded: an
    // exception is logged and ends only that call.
    using Listener = std::function<void(const AudioEvent&)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Forgets voices that have ended.
    void OnEndOfFrame() override;

private:
    friend class AudioSource;

    struct Voice {
        int id = 0;
        std::shared_ptr<AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        AudioKind kind = AudioKind::Sound;
        double start = 0.0;
        int sceneHandle = 0;  // music: the scene it ends with; 0 when kept across loads
        bool fromSource = false;
        std::string source;  // the source's object name
    };

    // Starts a voice (recording it) and returns its id.
    int Start(Voice voice);
    // Stops the voice when it still plays (recording the stop); unknown ids are ignored.
    void Stop(int id);
    bool IsPlaying(int id) const;
    bool IsPlaying(const Voice& voice) const;
    void Record(AudioAction action, const Voice& voice);
    template <class Pred>
    void StopWhere(Pred&& pred);

    Runtime& runtime_;
    std::vector<Voice> voices_;
    int nextVoiceId_ = 1;
    int musicVoice_ = 0;
    AudioRecord record_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
    int unloadListenerId_ = 0;
};

}  // namespace engine
