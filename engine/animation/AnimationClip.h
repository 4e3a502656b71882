#pragma once
// An animation asset as the state machine sees it: a name, a length, a loop flag and events at
// times along the clip. Poses are the renderer's business; here a clip is its timing. Assets are
// shared: make them with std::make_shared.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

// A call to a named handler when playback passes `time` (seconds of clip time).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

class AnimationClip final : public Object {
public:
    ENGINE_TYPE_NAME("Engine.AnimationClip")

    // Raises ArgumentError for a length that is negative or not finite.
    AnimationClip(std::string name, float lengthSeconds, bool loop = false);

    // Seconds at speed 1.
    float GetLength() const { return length_; }
    bool IsLooping() const { return loop_; }

    // Raises ArgumentError for an empty name or a time outside 0..length.
    void AddEvent(float time, std::string name);
    // Ordered by time; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& GetEvents() const { return events_; }

private:
    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
