/*
 * Holds a clip's length, loop flag and event list, checking each on entry so that an animator can
 * walk the events forward with a single index.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : length_(lengthSeconds), loop_(loop) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.0f) {
        throw ArgumentError("animation clip '" + name + "' needs a finite length of 0 s or more");
    }
    SetName(std::move(name));
}

void AnimationClip::AddEvent(float time, std::string name) {
    if (name.empty()) {
        throw ArgumentError("an animation event of clip '" + GetName() + "' needs a handler name");
    }
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(time >= 0.0f && time <= length_)) {
        throw ArgumentError("animation event '" + name + "' at " + std::to_string(time) +
                            " s lies outside clip '" + GetName() + "' (0.." +
                            std::to_string(length_) + " s)");
    }
    // Finds the first later event: adding 0.2 to times 0.2 and 0.5 inserts at index 1, after its
    // equal.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(name)});
}

}  // namespace engine
