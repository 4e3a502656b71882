/*
 * Spins an object by dragging and lets it coast afterwards. OnBeginDrag picks the axis, OnDrag
 * sets the velocity and turns at once, and OnUpdate takes over when _dragged clears, starting from
 * the velocity of the last drag event.
 */
#include "game/showcase/RotateByDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"

void RotateByDrag::OnBeginDrag(const engine::PointerEventData&) {
    switch (axis) {
        case Axis::X:
            rotationAxis = {1.0f, 0.0f, 0.0f};
            break;
        case Axis::Z:
            rotationAxis = {0.0f, 0.0f, -1.0f};
            break;
        default:
            rotationAxis = {0.0f, 1.0f, 0.0f};
            break;
    }
    _dragged = true;
}

void RotateByDrag::OnDrag(const engine::PointerEventData& data) {
    _rotationVelocity = data.delta.x * rotationSpeed;
    Turn();
}

void RotateByDrag::OnEndDrag(const engine::PointerEventData&) {
    _dragged = false;
}

void RotateByDrag::OnUpdate() {
    if (_dragged || _rotationVelocity == 0.0f) {
        return;
    }
    const float sign = _rotationVelocity >= 0.0f ? 1.0f : -1.0f;
    // With damping 10 and a 0.02 s frame, 5 drops to 4.8; a remaining 0.1 loses just 0.1 and lands
    // on zero.
    _rotationVelocity -=
        std::min(rotationDamping * engine::Time::DeltaTime() * sign, std::abs(_rotationVelocity));
    Turn();
}

void RotateByDrag::Turn() {
    GetGameObject()->GetTransform()->Rotate(rotationAxis, -_rotationVelocity, engine::Space::Self);
}
