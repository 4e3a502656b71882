/*
 * Clears a trail by holding its time at zero across the end of one frame, in a routine hosted by
 * the caller's component.
 */
#include "framework/util/TrainRendererExtensions.h"

#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/Routines.h"
#include "framework/util/HelperArguments.h"

namespace {

engine::Routine ClearTrail(engine::Ref<engine::TrailRenderer> trail) {
    // Read before the zero is written: a trail with time 0.5 gets 0.5 back.
    const float time = trail->GetTime();
    trail->SetTime(0.0f);
    co_await engine::EndOfFrame();
    // The trail may be destroyed while the routine is suspended.
    if (trail) {
        trail->SetTime(time);
    }
}

}  // namespace

void TrainRendererExtensions::Reset(engine::TrailRenderer* trail, engine::Component* instance) {
    helperargs::Require(trail, "TrainRendererExtensions::Reset");
    engine::Routines::Start(helperargs::Require(instance, "TrainRendererExtensions::Reset"),
                            ClearTrail(trail));
}
