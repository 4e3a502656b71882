#pragma once
// The settings screen: music and sound volume, drag sensitivity and the vibration switch, each
// stored into DataManager as it changes and read back at every show. The values are saved with
// the rest of the progress; the sensitivity is what the showcase turntable uses.

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/ScreenBase.h"

class UIScreenSettings : public ScreenBase {
public:
    ENGINE_TYPE_NAME("UIScreenSettings")

    // Editor data.
    engine::Ref<engine::Slider> music;
    engine::Ref<engine::Slider> sound;
    engine::Ref<engine::Slider> sensitivity;
    engine::Ref<engine::Toggle> haptic;

    // Adds the four listeners that store each value.
    void OnInit() override;
    // Sets the controls from the stored values.
    void OnShow() override;

    // Bound in the scene data: back to the home screen.
    void OnClick_BtnBack();
};
