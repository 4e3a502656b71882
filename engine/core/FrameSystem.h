#pragma once
// A service stepped by the runtime at fixed points of each frame (input, physics, tasks, tweens,
// rendering). Systems run in the order they were added.

namespace engine {

class Component;
class GameObject;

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

    // An object stopped being active in the hierarchy (deactivated, or about to be destroyed);
    // called once per object of the affected subtree, after its components' OnDisable.
    virtual void OnObjectDeactivated(GameObject& object) { (void)object; }
    // A component was destroyed (after its OnDestroy; its memory is still valid).
    virtual void OnComponentDestroyed(Component& component) { (void)component; }
};

}  // namespace engine
