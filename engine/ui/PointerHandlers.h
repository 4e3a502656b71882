#pragma once
// The pointer events a component can take, one interface each. The event system sends an event to
// the nearest object, from the object under the pointer upwards through its parents, that has an
// enabled component implementing its interface, and there to every such component. Calls are
// guarded: an exception is logged and ends that call only.
//  - down: the pointer went down on it;  up: the pointer that went down on it was released
//    (wherever it is now);  click: it was released over the same object that took the press
//  - begin drag / drag / end drag: the pointer moved beyond the drag threshold while down; drag
//    follows each movement, end drag comes at the release

namespace engine {

struct PointerEventData;

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
