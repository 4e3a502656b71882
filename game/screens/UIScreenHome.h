#pragma once
// The home screen over the gun showcase. So far only its money hook: while the screen is registered
// with UIManager, DataManager::AddMoney calls UpdateMoney (through MoneyDisplay) so the balance
// shown changes at once. And the showcase's ammo counter, which the gun simulation refills and
// counts down.

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "framework/ui/MoneyDisplay.h"
#include "framework/ui/ScreenBase.h"

class UIScreenHome : public ScreenBase, public MoneyDisplay {
public:
    ENGINE_TYPE_NAME("UIScreenHome")

    // Editor data: where the balance is shown.
    engine::Ref<engine::Label> txtMoney;

    // Shows DataManager's balance as a whole number; nothing without a money label.
    void UpdateMoney() override;

    // Editor data: the showcase's ammo counter, shown as "{rounds}/{magazine}".
    engine::Ref<engine::Label> tmpAmmo;
    // The weapon id shown on the home screen; -1 until a gun is shown.
    int currentID = -1;

    // Refills the counter to the shown gun's magazine stat, in whole rounds (0/0 without a record).
    void UpdateAmmo();
    // Counts the counter down by one round, never below 0.
    void MinusAmmo();

private:
    void ShowAmmo();

    int ammo = 0;
    int totalAmmo = 0;
};
