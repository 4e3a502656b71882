#pragma once
// What the static helpers check of their arguments before they touch anything: a caller must hand
// them an object (one that was destroyed fails as any engine call on it would), and durations and
// delays are seconds of 0 or more.

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "framework/util/Format.h"

namespace helperargs {

// The object; ArgumentError naming the helper for null, MissingReferenceError once destroyed.
template <class T>
T& Require(T* object, const char* who) {
    if (object == nullptr) {
        throw engine::ArgumentError(std::string(who) + " needs an object (got null)");
    }
    object->ThrowIfDestroyed();
    return *object;
}

// The seconds; ArgumentError naming the helper and `what` when negative or not finite.
inline float RequireSeconds(float seconds, const char* who, const char* what) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw engine::ArgumentError(std::string(who) + " needs a " + what +
                                    " of 0 or more seconds, got " + FormatFloat(seconds));
    }
    return seconds;
}

}  // namespace helperargs
