#pragma once
// A service stepped by the runtime at fixed points of each frame (input, physics, tasks, tweens,
// rendering). Systems run in the order they were added.

#include <string_view>

namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // After the clocks advance: turn queued events into this frame's state.
    virtual void OnInput() {}
    // Inside each fixed step, after the OnFixedUpdate pass.
    virtual void OnFixedStep() {}
    // After the OnUpdate pass: tasks, routines, tweens, delayed calls.
    virtual void OnAdvance() {}
    // After the OnLateUpdate pass.
    virtual void OnRender() {}
    // At the end of the frame, before deferred destruction.
    virtual void OnEndOfFrame() {}
    // When the runtime shuts down, after every object is destroyed.
    virtual void OnShutdown() {}
};

}  // namespace engine
