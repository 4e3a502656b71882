/*
 * Turns queued device events into one consistent picture of keys, mouse, touches and pointers per
 * frame. The Queue methods check their arguments and append to queue_; nothing a reader sees
 * changes until OnInput runs. OnInput first clears the per-step state, then applies the events in
 * order, then has Finish derive deltas, touch phases and the pointer list. That order matters:
 * Finish compares positions with those saved by BeginFrame, and the touch flags set while applying
 * decide which phase is reported. The static readers look up the current runtime's instance and
 * answer from this state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Index
//  - access and feeding (argument checks)
//  - the input step: begin frame, apply events, finish (phases, deltas, pointers)
//  - readers
// ---------------------------------------------------------------------------------------------

namespace {

// The cast turns a negative code into a huge unsigned value, so the one upper bound check rejects
// both ends of the range. None has index 0 and would fit the bitsets, hence its separate test.
std::size_t KeyIndex(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    if (key == KeyCode::None || index >= kKeyCodeCount) {
        throw ArgumentError("invalid key code " + std::to_string(static_cast<int>(key)));
    }
    return index;
}

std::size_t MouseIndex(int button) {
    if (button < 0 || button >= kMouseButtonCount) {
        throw ArgumentError("mouse button " + std::to_string(button) +
                            " does not exist; buttons are 0..2");
    }
    return static_cast<std::size_t>(button);
}

// A NaN or infinity let in here would stay in the stored position and spoil the deltas of this
// step and the next.
glm::vec2 CheckedPoint(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        throw ArgumentError("input coordinates must be finite");
    }
    return {x, y};
}

bool IsEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

Input& Input::Get() {
    return Runtime::Current().GetOrAddSystem<Input>();
}

// --- feeding --------------------------------------------------------------------------------

void Input::QueueKey(KeyCode key, bool down) {
    // KeyIndex runs before the push, so a rejected key throws with the queue unchanged. Apply can
    // then index the bitsets without checking again.
    queue_.push_back({EventKind::Key, static_cast<int>(KeyIndex(key)), down, {}, {}});
}

void Input::QueueMouseMove(float x, float y) {
    queue_.push_back({EventKind::MouseMove, 0, false, {}, CheckedPoint(x, y)});
}

void Input::QueueMouseButton(int button, bool down) {
    queue_.push_back({EventKind::MouseButton, static_cast<int>(MouseIndex(button)), down, {}, {}});
}

void Input::QueueScroll(float notches) {
    // The notches travel in x, with y as filler, so the wheel shares the finite check of the
    // positions.
    queue_.push_back({EventKind::Scroll, 0, false, {}, CheckedPoint(notches, 0.0f)});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, float x, float y) {
    if (fingerId < 0) {
        throw ArgumentError("finger id " + std::to_string(fingerId) + " is negative");
    }
    if (phase == TouchPhase::Stationary) {
        throw ArgumentError("a touch cannot be queued as stationary; the input step finds those");
    }
    queue_.push_back({EventKind::Touch, fingerId, false, phase, CheckedPoint(x, y)});
}

// --- the input step -------------------------------------------------------------------------

template <std::size_t N>
void Input::Buttons<N>::Press(std::size_t i, bool pressed) {
    // Repeats of a held key and releases of a key never seen down change nothing.
    if (pressed && !held[i]) {
        // The down and up bits are independent of held. A press and release within one step leave
        // down and up set and held clear, so a quick tap between two frames is still seen.
        down[i] = true;
        held[i] = true;
    } else if (!pressed && held[i]) {
        up[i] = true;
        held[i] = false;
    }
}

void Input::OnInput() {
    BeginFrame();
    // Events queued by code that runs while these are applied wait for the next step.
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& event : events) {
        Apply(event);
    }
    Finish();
}

// Clears what lasts for one step only; the held bits and positions carry over. The transition
// lists must be emptied before the cancel at the bottom, which adds an entry of its own.
void Input::BeginFrame() {
    touchTransitions_.clear();
    mouseTransitions_.clear();
    keys_.down.reset();
    keys_.up.reset();
    mouse_.down.reset();
    mouse_.up.reset();
    scroll_ = 0.0f;
    // Saved once per step so that Finish measures the net movement: from x 100, moves to 110 and
    // then 125 give a delta of 25.
    mouseFrameStart_ = mousePosition_;
    // Drops touches whose end has been reported. A tap that began and ended in step 1 has
    // endDeferred set, so it survives here in step 2, is reported as Ended, and is erased in step
    // 3. The loop below clears endDeferred and therefore has to come after this line.
    std::erase_if(records_, [](const TouchRecord& r) { return r.ended && !r.endDeferred; });
    for (TouchRecord& r : records_) {
        r.frameStart = r.touch.position;
        r.began = false;
        r.endDeferred = false;
    }
    // The switch was turned off while the mouse's touch was down. The loop above has already
    // cleared began, so this cancel is not deferred and is reported in this same step.
    if (mouseTouchActive_ && !mouseAsTouch_) {
        ApplyTouch(kMouseFingerId, TouchPhase::Canceled, mousePosition_);
        mouseTouchActive_ = false;
    }
}

void Input::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::Key:
            keys_.Press(static_cast<std::size_t>(event.code), event.down);
            break;
        case EventKind::MouseMove:
            // Updated before anything else uses it, so a button event later in the queue takes the
            // position the mouse had at that point, not the final one.
            mousePosition_ = event.value;
            if (mouseTouchActive_) {
                ApplyTouch(kMouseFingerId, TouchPhase::Moved, mousePosition_);
            }
            break;
        case EventKind::MouseButton:
            // Compared with held before Press changes it; afterwards the two would be equal and no
            // transition would be recorded. Repeated presses are filtered out the same way.
            if (event.code == 0 && event.down != mouse_.held[0]) {
                mouseTransitions_.push_back({0, mousePosition_, event.down, false});
            }
            mouse_.Press(static_cast<std::size_t>(event.code), event.down);
            // Tested against mouseTouchActive_ rather than the held bit, because the two can
            // differ. After a cancel, or when the switch is turned on with the button already
            // down, the release finds no active touch and is skipped here.
            if (event.code == 0 && mouseAsTouch_ && event.down != mouseTouchActive_) {
                ApplyTouch(kMouseFingerId, event.down ? TouchPhase::Began : TouchPhase::Ended,
                           mousePosition_);
                mouseTouchActive_ = event.down;
            }
            break;
        case EventKind::Scroll:
            scroll_ += event.value.x;
            break;
        case EventKind::Touch:
            ApplyTouch(event.code, event.phase, event.value);
            break;
    }
}

// Ended records are passed over, so a finger id reused within the same step gets a record of its
// own while the earlier contact still waits to be reported.
Input::TouchRecord* Input::FindLive(int fingerId) {
    for (TouchRecord& r : records_) {
        if (r.touch.fingerId == fingerId && !r.ended) {
            return &r;
        }
    }
    return nullptr;
}

// Keeps at most one live record per finger id. Began adds a record at the back, which gives the
// order of first contact; the other phases need a live one and are otherwise logged and ignored.
void Input::ApplyTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    TouchRecord* live = FindLive(fingerId);
    if (phase == TouchPhase::Began) {
        if (live != nullptr) {
            // A lost end from the device: keep the contact rather than drop the new position.
            Log::Warning("Touch " + std::to_string(fingerId) +
                         " began while already down; treated as a move");
            live->touch.position = position;
            return;
        }
        TouchRecord record;
        record.touch.fingerId = fingerId;
        record.touch.position = position;
        record.frameStart = position;
        record.began = true;
        records_.push_back(record);
        touchTransitions_.push_back({fingerId, position, true, false});
        return;
    }
    if (live == nullptr) {
        Log::Warning("Touch " + std::to_string(fingerId) + " is not down; its " +
                     (phase == TouchPhase::Moved ? "move" : "end") + " was ignored");
        return;
    }
    live->touch.position = position;
    if (IsEnd(phase)) {
        live->ended = true;
        live->endPhase = phase;
        // A touch can report only one phase per frame, so an end in the step it began waits for
        // the next. The transition below is not delayed: both press and release of such a tap
        // appear in this step's list.
        live->endDeferred = live->began;
        touchTransitions_.push_back({fingerId, position, false, phase == TouchPhase::Canceled});
    }
}

void Input::Finish() {
    mouseDelta_ = mousePosition_ - mouseFrameStart_;
    touches_.clear();
    pointers_.clear();
    for (TouchRecord& r : records_) {
        Touch& t = r.touch;
        // Began wins over movement and end. A touch that begins at x 10 and moves to 14 in one
        // step reports Began at 14 with zero delta, and the next step measures from 14.
        if (r.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = glm::vec2(0.0f);
        } else {
            t.deltaPosition = t.position - r.frameStart;
            if (r.ended) {
                t.phase = r.endPhase;
            } else {
                // Judged by net movement: a finger that moved and came back to its starting point
                // within the step reads as Stationary.
                t.phase =
                    t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        touches_.push_back(t);
        // Uses the reported phase, not r.ended, so a tap whose end is deferred shows as pressed
        // and held now, and as released next frame.
        const bool over = IsEnd(t.phase);
        pointers_.push_back({t.fingerId, t.position, t.deltaPosition, t.phase == TouchPhase::Began,
                             !over, over, t.phase == TouchPhase::Canceled});
    }
    // Recorded before the mouse fallback is added, since after that the list is never empty.
    // PointerTransitions relies on it to pick the matching list.
    pointersAreTouches_ = !pointers_.empty();
    if (!pointersAreTouches_) {
        pointers_.push_back(
            {0, mousePosition_, mouseDelta_, mouse_.down[0], mouse_.held[0], mouse_.up[0], false});
    }
}

// --- readers --------------------------------------------------------------------------------

bool Input::GetKey(KeyCode key) {
    return Get().keys_.held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return Get().keys_.down[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Get().keys_.up[KeyIndex(key)];
}

bool Input::GetMouseButton(int button) {
    return Get().mouse_.held[MouseIndex(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return Get().mouse_.down[MouseIndex(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return Get().mouse_.up[MouseIndex(button)];
}

glm::vec2 Input::MousePosition() {
    return Get().mousePosition_;
}

namespace {

// True when any key or mouse button of the binding has the bit set.
template <class KeyBits, class MouseBits>
bool AnyOf(const InputBinding& binding, const KeyBits& keys, const MouseBits& mouse) {
    // The caller picks the question by passing the held, down or up bits. Codes are not checked
    // here because InputTable::Set has refused invalid ones. Each key counts by itself: pressing a
    // second key of an entry while the first is held sets down again.
    return std::any_of(binding.positiveKeys.begin(), binding.positiveKeys.end(),
                       [&](KeyCode k) { return keys[static_cast<std::size_t>(k)]; }) ||
           std::any_of(binding.mouseButtons.begin(), binding.mouseButtons.end(),
                       [&](int b) { return mouse[static_cast<std::size_t>(b)]; });
}

}  // namespace

bool Input::GetButton(std::string_view name) {
    Input& in = Get();
    return AnyOf(in.table_.Get(name), in.keys_.held, in.mouse_.held);
}

bool Input::GetButtonDown(std::string_view name) {
    Input& in = Get();
    return AnyOf(in.table_.Get(name), in.keys_.down, in.mouse_.down);
}

bool Input::GetButtonUp(std::string_view name) {
    Input& in = Get();
    return AnyOf(in.table_.Get(name), in.keys_.up, in.mouse_.up);
}

float Input::GetAxis(std::string_view name) {
    Input& in = Get();
    return in.ReadAxis(in.table_.Get(name));
}

// Several held keys on one side still count as 1, and opposite sides cancel: D with A gives 1 - 1
// = 0. For a mouse axis, 30 pixels at sensitivity 0.1 give 3.
float Input::ReadAxis(const InputBinding& binding) const {
    const auto anyHeld = [&](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](KeyCode k) { return keys_.held[static_cast<std::size_t>(k)]; });
    };
    switch (binding.source) {
        case AxisSource::Keys:
            return (anyHeld(binding.positiveKeys) ? 1.0f : 0.0f) -
                   (anyHeld(binding.negativeKeys) ? 1.0f : 0.0f);
        case AxisSource::MouseX:
            return mouseDelta_.x * binding.sensitivity;
        case AxisSource::MouseY:
            return mouseDelta_.y * binding.sensitivity;
        case AxisSource::MouseScrollWheel:
            return scroll_ * binding.sensitivity;
    }
    // Reached only when source holds a value outside the enumerators.
    return 0.0f;
}

int Input::TouchCount() {
    return static_cast<int>(Get().touches_.size());
}

// The reference points into touches_, which Finish rebuilds, so copy the touch if it is needed
// beyond this frame.
const Touch& Input::GetTouch(int index) {
    const auto& touches = Get().touches_;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw ArgumentError("touch index " + std::to_string(index) + " is out of range (" +
                            std::to_string(touches.size()) + " touches)");
    }
    return touches[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::Touches() {
    return Get().touches_;
}
std::span<const Pointer> Input::Pointers() {
    return Get().pointers_;
}
// With mouse-as-touch on, one click is recorded in both lists. Returning only the list that
// matches Pointers() keeps it from being handled twice.
std::span<const PointerTransition> Input::PointerTransitions() {
    const Input& in = Get();
    return in.pointersAreTouches_ ? in.touchTransitions_ : in.mouseTransitions_;
}

CursorLockMode Input::GetCursorLockMode() {
    return Get().cursorLockMode_;
}
void Input::SetCursorLockMode(CursorLockMode mode) {
    Get().cursorLockMode_ = mode;
}
bool Input::IsCursorVisible() {
    return Get().cursorVisible_;
}
void Input::SetCursorVisible(bool visible) {
    Get().cursorVisible_ = visible;
}
bool Input::IsMobile() {
    return Get().mobile_;
}
void Input::SetMobile(bool mobile) {
    Get().mobile_ = mobile;
}

}  // namespace engine
