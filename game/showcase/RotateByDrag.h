#pragma once
// Drag-to-spin with inertia: a horizontal drag on the object turns it about one of its own axes,
// and after the drag ends the spin slows by rotationDamping degrees per second each second until
// it stops.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/showcase/Axis.h"

class RotateByDrag : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    ENGINE_TYPE_NAME("RotateByDrag")

    // Editor data. rotationSpeed: degrees per pixel of drag; rotationDamping: degrees per event
    // lost per second of scaled time after the drag.
    Axis axis = Axis::X;
    float rotationSpeed = 0.0f;
    float rotationDamping = 0.0f;

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

    // Degrees turned per drag event or frame.
    float GetRotationVelocity() const { return _rotationVelocity; }

protected:
    void OnUpdate() override;

private:
    void Turn();

    float _rotationVelocity = 0.0f;
    bool _dragged = false;
    glm::vec3 rotationAxis{0.0f, 1.0f, 0.0f};
};
