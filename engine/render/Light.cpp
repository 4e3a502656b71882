/*
 * Guards the light's intensity: a refused value throws before the field is written, so the old one
 * stays.
 */
#include "engine/render/Light.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace engine {

void Light::SetIntensity(float intensity) {
    if (!std::isfinite(intensity) || intensity < 0.0f) {
        throw ArgumentError("a light intensity must be finite and 0 or more, not " +
                            std::to_string(intensity));
    }
    intensity_ = intensity;
}

}  // namespace engine
