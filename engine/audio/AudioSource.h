#pragma once
// A component that plays clips through the sound player: its own clip (Play, Stop) and any number
// of one-shots on top. Like the player's voices it runs in real time, so IsPlaying() turns false
// length / pitch real seconds after Play for a clip that does not loop, whatever the time scale.
// Disabling the component or its object stops everything it plays.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    ENGINE_TYPE_NAME("Engine.AudioSource")

    const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }
    // Takes effect at the next Play; what plays now goes on.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float GetVolume() const { return volume_; }
    // Clamped to 0..1; NaN raises ArgumentError. Takes effect at the next Play.
    void SetVolume(float volume);
    float GetPitch() const { return pitch_; }
    // Playback rate (2 plays twice as fast, for half as long); must be finite and above 0, else
    // ArgumentError. Takes effect at the next Play.
    void SetPitch(float pitch);
    bool IsLooping() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the clip from its beginning, replacing a play still going on. Logs a warning and
    // plays nothing without a clip or while the component is not active and enabled.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays a clip once at volume x volumeScale, without changing the source's clip. Raises
    // ArgumentError for a null clip; logs a warning and plays nothing while not active and enabled.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // The clip or a one-shot is still sounding.
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }

private:
    bool CanPlay(const char* what);
    int StartVoice(std::shared_ptr<AudioClip> clip, float volume, bool loop);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    int voice_ = 0;
    std::vector<int> oneShots_;
};

}  // namespace engine
