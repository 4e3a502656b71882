#pragma once
// Routes the pointers of engine::Input (the touches, or the mouse as pointer 0 when no touch is
// present) to the pointer handlers of UI widgets and 3D objects, once per frame in the runtime's
// input step, right after the input state is built. Each press and release queued since the last
// frame is routed in order (two taps between two frames are two clicks), then the moves of the
// pointers still down:
//  - a press goes to the topmost UI graphic under the pointer (see UiRaycast.h); when no UI takes
//    it, to the object whose collider a ray from the main camera (Camera::Main) through the
//    pointer hits first, when the runtime has physics;
//    the handlers are found from that object upwards (see PointerHandlers.h);
//  - a click is a release over the object that took the press's click;
//  - a drag begins when a pressed pointer has moved dragThreshold pixels from its press position;
//    if the drag goes to another object than the press, the press is let go (pointer up) and no
//    click follows;
//  - a pointer that vanishes while pressed (or is canceled) is released without a click.
// It also keeps the canvases fitted to the screen each frame.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerSettings.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;

class EventSystem final : public FrameSystem {
public:
    // The current runtime's event system, added on first use (after the input system, so that it
    // reads each frame's fresh input).
    static EventSystem& Get();
    // The current runtime's event system, or nullptr when none was made.
    static EventSystem* Find();

    // Pixels a pressed pointer must move from its press position before a drag begins.
    float dragThreshold = 10.0f;
    // Layers whose colliders take 3D pointer events (trigger colliders included); the camera ray
    // goes as far as the main camera's far clip plane.
    LayerMask worldEventMask = kDefaultRaycastLayers;

    // Whether the pointer with that id is present and its topmost hit is a UI graphic. The answer
    // is worked out once per frame and pointer position, so repeated questions agree.
    bool IsPointerOverUi(int pointerId = 0);
    // The object of the topmost UI graphic under a screen point, or nullptr.
    GameObject* RaycastUi(glm::vec2 screenPoint) const;
    // The canvases that are enabled and active, in the order they were enabled.
    const std::vector<Canvas*>& GetCanvases() const { return canvases_; }

    void OnInput() override;
    void OnShutdown() override;

private:
    friend class Canvas;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);

    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<GameObject> pressObject;
        Ref<GameObject> clickObject;
        Ref<GameObject> dragObject;
        bool seen = false;  // reported by input this frame
    };
    struct Hit {
        GameObject* object = nullptr;
        bool isUi = false;
        glm::vec3 worldPosition{0.0f};
    };
    struct OverUiCache {
        int pointerId = 0;
        int frame = -1;
        glm::vec2 position{0.0f};
        bool over = false;
    };

    Hit Raycast(glm::vec2 screenPoint) const;
    bool RaycastWorld(glm::vec2 screenPoint, Hit& hit) const;
    PointerState& StateFor(int id);
    PointerEventData MakeData(const PointerState& state, const Hit& hit, glm::vec2 delta) const;
    void Press(PointerState& state, glm::vec2 position);
    void Move(PointerState& state, glm::vec2 position);
    void Release(PointerState& state, glm::vec2 position, bool canceled);

    std::vector<Canvas*> canvases_;
    std::vector<PointerState> pointers_;
    std::vector<OverUiCache> overUi_;
};

}  // namespace engine
