/*
 * Ties the in-game settings panel's sliders and toggle to the values DataManager holds. OnStart
 * attaches listeners that pass each change on, then hides the panel; Show makes it visible and
 * loads the controls from DataManager. Fields are reached through Control, so a missing one costs
 * a warning and its own step only.
 */
#include "game/hud/UISettingIngame.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/data/DataManager.h"
#include "framework/util/FrameworkUtility.h"

namespace {

// A control the scene left unset is reported and skipped: the panel still opens and closes.
template <class T>
T* Control(const engine::Ref<T>& field, const char* name, const UISettingIngame& panel) {
    T* control = field.Get();
    if (control == nullptr) {
        engine::Log::Warning(std::string("UISettingIngame has no ") + name, &panel);
    }
    return control;
}

}  // namespace

void UISettingIngame::OnStart() {
    // The listeners only store: the volumes are read at each sound, the vibration flag nowhere.
    if (engine::Slider* slider = Control(music, "music", *this)) {
        // The lambda captures nothing and looks DataManager up at each change, so it holds no
        // pointer to the panel.
        slider->onValueChanged.AddListener(
            [](float value) { DataManager::Instance().SetMusic(value); });
    }
    if (engine::Slider* slider = Control(sound, "sound", *this)) {
        slider->onValueChanged.AddListener(
            [](float value) { DataManager::Instance().SetSound(value); });
    }
    if (engine::Toggle* toggle = Control(haptic, "haptic", *this)) {
        toggle->onValueChanged.AddListener(
            [](bool isOn) { DataManager::Instance().SetHaptic(isOn); });
    }
    // Would also undo a Show made before OnStart ran.
    Hide();
}

void UISettingIngame::Show() {
    if (engine::CanvasGroup* group = Control(cvg, "cvg", *this)) {
        FrameworkUtility::SetActive(group, true, 0.0f);
    }
    const DataManager& data = DataManager::Instance();
    // Read again on each opening, so values changed elsewhere since the last one appear.
    if (engine::Slider* slider = Control(music, "music", *this)) {
        slider->SetValue(data.GetMusic());
    }
    if (engine::Slider* slider = Control(sound, "sound", *this)) {
        slider->SetValue(data.GetSound());
    }
    if (engine::Toggle* toggle = Control(haptic, "haptic", *this)) {
        toggle->SetIsOn(data.GetHaptic());
    }
}

void UISettingIngame::Hide() {
    if (engine::CanvasGroup* group = Control(cvg, "cvg", *this)) {
        FrameworkUtility::SetActive(group, false, 0.0f);
    }
}
