/*
 * Sets an animator trigger only after finding a clip of the same name, so a gun model may lack
 * either animation and still be used.
 */
#include "game/showcase/WeaponAnimationHelper.h"

#include "framework/util/FrameworkUtility.h"

void WeaponAnimationHelper::Reload() {
    PlayIfPresent("Reload");
}

void WeaponAnimationHelper::Fire() {
    PlayIfPresent("Fire");
}

void WeaponAnimationHelper::PlayIfPresent(std::string_view clipName) {
    engine::Animator* animator = selfAnimator.Require();
    // The trigger shares the clip's name.
    if (FrameworkUtility::FindAnimation(animator, clipName) != nullptr) {
        animator->SetTrigger(clipName);
    }
}
