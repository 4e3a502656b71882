#pragma once
// Beats a duck model's wings as its animator's state says: a steady flap while it flies, raised
// and shaking when hit, folded down once dead. Drawn parts only: it turns the two wing pivots
// (the children "WingLeft" and "WingRight", found by name so that a copied duck beats its own)
// and nothing that collides, so the hunt plays the same with or without it.

#include <string_view>
#include "engine/core/Component.h"

namespace content {

class WingFlap final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Content.WingFlap")
    ENGINE_COPYABLE(WingFlap)

    // Wing beats a second in flight.
    static constexpr float kBeatsPerSecond = 4.0f;
    // Degrees each wing swings up and down from level.
    static constexpr float kFlapDegrees = 35.0f;

    // The angle (degrees, up positive) the wings stand at `seconds` of scaled time in `state`.
    static float WingAngle(std::string_view state, double seconds);

protected:
    void OnLateUpdate() override;
};

}  // namespace content
