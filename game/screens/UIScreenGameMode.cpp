#include "game/screens/UIScreenGameMode.h"

void UIScreenGameMode::OnShow() {}
int UIScreenGameMode::GetCellCount() {
    return static_cast<int>(configs.size());
}
void UIScreenGameMode::SetCell(engine::GameObject&, int) {}
void UIScreenGameMode::UpdateWeaponUI(std::int32_t) {}
void UIScreenGameMode::HideWeaponList() {}
void UIScreenGameMode::OnClick_BtnBack() {}
void UIScreenGameMode::OnClick_BtnPractice() {}
void UIScreenGameMode::OnClick_TimeAttackMode() {}
void UIScreenGameMode::OnClick_SurviveMode() {}
void UIScreenGameMode::OnClick_Grenade1() {}
void UIScreenGameMode::OnClick_Grenade2() {}
void UIScreenGameMode::OnClick_SelectWeapon() {}
void UIScreenGameMode::OnStart() {}
void UIScreenGameMode::SpawnWeaponList() {}
