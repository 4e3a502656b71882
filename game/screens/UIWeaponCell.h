#pragma once
// One row of the mode-select screen's gun list: the gun's picture and name, and its buy, equip or
// equipped mark from the player's ownership. The try object is the row template's own.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIWeaponCell : public engine::Component {
public:
    ENGINE_TYPE_NAME("UIWeaponCell")

    // Seconds of real time between showing the shop and turning it to the row's gun.
    static constexpr float kRotateDelaySeconds = 0.02f;

    // Editor data.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> tmpName;
    engine::Ref<engine::GameObject> btnEquip;
    engine::Ref<engine::GameObject> btnEquipped;
    engine::Ref<engine::GameObject> btnBuy;
    engine::Ref<engine::GameObject> btnTry;
    // The weapon id bound to the row.
    std::int32_t ID = 0;

    // Binds the row to that gun: picture, name, and the buy or equip marks from ownership.
    void BindData(std::int32_t id);
    // Binds the row again to its own gun.
    void Reload();

    // Bound in the scene data: equips the row's gun and rebinds every row of the list; opens the
    // shop turned to the row's gun.
    void OnClick_Equip();
    void OnClick_Buy();
};
