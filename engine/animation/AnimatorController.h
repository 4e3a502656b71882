#pragma once
// The state machine an Animator runs, built in C++ as an editor would author it: parameters with
// defaults, states that play clips, and transitions that fire when all their conditions hold.
// Build it completely, then hand it to animators; it is shared (std::make_shared) and animators
// never change it. Everything is checked as it is added: a bad name raises ArgumentError.
//  - parameters and conditions
//  - states and transitions
//  - reading (for animators and clip lookups)

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

// "trigger", "bool", "float" or "int", for messages.
std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // The value an animator starts with (0 or 1 for bools; triggers start unset).
    double defaultValue = 0.0;
};

enum class AnimatorConditionMode {
    If,        // trigger set, or bool true
    IfNot,     // bool false
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equal to threshold
    NotEqual,  // int not equal to threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    double threshold = 0.0;

    static AnimatorCondition If(std::string parameter) {
        return {AnimatorConditionMode::If, std::move(parameter), 0.0};
    }
    static AnimatorCondition IfNot(std::string parameter) {
        return {AnimatorConditionMode::IfNot, std::move(parameter), 0.0};
    }
    static AnimatorCondition Greater(std::string parameter, double threshold) {
        return {AnimatorConditionMode::Greater, std::move(parameter), threshold};
    }
    static AnimatorCondition Less(std::string parameter, double threshold) {
        return {AnimatorConditionMode::Less, std::move(parameter), threshold};
    }
    static AnimatorCondition Equals(std::string parameter, int value) {
        return {AnimatorConditionMode::Equals, std::move(parameter), static_cast<double>(value)};
    }
    static AnimatorCondition NotEqual(std::string parameter, int value) {
        return {AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<double>(value)};
    }
};

struct AnimatorTransition {
    int target = 0;  // state index
    std::vector<AnimatorCondition> conditions;
    std::vector<int> parameters;  // index of each condition's parameter
};

struct AnimatorState {
    std::string name;
    // May be null: the state then holds until a transition leaves it.
    std::shared_ptr<AnimationClip> clip;
    // Multiplies the animator's speed while this state plays.
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController final : public Object {
public:
    ENGINE_TYPE_NAME("Engine.AnimatorController")

    explicit AnimatorController(std::string name);

    // Names must be new and not empty.
    void AddTrigger(std::string name);
    void AddBool(std::string name, bool defaultValue = false);
    void AddFloat(std::string name, float defaultValue = 0.0f);
    void AddInt(std::string name, int defaultValue = 0);

    // The first state added is the default state, where animators begin and where a clip that
    // does not loop returns when it ends. Speed must be finite and 0 or more.
    void AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    void SetDefaultState(std::string_view name);
    // Fires from `from` when every condition holds; conditions must not be empty and must fit
    // their parameter's type (If on a trigger or bool, Greater on a float or int...).
    void AddTransition(std::string_view from, std::string_view to,
                       std::vector<AnimatorCondition> conditions);
    // Fires from whichever state plays, except into the state that already plays (a trigger it
    // would consume then stays set). Any-state transitions are tried before the current state's.
    void AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions);

    const std::vector<AnimatorParameter>& GetParameters() const { return parameters_; }
    // Index into GetParameters(), or -1.
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorState>& GetStates() const { return states_; }
    // Index into GetStates(), or -1.
    int FindState(std::string_view name) const;
    // -1 while there are no states.
    int GetDefaultState() const { return defaultState_; }
    const std::vector<AnimatorTransition>& GetAnyStateTransitions() const { return anyState_; }
    // Every clip the states play, each once, in the order of the states that first use them.
    std::vector<std::shared_ptr<AnimationClip>> GetAnimationClips() const;

private:
    void AddParameter(std::string name, AnimatorParameterType type, double defaultValue);
    int RequireState(std::string_view name) const;
    AnimatorTransition MakeTransition(std::string_view to,
                                      std::vector<AnimatorCondition> conditions) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    int defaultState_ = -1;
};

}  // namespace engine
