/*
 * Turns the presses, releases and positions reported by Input into calls on pointer handlers.
 * OnInput refreshes the canvases before any raycast, then routes the queued transitions through
 * Press, Move and Release, and last the moves of pointers still held. Each pointer has a
 * PointerState that carries the objects chosen at the press to the later steps, and it is dropped
 * once the pointer is neither reported nor down. Raycast supplies the target for all three steps,
 * trying the UI before the 3D world. IsPointerOverUi uses the same canvases but keeps its own
 * cache.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Index
//  - finding handlers and calling them
//  - system access, canvases
//  - the frame: press, move (drag), release
//  - raycasts and pointer-over-UI
// ---------------------------------------------------------------------------------------------

namespace {

// The nearest object, from `start` upwards, with an enabled component implementing H.
template <class H>
GameObject* FindHandlerObject(GameObject* start) {
    for (GameObject* go = start; go != nullptr; go = go->GetParent()) {
        // A destroyed object on the way up ends the search with no handler, even if a live
        // ancestor has one.
        if (go->IsDestroyed()) {
            return nullptr;
        }
        // An object whose matching components are all disabled is passed over, and the search goes
        // on with its parent.
        for (const auto& c : go->GetAllComponents()) {
            if (dynamic_cast<H*>(c.get()) != nullptr && c->IsActiveAndEnabled()) {
                return go;
            }
        }
    }
    return nullptr;
}

// Calls every enabled H of the object, each guarded. The components are held for the call, so a
// handler that destroys its own object leaves the others safe to skip.
template <class H, class Call>
void Execute(GameObject* go, Call&& call) {
    if (!IsAlive(go)) {
        return;
    }
    std::vector<std::shared_ptr<Component>> targets;
    for (const auto& c : go->GetAllComponents()) {
        if (dynamic_cast<H*>(c.get()) != nullptr) {
            targets.push_back(c);
        }
    }
    for (const auto& c : targets) {
        // Asked just before each call rather than while collecting, so a component disabled by an
        // earlier handler is skipped.
        if (c->IsActiveAndEnabled()) {
            InvokeGuarded(c.get(), [&] { call(*dynamic_cast<H*>(c.get())); });
        }
    }
}

}  // namespace

// --- system access, canvases --------------------------------------------------------------------

EventSystem& EventSystem::Get() {
    Runtime& runtime = Runtime::Current();
    // Systems step in the order they were added: input first, so routing reads this frame's state.
    runtime.GetOrAddSystem<Input>();
    return runtime.GetOrAddSystem<EventSystem>();
}

EventSystem* EventSystem::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime == nullptr ? nullptr : runtime->GetSystem<EventSystem>();
}

void EventSystem::AddCanvas(Canvas& canvas) {
    // A canvas added again keeps its first place, so it is neither refreshed nor raycast twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void EventSystem::RemoveCanvas(const Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void EventSystem::OnShutdown() {
    // Presses and drags in progress are dropped here without a pointer up or an end of drag being
    // sent.
    canvases_.clear();
    pointers_.clear();
    overUi_.clear();
}

// --- the frame ----------------------------------------------------------------------------------

EventSystem::PointerState& EventSystem::StateFor(int id) {
    for (PointerState& state : pointers_) {
        if (state.id == id) {
            return state;
        }
    }
    // Adding an entry can move the whole vector, so a reference from an earlier call must not be
    // used after a call with a new id.
    PointerState& state = pointers_.emplace_back();
    state.id = id;
    return state;
}

void EventSystem::OnInput() {
    // By index: a refresh calls no game code, but a canvas list that changed would still be safe.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        InvokeGuarded(canvas, [&] { canvas->Refresh(); });
    }

    // Handlers never add pointer states, so a reference taken here stays valid for the pointer;
    // each entry of input's lists is copied before its handlers run. Presses and releases first,
    // in the order they happened: two taps of a finger between two frames are two clicks.
    for (std::size_t i = 0; i < Input::PointerTransitions().size(); ++i) {
        const PointerTransition transition = Input::PointerTransitions()[i];
        PointerState& state = StateFor(transition.id);
        if (transition.down) {
            if (state.down) {
                Release(state, state.position, true);  // a press we never saw end
            }
            Press(state, transition.position);
        } else if (state.down) {
            // Moving first lets a fast swipe count as a drag. With a drag handler found, a press
            // at (100, 100) and a release at (130, 100) in the same frame cover 30 pixels, over
            // the default threshold of 10, so begin drag and drag are sent before the release.
            // Release then sees a delta of zero.
            Move(state, transition.position);
            Release(state, transition.position, transition.canceled);
        }
    }
    // Then where the pointers stand after them: moves and drags of the ones still down.
    for (PointerState& state : pointers_) {
        state.seen = false;
    }
    for (std::size_t i = 0; i < Input::Pointers().size(); ++i) {
        const Pointer pointer = Input::Pointers()[i];
        PointerState& state = StateFor(pointer.id);
        state.seen = true;
        // A pointer reported as held whose press was not routed has state.down false and gets no
        // moves.
        if (pointer.held && state.down) {
            Move(state, pointer.position);
        }
    }
    for (PointerState& state : pointers_) {
        if (!state.seen && state.down) {
            Release(state, state.position, true);
        }
    }
    std::erase_if(pointers_, [](const PointerState& s) { return !s.seen && !s.down; });
}

PointerEventData EventSystem::MakeData(const PointerState& state, const Hit& hit,
                                       glm::vec2 delta) const {
    // The data is a snapshot of the state at this moment, so callers build it after the changes a
    // handler should see and before the resets it should not.
    PointerEventData data;
    data.pointerId = state.id;
    data.position = state.position;
    data.pressPosition = state.pressPosition;
    data.delta = delta;
    data.hitObject = hit.object;
    data.hitIsUi = hit.isUi;
    data.worldPosition = hit.worldPosition;
    data.pressObject = state.pressObject.Get();
    data.dragObject = state.dragObject.Get();
    data.dragging = state.dragging;
    return data;
}

void EventSystem::Press(PointerState& state, glm::vec2 position) {
    const Hit hit = Raycast(position);
    // The two handlers may sit on different objects: a child that only takes pointer down inside a
    // parent that takes clicks gives down = child and click = parent.
    GameObject* down = FindHandlerObject<PointerDownHandler>(hit.object);
    GameObject* click = FindHandlerObject<PointerClickHandler>(hit.object);
    state.down = true;
    state.dragging = false;
    state.eligibleForClick = true;
    state.position = position;
    state.pressPosition = position;
    // Without a pointer-down handler the click object stands in as the pressed one. Move can then
    // tell that a drag belongs to someone else, as when a clickable row lies in a draggable list.
    state.pressObject = down != nullptr ? down : click;
    state.clickObject = click;
    state.dragObject = FindHandlerObject<DragHandler>(hit.object);
    const PointerEventData data = MakeData(state, hit, glm::vec2(0.0f));
    Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& state, glm::vec2 position) {
    const glm::vec2 delta = position - state.position;
    // Stored even when nothing can be dragged, so that the next delta is measured from here and
    // not from the press.
    state.position = position;
    GameObject* drag = state.dragObject.Get();
    if (drag == nullptr) {
        return;
    }
    // Measured from the press, not from the last move, so slow movement adds up: steps of 4 pixels
    // in one direction give 4, 8 and 12, and the drag begins on the third with a delta of 4.
    const bool begins =
        !state.dragging && glm::distance(position, state.pressPosition) >= dragThreshold;
    // A resting pointer causes neither a raycast nor a call while its drag goes on.
    if (!begins && !(state.dragging && delta != glm::vec2(0.0f))) {
        return;
    }
    const Hit hit = Raycast(position);
    if (begins) {
        state.dragging = true;
        // The drag takes over the pointer: a press held by someone else is let go, unclicked.
        GameObject* press = state.pressObject.Get();
        // When one object takes both the press and the drag, the press stays with it and the
        // release can still click.
        if (press != nullptr && press != drag) {
            const PointerEventData up = MakeData(state, hit, delta);
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(up); });
            state.pressObject.Reset();
            state.eligibleForClick = false;
        }
        // Built anew because the press may just have been let go; the begin event then reports no
        // press object.
        const PointerEventData begin = MakeData(state, hit, delta);
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    if (delta != glm::vec2(0.0f)) {
        const PointerEventData moved = MakeData(state, hit, delta);
        // The object is read again from its Ref, since OnBeginDrag may have destroyed it.
        Execute<DragHandler>(state.dragObject.Get(), [&](DragHandler& h) { h.OnDrag(moved); });
    }
}

void EventSystem::Release(PointerState& state, glm::vec2 position, bool canceled) {
    const glm::vec2 delta = position - state.position;
    state.position = position;
    const Hit hit = Raycast(position);
    // Taken before the flags and references are cleared, so the up, click and end-drag handlers
    // still see the press object and whether a drag was going on.
    const PointerEventData data = MakeData(state, hit, delta);
    state.down = false;
    Execute<PointerUpHandler>(state.pressObject.Get(),
                              [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (!canceled && state.eligibleForClick && state.clickObject) {
        // The handler objects are compared, not the objects hit: pressing a button's text and
        // releasing on its background resolves to the same button and clicks.
        GameObject* click = FindHandlerObject<PointerClickHandler>(hit.object);
        if (click != nullptr && click == state.clickObject.Get()) {
            Execute<PointerClickHandler>(click,
                                         [&](PointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    // Sent for canceled releases too, so a drag that began also gets its end.
    if (state.dragging) {
        Execute<EndDragHandler>(state.dragObject.Get(),
                                [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    state.dragging = false;
    state.eligibleForClick = false;
    state.pressObject.Reset();
    state.clickObject.Reset();
    state.dragObject.Reset();
}

// --- raycasts and pointer-over-UI ---------------------------------------------------------------

GameObject* EventSystem::RaycastUi(glm::vec2 screenPoint) const {
    return engine::RaycastUi(canvases_, screenPoint).object;
}

EventSystem::Hit EventSystem::Raycast(glm::vec2 screenPoint) const {
    Hit hit;
    // A UI hit ends the search even when no handler is found above it, so a graphic that catches
    // pointers shields the 3D objects behind it.
    if (GameObject* ui = RaycastUi(screenPoint)) {
        hit.object = ui;
        hit.isUi = true;
        return hit;
    }
    RaycastWorld(screenPoint, hit);
    return hit;
}

bool EventSystem::RaycastWorld(glm::vec2 screenPoint, Hit& hit) const {
    Camera* camera = Camera::Main();
    Physics* physics = Physics::TryGet();
    if (camera == nullptr || physics == nullptr) {
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const auto found = physics->Raycast(ray.origin, ray.direction, camera->GetFarClipPlane(),
                                        worldEventMask, QueryTriggers::Hit);
    Collider* collider = found ? found->collider.Get() : nullptr;
    // Failing leaves the hit untouched, with a null object, for which FindHandlerObject simply
    // returns null.
    if (collider == nullptr) {
        return false;
    }
    hit.object = collider->GetGameObject();
    hit.worldPosition = found->point;
    return true;
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    const Pointer* pointer = nullptr;
    for (const Pointer& p : Input::Pointers()) {
        if (p.id == pointerId) {
            pointer = &p;
            break;
        }
    }
    if (pointer == nullptr) {
        return false;
    }
    const int frame = Runtime::Current().GetClock().GetFrameCount();
    auto it = std::find_if(overUi_.begin(), overUi_.end(),
                           [&](const OverUiCache& c) { return c.pointerId == pointerId; });
    if (it == overUi_.end()) {
        it = overUi_.insert(overUi_.end(), OverUiCache{pointerId});
    }
    // One entry per pointer id is overwritten when the frame or position changes. A canvas that
    // changes later in the frame does not alter the answer while the pointer stays put.
    if (it->frame != frame || it->position != pointer->position) {
        it->frame = frame;
        it->position = pointer->position;
        it->over = RaycastUi(pointer->position) != nullptr;
    }
    return it->over;
}

}  // namespace engine
