#pragma once
// Easing curves for tweens: each maps the linear progress of a tween (0..1) to the eased progress
// that drives the value. Every curve gives exactly 0 at 0 and exactly 1 at 1; the Back and Elastic
// curves leave 0..1 in between (an overshoot past the end value, or a dip before the start).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The eased progress for linear progress t; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

}  // namespace engine
