/*
 * Maps each mouse event to at most one touch change, with down_ as the gate: after a Began, only
 * an Ended or Canceled lets the next Began through.
 */
#include "app/window/MouseTouch.h"

namespace app::window {

std::optional<TouchChange> MouseTouch::Map(const MouseEvent& event) {
    using Kind = MouseEvent::Kind;
    using engine::TouchPhase;
    switch (event.kind) {
        case Kind::LeftDown:
            // A press outside leaves down_ false, so the moves and release that follow it give
            // nothing either.
            if (down_ || !event.inside) {
                return std::nullopt;
            }
            down_ = true;
            last_ = event.position;
            return TouchChange{TouchPhase::Began, event.position};
        case Kind::Move:
            if (!down_ || event.position == last_) {
                return std::nullopt;
            }
            last_ = event.position;
            return TouchChange{TouchPhase::Moved, event.position};
        case Kind::LeftUp:
            if (!down_) {
                return std::nullopt;
            }
            down_ = false;
            if (!event.inside) {
                // Reports the position last passed on, not the release's own; moves outside the
                // window still update it.
                return TouchChange{TouchPhase::Canceled, last_};
            }
            return TouchChange{TouchPhase::Ended, event.position};
        case Kind::FocusLost:
            if (!down_) {
                return std::nullopt;
            }
            down_ = false;
            return TouchChange{TouchPhase::Canceled, last_};
    }
    return std::nullopt;
}

}  // namespace app::window
