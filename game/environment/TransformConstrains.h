#pragma once
// TransformConstrains: keeps an object's world pitch and yaw within bounds and its roll at 0,
// after every frame's updates, so whatever turned it this frame is corrected before drawing.
// Angles are read signed, in (-180, 180] degrees, so bounds such as -30..30 straddle 0.

#include "engine/core/Component.h"

class TransformConstrains : public engine::Component {
public:
    ENGINE_TYPE_NAME("TransformConstrains")

    // Editor data: bounds in degrees of the world Euler angles about x (pitch) and y (yaw).
    float minRotX = 0.0f;
    float maxRotX = 0.0f;
    float minRotY = 0.0f;
    float maxRotY = 0.0f;

protected:
    void OnLateUpdate() override;
};
