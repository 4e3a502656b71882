#include "game/showcase/WeaponAnimationHelper.h"

#include "framework/util/FrameworkUtility.h"

namespace {

constexpr const char* kReload = "Reload";

}  // namespace

void WeaponAnimationHelper::Reload() {
    engine::Animator* animator = selfAnimator.Require();
    if (FrameworkUtility::FindAnimation(animator, kReload) != nullptr) {
        animator->SetTrigger(kReload);
    }
}
