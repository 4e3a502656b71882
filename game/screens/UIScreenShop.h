#pragma once
// The shop, laid out as a ring of gun cases. So far only its money hook: while the screen is
// registered with UIManager, DataManager::AddMoney calls UpdateMoney (through MoneyDisplay) so the
// balance shown changes at once.

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "framework/ui/MoneyDisplay.h"
#include "framework/ui/ScreenBase.h"

class UIScreenShop : public ScreenBase, public MoneyDisplay {
public:
    ENGINE_TYPE_NAME("UIScreenShop")

    // Editor data: where the balance is shown.
    engine::Ref<engine::Label> txtMoney;

    // Shows DataManager's balance as a whole number; nothing without a money label.
    void UpdateMoney() override;
};
