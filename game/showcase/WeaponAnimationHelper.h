#pragma once
// Plays a first-person gun model's own animations. It sits on the model, beside the model's
// animator, and the kit calls Reload() through WeaponAnimationHook at each reload start.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/hooks/WeaponAnimationHook.h"

class WeaponAnimationHelper : public engine::Component, public WeaponAnimationHook {
public:
    ENGINE_TYPE_NAME("WeaponAnimationHelper")

    // Editor data: the model's animator.
    engine::Ref<engine::Animator> selfAnimator;

    // Sets the trigger "Reload" when the animator's controller has a "Reload" clip; without one
    // the clip lookup logs "Missing AnimationClip: Reload" and nothing else happens.
    void Reload() override;
    // The same with "Fire".
    void Fire();

private:
    void PlayIfPresent(std::string_view clipName);
};
