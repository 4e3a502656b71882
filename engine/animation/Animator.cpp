/*
 * Plays an AnimatorController for one object. Setters only store parameter values; each update
 * then takes at most one transition, advances the state's time, fires the clip events that time
 * has reached, and sends a finished one-shot clip back to the default state. Event handlers run in
 * the middle of this and may swap the controller or disable the animator, so an epoch counter,
 * raised on every state entry and controller change, tells the update to stop touching state that
 * is no longer its own.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Index
//  - controller and parameters
//  - the update: transitions, clip time, events, clip end
// ---------------------------------------------------------------------------------------------

namespace {

// GetCurrentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

}  // namespace

Animator::Animator(std::shared_ptr<AnimatorController> controller) {
    SetController(std::move(controller));
}

// Assigning the controller already in use changes nothing: parameters, state and clip time carry
// on. A different one discards them all and starts in its default state, if it has one.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    if (controller == controller_) {
        return;
    }
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    // Raised here as well as in Enter, so an update in progress notices the change even when the
    // new controller is null or has no default state.
    ++epoch_;
    if (controller_ != nullptr) {
        for (const AnimatorParameter& p : controller_->GetParameters()) {
            values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0 : p.defaultValue);
        }
        if (controller_->GetDefaultState() >= 0) {
            Enter(controller_->GetDefaultState());
        }
    }
}

// A wrong name or type is a logged warning, not an error: the setters then do nothing and the
// getters return false or 0.
int Animator::Lookup(std::string_view name, AnimatorParameterType type) const {
    const int index = controller_ != nullptr ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning("Animator parameter '" + std::string(name) + "' does not exist" +
                         (controller_ == nullptr ? " (the animator has no controller)" : ""),
                     this);
        return -1;
    }
    const AnimatorParameterType actual =
        controller_->GetParameters()[static_cast<size_t>(index)].type;
    if (actual != type) {
        Log::Warning("Animator parameter '" + std::string(name) + "' is of type " +
                         std::string(ToString(actual)) + ", not " + std::string(ToString(type)),
                     this);
        return -1;
    }
    return index;
}

double Animator::Value(int index) const {
    // Parameters added to the controller after it was given to this animator read their default.
    if (static_cast<size_t>(index) < values_.size()) {
        return values_[static_cast<size_t>(index)];
    }
    const AnimatorParameter& p = controller_->GetParameters()[static_cast<size_t>(index)];
    return p.type == AnimatorParameterType::Trigger ? 0.0 : p.defaultValue;
}

void Animator::Set(std::string_view name, AnimatorParameterType type, double value) {
    const int index = Lookup(name, type);
    if (index < 0) {
        return;
    }
    // Fills the gap up to a parameter added late. With two values stored and index 4 wanted, it
    // appends the defaults of 2, 3 and 4, and the last is then overwritten.
    while (values_.size() <= static_cast<size_t>(index)) {
        values_.push_back(Value(static_cast<int>(values_.size())));
    }
    values_[static_cast<size_t>(index)] = value;
}

void Animator::SetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, 1.0);
}
void Animator::ResetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, 0.0);
}
void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimatorParameterType::Bool, value ? 1.0 : 0.0);
}
void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimatorParameterType::Float, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, AnimatorParameterType::Int, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int index = Lookup(name, AnimatorParameterType::Bool);
    return index >= 0 && Value(index) != 0.0;
}
float Animator::GetFloat(std::string_view name) const {
    const int index = Lookup(name, AnimatorParameterType::Float);
    return index >= 0 ? static_cast<float>(Value(index)) : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int index = Lookup(name, AnimatorParameterType::Int);
    return index >= 0 ? static_cast<int>(Value(index)) : 0;
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        throw ArgumentError("an animator speed must be finite and 0 or more, not " +
                            std::to_string(speed));
    }
    speed_ = speed;
}

const std::string& Animator::GetCurrentStateName() const {
    return state_ >= 0 ? controller_->GetStates()[static_cast<size_t>(state_)].name : kNoState;
}

// --- the update -------------------------------------------------------------------------------

void Animator::OnUpdate() {
    Advance(updateMode_ == AnimatorUpdateMode::Normal ? Time::DeltaTime()
                                                      : Time::UnscaledDeltaTime());
}

void Animator::Advance(double seconds) {
    if (controller_ == nullptr) {
        return;
    }
    // Keeps the controller (and so its clips) alive whatever a handler assigns meanwhile.
    const std::shared_ptr<AnimatorController> controller = controller_;
    // Reached when the controller had no default state on assignment; one added since is entered
    // now.
    if (state_ < 0) {
        if (controller->GetDefaultState() < 0) {
            return;
        }
        Enter(controller->GetDefaultState());
    }
    // Runs before time moves, so a state entered here receives this update's whole step. A trigger
    // set by an event handler below waits for the next update.
    TryTransitions();
    const AnimatorState& state = controller->GetStates()[static_cast<size_t>(state_)];
    const std::shared_ptr<AnimationClip> clip = state.clip;
    stateTime_ += seconds * speed_ * state.speed;
    // Without a clip there is no end to reach, so the state lasts until a transition leaves it.
    if (clip == nullptr) {
        return;
    }
    // Taken after the transitions, so from here on a difference can only come from an event
    // handler.
    const unsigned epoch = epoch_;
    const double length = clip->GetLength();
    if (clip->IsLooping()) {
        // A 2 s loop at 1.9 s stepping 0.3 s fires what is left up to 2.0, wraps to about 0.2,
        // then fires from the start up to there. A zero-length loop never wraps, which keeps fmod
        // from dividing by zero, and its events fire once per entry.
        if (length > 0.0 && stateTime_ >= length) {
            // If a handler disabled the animator, time and event index stay put, and the remaining
            // events fire when it next updates.
            if (!FireEvents(*clip, length, epoch)) {
                return;
            }
            stateTime_ = std::fmod(stateTime_, length);
            nextEvent_ = 0;
        }
        FireEvents(*clip, stateTime_, epoch);
        return;
    }
    // A 0.25 s clip reaching 0.3 s fires its last events and returns to the default state at time
    // 0; the extra 0.05 s is dropped. The epoch check inside FireEvents guarantees the default
    // state belongs to the controller still in use.
    if (FireEvents(*clip, std::min(stateTime_, length), epoch) && stateTime_ >= length) {
        Enter(controller->GetDefaultState());
    }
}

// Any-state transitions are tried before the state's own, each list in order, and the first that
// holds wins.
bool Animator::TryTransitions() {
    // Only triggers named by the taken transition are cleared; others stay set and may fire a
    // later one. An index past the stored values already reads 0, so there is nothing to clear.
    const auto fire = [&](const AnimatorTransition& t) {
        for (size_t i = 0; i < t.conditions.size(); ++i) {
            const int p = t.parameters[i];
            if (controller_->GetParameters()[static_cast<size_t>(p)].type ==
                    AnimatorParameterType::Trigger &&
                static_cast<size_t>(p) < values_.size()) {
                values_[static_cast<size_t>(p)] = 0.0;
            }
        }
        Enter(t.target);
        return true;
    };
    for (const AnimatorTransition& t : controller_->GetAnyStateTransitions()) {
        // Skipping the playing state stops a bool that stays true from restarting it every update.
        // A deliberate restart needs a transition from the state to itself.
        if (t.target != state_ && Holds(t)) {
            return fire(t);
        }
    }
    for (const AnimatorTransition& t :
         controller_->GetStates()[static_cast<size_t>(state_)].transitions) {
        if (Holds(t)) {
            return fire(t);
        }
    }
    return false;
}

// Conditions are joined by and, so a transition with none holds at once. The parameters list runs
// parallel to the conditions and gives each one's index.
bool Animator::Holds(const AnimatorTransition& transition) const {
    for (size_t i = 0; i < transition.conditions.size(); ++i) {
        const AnimatorCondition& c = transition.conditions[i];
        const double v = Value(transition.parameters[i]);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v != 0.0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0.0;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Raises the epoch even when the same state is entered again, so a restart counts as a change.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0.0;
    nextEvent_ = 0;
    ++epoch_;
}

// Returns false when a handler changed the state or controller, or left the animator inactive; the
// caller must then leave time and index alone. The index moves on before the handler runs, so an
// event is not repeated after such a stop.
bool Animator::FireEvents(const AnimationClip& clip, double upTo, unsigned epoch) {
    while (nextEvent_ < clip.GetEvents().size() && clip.GetEvents()[nextEvent_].time <= upTo) {
        // Copied: a handler may add events to the clip.
        const std::string name = clip.GetEvents()[nextEvent_++].name;
        Dispatch(name, clip);
        if (epoch_ != epoch || !IsActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

void Animator::Dispatch(const std::string& event, const AnimationClip& clip) {
    // Copied: a handler may add or destroy components; the copies keep them in memory.
    const auto components = GetGameObject()->GetAllComponents();
    bool handled = false;
    for (const auto& c : components) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get());
        // Checked just before each call, since an earlier receiver may have destroyed or disabled
        // this one.
        if (receiver == nullptr || c->IsDestroyed() || !c->IsEnabled()) {
            continue;
        }
        // The call stands left of the or, so every receiver gets the event even after one has
        // handled it.
        InvokeGuarded(c.get(), [&] { handled = receiver->OnAnimationEvent(event) || handled; });
    }
    if (!handled) {
        Log::Warning("Animation event '" + event + "' of clip '" + clip.GetNameUnchecked() +
                         "' has no receiver on '" + GetGameObject()->GetName() + "'",
                     this);
    }
}

}  // namespace engine
