/*
 * Draws a random float between the two stored bounds.
 */
#include "kit/general/Range.h"

#include "engine/core/Random.h"

namespace Torvane::Utilities::General {

float Range::RandomValue() const {
    return engine::Random::Range(_Minimum, _Maximum);
}

}  // namespace Torvane::Utilities::General
