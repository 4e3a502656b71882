#include "game/screens/UIScreenSettings.h"

#include "engine/ui/ToggleGroup.h"

void UIScreenSettings::OnInit() {}
void UIScreenSettings::OnShow() {}
void UIScreenSettings::OnClick_BtnBack() {}
