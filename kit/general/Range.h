#pragma once
// A pair of float bounds with a random draw between them.

namespace Torvane::Utilities::General {

struct Range {
    Range(float minimum, float maximum) : _Minimum(minimum), _Maximum(maximum) {}

    float _Minimum;
    float _Maximum;

    // Uniform between the bounds, both included, from the game's one random stream
    // (engine::Random).
    float RandomValue() const;
};

}  // namespace Torvane::Utilities::General
