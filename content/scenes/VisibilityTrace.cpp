/*
 * Turns enable and disable into trace events carrying `screen`, which must be set before
 * activation.
 */
#include "content/scenes/VisibilityTrace.h"

#include "engine/core/TraceBus.h"

namespace content {

void VisibilityTrace::OnEnable() {
    engine::TraceBus::Emit("screen_shown", {{"screen", screen}});
}

void VisibilityTrace::OnDisable() {
    engine::TraceBus::Emit("screen_hidden", {{"screen", screen}});
}

}  // namespace content
