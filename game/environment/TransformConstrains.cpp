#include "game/environment/TransformConstrains.h"

#include "engine/core/Transform.h"

namespace {

// [0, 360) to (-180, 180].
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// Lower bound first, then the upper, so inverted bounds give the upper one rather than
// undefined results.
float Clamp(float value, float min, float max) {
    if (value < min) {
        value = min;
    }
    if (value > max) {
        value = max;
    }
    return value;
}

}  // namespace

void TransformConstrains::OnLateUpdate() {
    engine::Transform* transform = GetTransform();
    const glm::vec3 euler = transform->GetEulerAngles();
    const float x = Clamp(Signed(euler.x), minRotX, maxRotX);
    const float y = Clamp(Signed(euler.y), minRotY, maxRotY);
    transform->SetEulerAngles({x, y, 0.0f});
}
