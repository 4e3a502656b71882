#pragma once
// Small numeric helpers shared by the engine's systems.

#include <cmath>

#include <glm/fwd.hpp>

namespace engine {

// Whether every component of the vector is neither infinite nor NaN.
template <glm::length_t L, class T, glm::qualifier Q>
bool IsFinite(const glm::vec<L, T, Q>& v) {
    for (glm::length_t i = 0; i < L; ++i) {
        if (!std::isfinite(v[i])) {
            return false;
        }
    }
    return true;
}

// start + (end - start) * t, but exactly `end` at t == 1: the difference form may round off the
// end value, and a tween must land on it. t may lie outside [0, 1] (overshooting eases).
template <class T>
T LerpExactEnd(const T& start, const T& end, float t) {
    return t == 1.0f ? end : start + (end - start) * t;
}

}  // namespace engine
