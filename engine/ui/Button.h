#pragma once
// A push button. Scene-building code binds operations to its three listener lists: pointer down
// and pointer up (a fire button held and let go) and click (down and up on the button). Down and
// click run only while the button is interactable; up runs exactly when its down ran, so a button
// that stops being interactable while held still lets go.

#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    ENGINE_TYPE_NAME("Engine.Button")

    ListenerList<> onClick;
    ListenerList<> onPointerDown;
    ListenerList<> onPointerUp;

    // Subclasses that add to a handler call the base first.
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    bool downSent_ = false;
};

}  // namespace engine
