#include "game/screens/UIScreenShop.h"

#include <string>

#include "framework/data/DataManager.h"

void UIScreenShop::UpdateMoney() {
    if (txtMoney) {
        txtMoney->SetText(std::to_string(DataManager::Instance().GetMoney()));
    }
}
