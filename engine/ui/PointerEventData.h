#pragma once
// What a pointer handler is told about the pointer. Positions are screen pixels (origin lower
// left, y up). The object pointers are valid for the duration of the call only.

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    // The touch's finger id; 0 for the mouse when no touch is present.
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Where the press began.
    glm::vec2 pressPosition{0.0f};
    // Pixels moved since the previous frame.
    glm::vec2 delta{0.0f};
    // What lies under the pointer now: the UI graphic's object, or the collider's object when the
    // pointer reached the 3D world; nullptr over nothing.
    GameObject* hitObject = nullptr;
    // True when hitObject is a UI object, false for a 3D object or nothing.
    bool hitIsUi = false;
    // For a 3D hit: the world point the camera ray struck.
    glm::vec3 worldPosition{0.0f};
    // The object that took the press (pointer down, or click when nothing took the down).
    GameObject* pressObject = nullptr;
    // The object that takes the drag once it begins.
    GameObject* dragObject = nullptr;
    bool dragging = false;
};

}  // namespace engine
