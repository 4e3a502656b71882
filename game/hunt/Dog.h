#pragma once
// The dog that runs into the hunting field once when a hunt begins.

#include <optional>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/singletons/MonoSingleton.h"

class Dog : public MonoSingleton<Dog> {
public:
    ENGINE_TYPE_NAME("Dog")

    // Animator triggers.
    static constexpr std::string_view Run = "Run";
    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view Swim = "Swim";

    // The running dog's animator; its object is the dog model, hidden when the run-in ends.
    engine::Ref<engine::Animator> anim;
    // What Hide switches off and the run-in switches on.
    engine::Ref<engine::GameObject> obj;

    // The run-in: 4 s of scaled time from (-10, -0.85, -8) across and into the water, ending with
    // the bark and the model hidden. Started without waiting; it ends early, quietly, once the dog
    // is destroyed.
    engine::Task<> A_Intro();
    void Hide();
    // Each sets its trigger when `anim` is set.
    void DoRun();
    void DoJump();
    void DoSwim();
    // Cancels the source when there is one.
    void StopCollect();

private:
    // Nothing creates one.
    std::optional<engine::CancellationTokenSource> cts;
};
