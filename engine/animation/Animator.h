#pragma once
// Runs an AnimatorController on an object: holds the parameter values, the current state and its
// clip time, fires transitions, the clip's events and the return to the default state when a clip
// that does not loop ends. It advances in its own OnUpdate, so a parameter set by a component that
// updates after it takes effect next frame.
//
// Each update: (1) the first transition whose conditions hold fires (any-state ones first),
// consuming the triggers it tested; the new state starts at time 0. (2) Clip time advances by the
// frame's delta x animator speed x state speed; events up to the new time are offered to the
// receivers on this object (AnimationEventReceiver). (3) A looping clip wraps (at most once per
// update); one that does not loop, having reached its end, returns to the default state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,       // scaled time: stops while the time scale is 0
    UnscaledTime  // real time
};

class Animator : public Component {
public:
    ENGINE_TYPE_NAME("Engine.Animator")

    Animator() = default;
    explicit Animator(std::shared_ptr<AnimatorController> controller);

    const std::shared_ptr<AnimatorController>& GetController() const { return controller_; }
    // A different controller, or none, starts afresh: the default state at time 0, parameters
    // at their defaults, no trigger set. Giving the same controller again changes nothing.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // A name the controller does not have, a parameter of another type, or no controller at all
    // logs a warning naming the parameter and changes nothing; the getters then return false/0.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    float GetSpeed() const { return speed_; }
    // Multiplies clip time; must be finite and 0 or more, else ArgumentError.
    void SetSpeed(float speed);
    AnimatorUpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // Empty without a controller (or before its first state exists).
    const std::string& GetCurrentStateName() const;
    // Seconds of clip time since the current state began (since the last wrap for a loop).
    float GetStateTime() const { return static_cast<float>(stateTime_); }

protected:
    void OnUpdate() override;

private:
    // Index of the parameter, or -1 after logging why it cannot be used as `type`.
    int Lookup(std::string_view name, AnimatorParameterType type) const;
    double Value(int index) const;
    void Set(std::string_view name, AnimatorParameterType type, double value);
    void Advance(double seconds);
    bool TryTransitions();
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(int state);
    // Fires the clip's events up to `upTo`; false when a handler changed the state or stopped
    // this animator, so the update must end.
    bool FireEvents(const AnimationClip& clip, double upTo, unsigned epoch);
    void Dispatch(const std::string& event, const AnimationClip& clip);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<double> values_;  // by parameter index; triggers 1 while set
    int state_ = -1;
    double stateTime_ = 0.0;
    size_t nextEvent_ = 0;
    unsigned epoch_ = 0;  // changes at every state entry and controller change
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace engine
