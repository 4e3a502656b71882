/*
 * Checks the length before naming the clip; isfinite is needed because NaN would pass the test for
 * negatives.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds) : length_(lengthSeconds) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.0f) {
        throw ArgumentError("audio clip '" + name + "' needs a finite length of 0 s or more");
    }
    SetName(std::move(name));
}

}  // namespace engine
