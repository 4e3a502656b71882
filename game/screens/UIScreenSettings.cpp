#include "game/screens/UIScreenSettings.h"

#include "engine/ui/ToggleGroup.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "game/screens/UIScreenHome.h"

namespace {

// The listeners only store: the values are read where they are used (volumes at each sound, the
// sensitivity at each turntable press).
void Store(const engine::Ref<engine::Slider>& slider, void (DataManager::*setter)(float)) {
    if (engine::Slider* control = slider.Get()) {
        control->onValueChanged.AddListener(
            [setter](float value) { (DataManager::Instance().*setter)(value); });
    }
}

// Showing the screen must not write the settings back (a slider clamps to its range), so the
// controls are set without notifying.
void ShowValue(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* control = slider.Get()) {
        control->SetValueWithoutNotify(value);
    }
}

}  // namespace

void UIScreenSettings::OnInit() {
    Store(music, &DataManager::SetMusic);
    Store(sound, &DataManager::SetSound);
    Store(sensitivity, &DataManager::SetSensitivity);
    if (engine::Toggle* control = haptic.Get()) {
        control->onValueChanged.AddListener(
            [](bool isOn) { DataManager::Instance().SetHaptic(isOn); });
    }
}

void UIScreenSettings::OnShow() {
    const DataManager& data = DataManager::Instance();
    ShowValue(music, data.GetMusic());
    ShowValue(sound, data.GetSound());
    ShowValue(sensitivity, data.GetSensitivity());
    if (engine::Toggle* control = haptic.Get()) {
        control->SetIsOnWithoutNotify(data.GetHaptic());
    }
}

void UIScreenSettings::OnClick_BtnBack() {
    Hide();
    UIManager::Instance().ShowScreen<UIScreenHome>();
}
