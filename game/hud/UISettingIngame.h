#pragma once
// The hunt's settings panel: music and sound volume and the vibration switch. Each control stores
// its value into DataManager as it changes (saved with the rest of the progress); showing the
// panel sets the controls from the stored values. The panel is shown and hidden through its canvas
// group's alpha and raycast blocking, not by deactivating it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

class UISettingIngame : public engine::Component {
public:
    ENGINE_TYPE_NAME("UISettingIngame")

    // Set in the scene.
    engine::Ref<engine::CanvasGroup> cvg;
    engine::Ref<engine::Slider> music;
    engine::Ref<engine::Slider> sound;
    engine::Ref<engine::Toggle> haptic;

    // Alpha 1 at once and the panel catches pointers; then the controls are set from the stored
    // values, notifying, so the listeners write the same values back.
    void Show();
    // Alpha 0 at once and pointers pass through. Also the panel's close control.
    void Hide();

protected:
    // Adds the three storing listeners, then hides the panel.
    void OnStart() override;
};
