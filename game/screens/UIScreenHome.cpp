#include "game/screens/UIScreenHome.h"

#include <string>

#include "framework/data/DataManager.h"

void UIScreenHome::UpdateMoney() {
    if (txtMoney) {
        txtMoney->SetText(std::to_string(DataManager::Instance().GetMoney()));
    }
}
