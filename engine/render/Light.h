#pragma once
// A directional light as data a renderer may draw with: it shines along its transform's forward.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Light")

    // Linear RGBA, opaque white by default.
    glm::vec4 GetColor() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    // Brightness multiplier; must be finite and 0 or more, else ArgumentError.
    float GetIntensity() const { return intensity_; }
    void SetIntensity(float intensity);

private:
    glm::vec4 color_{1.0f};
    float intensity_ = 1.0f;
};

}  // namespace engine
