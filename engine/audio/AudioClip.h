#pragma once
// A sound asset: a name and a length. Headless, no samples are loaded; what plays is judged by
// time. Assets are shared: make them with std::make_shared, and whoever holds one keeps it.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class AudioClip final : public Object {
public:
    ENGINE_TYPE_NAME("Engine.AudioClip")

    // Raises ArgumentError for a length that is negative or not finite.
    AudioClip(std::string name, float lengthSeconds);

    // Seconds the clip lasts at pitch 1.
    float GetLength() const { return length_; }

private:
    float length_;
};

}  // namespace engine
