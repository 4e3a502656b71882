#pragma once
// Input state of the current frame, built from a queue of device events. The window, scripts and
// tests queue events at any time; the runtime's input step (step 2 of every frame) applies them in
// order, so every reader in a frame sees the same answers.
//  - feeding: keys, mouse, wheel, touches, the mouse-as-touch switch
//  - keys and mouse buttons: down (went down this frame), held, up (went up this frame)
//  - mouse position and the named buttons and axes of the input table
//  - touches: phases, deltas, order of first contact
//  - pointers: what the UI routes (the touches, or else the mouse as pointer 0), and each press
//    and release of them in the order queued
//  - cursor lock and visibility, the mobile flag
// Screen coordinates are pixels, origin bottom-left, y up. Main thread only.

#include <bitset>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputTable.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// A pointer as the UI routes it: one per touch, or the mouse when no touch is present.
struct Pointer {
    // The touch's finger id; 0 for the mouse.
    int id = 0;
    // Screen pixels.
    glm::vec2 position{0.0f};
    // Pixels moved since the previous frame.
    glm::vec2 delta{0.0f};
    // The touch began, or the left mouse button went down, this frame.
    bool pressed = false;
    // Still down after this frame's events.
    bool held = false;
    // The touch ended or was canceled, or the left button went up, this frame.
    bool released = false;
    // The release was a cancel (no click should follow).
    bool canceled = false;
};

// A press or release of a pointer during the last input step. Several may come for one pointer
// (two taps of a finger between two frames), which the pointer's per-frame flags cannot show.
struct PointerTransition {
    // As Pointer::id.
    int id = 0;
    // Screen pixels, where the press or release happened.
    glm::vec2 position{0.0f};
    // A press (the touch began, the left button went down); else a release.
    bool down = false;
    // The release was a cancel (no click should follow).
    bool canceled = false;
};

class Input final : public FrameSystem {
public:
    // Finger id of the touch the mouse makes while mouse-as-touch is on (a desktop has no real
    // fingers to share it with).
    static constexpr int kMouseFingerId = 0;

    // The current runtime's input, added on first use.
    static Input& Get();

    // Queued now, applied at the next input step. Raise ArgumentError for KeyCode::None or an
    // unknown key, a mouse button outside 0..2, a negative finger id, coordinates that are not
    // finite, and TouchPhase::Stationary (the input step works out which touches stood still).
    void QueueKey(KeyCode key, bool down);
    // Absolute position in screen pixels.
    void QueueMouseMove(float x, float y);
    void QueueMouseButton(int button, bool down);
    // Wheel notches; away from the user is positive.
    void QueueScroll(float notches);
    // Began, Moved, Ended or Canceled for one finger, at its position in screen pixels. A touch
    // that begins and ends between two input steps is reported as Began, then Ended next frame.
    void QueueTouch(int fingerId, TouchPhase phase, float x, float y);

    // The desktop front end turns this on: the left mouse button then also makes touch 0 (finger
    // id kMouseFingerId) - pressing begins it at the mouse position, moving while pressed moves
    // it, releasing ends it. Applies to events from the next input step on; turning it off while
    // the button is down cancels that touch then.
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    bool IsMouseAsTouch() const { return mouseAsTouch_; }

    // The named buttons and axes; InputTable::Default() until replaced.
    InputTable& GetTable() { return table_; }
    void SetTable(InputTable table) { table_ = std::move(table); }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Buttons 0 (left), 1 (right), 2 (middle); others raise ArgumentError.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, where the last mouse move put it.
    static glm::vec2 MousePosition();

    // Named entries of the input table; an unknown name raises ArgumentError naming it.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Key axes give -1, 0 or 1 with no smoothing; mouse axes give this frame's movement in pixels
    // (wheel notches) times the entry's sensitivity, so they are 0 in a frame without movement.
    static float GetAxis(std::string_view name);

    // Touches of this frame in order of first contact; ended and canceled ones are reported for
    // exactly one frame, then removed.
    static int TouchCount();
    // Raises ArgumentError when index is outside 0..TouchCount()-1.
    static const Touch& GetTouch(int index);
    static std::span<const Touch> Touches();

    // Never empty. With touches present, one pointer per touch in touch order; with none, the
    // mouse (left button) as pointer id 0. So "touch 0" questions asked with no touch present
    // go to the mouse: element 0 is always the pointer to ask about.
    static std::span<const Pointer> Pointers();
    // The presses and releases of this frame's pointers in the order they were queued: the
    // touches' when Pointers() holds touches, else the left mouse button's. Pointers() tells
    // where each pointer stands after them all.
    static std::span<const PointerTransition> PointerTransitions();

    // Read by the window front end, which applies them to the system cursor.
    static CursorLockMode GetCursorLockMode();
    static void SetCursorLockMode(CursorLockMode mode);
    static bool IsCursorVisible();
    static void SetCursorVisible(bool visible);

    // Set by the front end when the game runs as on a phone.
    static bool IsMobile();
    static void SetMobile(bool mobile);

    void OnInput() override;

private:
    enum class EventKind { Key, MouseMove, MouseButton, Scroll, Touch };
    struct Event {
        EventKind kind = EventKind::Key;
        int code = 0;  // key code, mouse button or finger id
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 value{0.0f};  // position, or the wheel notches in x
    };
    struct TouchRecord {
        Touch touch;
        glm::vec2 frameStart{0.0f};  // position after the previous input step
        bool began = false;          // began in this input step
        bool ended = false;          // Ended or Canceled, held in touch.phase once reported
        TouchPhase endPhase = TouchPhase::Ended;
        bool endDeferred = false;  // ended in the step it began: reported next frame
    };

    template <std::size_t N>
    struct Buttons {
        std::bitset<N> held, down, up;
        void Press(std::size_t i, bool pressed);
    };

    void BeginFrame();
    void Apply(const Event& event);
    void ApplyTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void Finish();
    TouchRecord* FindLive(int fingerId);
    float ReadAxis(const InputBinding& binding) const;

    std::vector<Event> queue_;
    Buttons<kKeyCodeCount> keys_;
    Buttons<kMouseButtonCount> mouse_;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseFrameStart_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    float scroll_ = 0.0f;
    std::vector<TouchRecord> records_;
    std::vector<Touch> touches_;
    std::vector<Pointer> pointers_{Pointer{}};
    std::vector<PointerTransition> touchTransitions_;
    std::vector<PointerTransition> mouseTransitions_;
    bool pointersAreTouches_ = false;  // else the mouse is this frame's pointer
    bool mouseAsTouch_ = false;
    bool mouseTouchActive_ = false;
    InputTable table_ = InputTable::Default();
    CursorLockMode cursorLockMode_ = CursorLockMode::None;
    bool cursorVisible_ = true;
    bool mobile_ = false;
};

}  // namespace engine
