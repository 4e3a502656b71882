#pragma once
// The buy-or-try popup for a gun the player does not own. It is registered with the menus but
// nothing in the game opens it yet.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "framework/ui/PopupBase.h"

class UIPopupWeaponNotValid : public PopupBase {
public:
    ENGINE_TYPE_NAME("UIPopupWeaponNotValid")

    // Seconds of real time between showing the shop and turning it to the gun.
    static constexpr float kRotateDelaySeconds = 0.02f;

    // Editor data.
    engine::Ref<engine::Label> tmpName;
    engine::Ref<engine::Label> tmpPrice;

    // Binds the popup to that gun: the question with its name, and its price.
    void SetId(std::int32_t id);
    // Hides the popup and brings the equipped gun back to the showcase and the home screen.
    void OnClick_BtnBack();
    // As back, then the shop turned to this gun.
    void OnClick_Buy();
    void OnClick_Try();

private:
    std::int32_t weaponID = 0;
};
