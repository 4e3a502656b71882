#pragma once
// The hook through which DataManager::AddMoney refreshes the game's home and shop screens. Those
// screens belong to the game, a layer above the framework, so the framework cannot name their
// classes: it finds them in UIManager by the full names they register under and calls them
// through this interface, which the game's UIScreenHome and UIScreenShop implement.

#include <array>
#include <string_view>

class MoneyDisplay {
public:
    // The screens AddMoney refreshes, by the class full names they register under.
    static constexpr std::array<std::string_view, 2> kScreens{"UIScreenHome", "UIScreenShop"};

    virtual ~MoneyDisplay() = default;
    // Shows DataManager's current balance.
    virtual void UpdateMoney() = 0;
};
