/*
 * Shows the shop at once and leaves the turn to a delayed call.
 */
#include "game/screens/ShopOpening.h"

#include "engine/tween/Tweens.h"
#include "framework/ui/UIManager.h"
#include "game/screens/UIScreenShop.h"

void OpenShopAtWeapon(std::int32_t weaponID, float delaySeconds) {
    UIScreenShop* shop = UIManager::Instance().ShowScreen<UIScreenShop>();
    // The callback holds a Ref, not the raw pointer, so it can tell when the shop has gone.
    engine::Ref<UIScreenShop> target(shop);
    engine::Tweens::DelayedCall(
        delaySeconds,
        [target, weaponID] {
            if (UIScreenShop* live = target.Get()) {
                live->RotateToWeapon(weaponID);
            }
        },
        shop)
        .SetRealTime();
}
