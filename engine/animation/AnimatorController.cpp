/*
 * Builds the state machine as lists in which states and parameters are known by position. The
 * adding methods check their arguments before they change a list, so a call that throws
 * ArgumentError leaves the controller as it was. Names are turned into indexes once, while
 * building, so a transition needs its states and parameters added first. Nothing is removed or
 * reordered here, which keeps the stored indexes valid as the lists grow.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

namespace {

// Pairs each condition mode with the parameter types it can test. Equality is for ints alone, so a
// float has to use Greater or Less, and IfNot takes no trigger. Greater on a bool, for example,
// gives false here and makes MakeTransition throw.
bool Fits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::If:
            return type == T::Trigger || type == T::Bool;
        case M::IfNot:
            return type == T::Bool;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            return type == T::Int;
    }
    // Reached only by a value outside the enum, which fits nothing.
    return false;
}

}  // namespace

std::string_view ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
    }
    return "?";
}

AnimatorController::AnimatorController(std::string name) {
    SetName(std::move(name));
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0);
}
void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0 : 0.0);
}
void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}
void AnimatorController::AddInt(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int, defaultValue);
}

// Shared end of the four typed Add methods. Defaults of all types are held as double, which
// represents a 32-bit int exactly. Names are unique across types: a bool cannot reuse a trigger's
// name.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                      double defaultValue) {
    if (name.empty()) {
        throw ArgumentError("an animator parameter needs a name");
    }
    if (FindParameter(name) >= 0) {
        throw ArgumentError("controller '" + GetName() + "' already has a parameter '" + name +
                            "'");
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

void AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip,
                                  float speed) {
    if (name.empty()) {
        throw ArgumentError("an animator state needs a name");
    }
    if (FindState(name) >= 0) {
        throw ArgumentError("controller '" + GetName() + "' already has a state '" + name + "'");
    }
    // NaN is caught by isfinite; the comparison alone would let it through.
    if (!std::isfinite(speed) || speed < 0.0f) {
        throw ArgumentError("state '" + name + "' needs a finite speed of 0 or more");
    }
    states_.push_back({std::move(name), std::move(clip), speed, {}});
    // Only the first state finds -1 here, so later additions leave the default alone, including
    // one chosen with SetDefaultState.
    if (defaultState_ < 0) {
        defaultState_ = 0;
    }
}

void AnimatorController::SetDefaultState(std::string_view name) {
    defaultState_ = RequireState(name);
}

// A state's transitions stay in the order they were added. `from` and `to` may name the same
// state.
void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions) {
    const int source = RequireState(from);
    AnimatorTransition transition = MakeTransition(to, std::move(conditions));
    states_[static_cast<size_t>(source)].transitions.push_back(std::move(transition));
}

void AnimatorController::AddAnyStateTransition(std::string_view to,
                                               std::vector<AnimatorCondition> conditions) {
    anyState_.push_back(MakeTransition(to, std::move(conditions)));
}

// Resolves the target and the conditions for both kinds of transition. `parameters` runs parallel
// to `conditions`: with speed at index 0 and jump at 1, conditions on jump then speed give {1, 0}.
AnimatorTransition AnimatorController::MakeTransition(
    std::string_view to, std::vector<AnimatorCondition> conditions) const {
    AnimatorTransition transition;
    transition.target = RequireState(to);
    if (conditions.empty()) {
        // It would fire at every update and the state would never play.
        throw ArgumentError("a transition to '" + std::string(to) + "' needs a condition");
    }
    for (const AnimatorCondition& c : conditions) {
        const int index = FindParameter(c.parameter);
        if (index < 0) {
            throw ArgumentError("controller '" + GetName() + "' has no parameter '" + c.parameter +
                                "'");
        }
        const AnimatorParameterType type = parameters_[static_cast<size_t>(index)].type;
        if (!Fits(c.mode, type)) {
            throw ArgumentError("the condition on '" + c.parameter + "' does not fit a " +
                                std::string(ToString(type)) + " parameter");
        }
        transition.parameters.push_back(index);
    }
    // Moved only now, since the loop above still reads the conditions.
    transition.conditions = std::move(conditions);
    return transition;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int index = FindState(name);
    if (index < 0) {
        throw ArgumentError("controller '" + GetName() + "' has no state '" + std::string(name) +
                            "'");
    }
    return index;
}

// Clips are compared by pointer, so two equal but separate assets both appear. States playing
// idle, run, idle and no clip give {idle, run}.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::GetAnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorState& s : states_) {
        if (s.clip != nullptr && std::find(clips.begin(), clips.end(), s.clip) == clips.end()) {
            clips.push_back(s.clip);
        }
    }
    return clips;
}

}  // namespace engine
