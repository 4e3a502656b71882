// The settings screen: its controls store into the progress as they change, a show reads the
// stored values back without writing them, and back returns to the home screen.

#include "game/screens/UIScreenSettings.h"

#include <gtest/gtest.h>

#include "tests/game/screens/ScreensFixture.h"

namespace screenstest {
namespace {

class SettingsScreenTest : public ScreensTest {};

TEST_F(SettingsScreenTest, EachSliderStoresItsValueAsItChanges) {
    BuildScreens();
    struct Binding {
        const char* name;
        engine::Ref<engine::Slider> UIScreenSettings::*slider;
        float (DataManager::*stored)() const;
        float value;
    };
    const Binding bindings[] = {
        {"music", &UIScreenSettings::music, &DataManager::GetMusic, 0.25f},
        {"sound", &UIScreenSettings::sound, &DataManager::GetSound, 0.75f},
        {"sensitivity", &UIScreenSettings::sensitivity, &DataManager::GetSensitivity, 1.5f},
    };
    for (const Binding& binding : bindings) {
        SCOPED_TRACE(binding.name);
        (settings->*binding.slider)->SetValue(binding.value);
        EXPECT_FLOAT_EQ((data->*binding.stored)(), binding.value);
    }
    ASSERT_TRUE(data->GetHaptic());
    menu->ShowScreen<UIScreenSettings>();
    settings->haptic->SetIsOn(false);
    EXPECT_FALSE(data->GetHaptic());
}

TEST_F(SettingsScreenTest, AShowSetsTheControlsFromTheStoredValuesWithoutWritingThemBack) {
    BuildScreens();
    data->SetMusic(0.3f);
    data->SetSound(0.6f);
    data->SetHaptic(false);
    // Beyond the slider's range: shown at its end, kept as stored.
    data->SetSensitivity(5.0f);
    menu->ShowScreen<UIScreenSettings>();

    EXPECT_FLOAT_EQ(settings->music->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(settings->sound->GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(settings->sensitivity->GetValue(), MouseDragRotate::kMaxSensitivity);
    EXPECT_FALSE(settings->haptic->IsOn());
    EXPECT_FLOAT_EQ(data->GetSensitivity(), 5.0f);
}

TEST_F(SettingsScreenTest, BackHidesTheSettingsAndShowsTheHomeScreen) {
    BuildScreens();
    menu->ShowScreen<UIScreenSettings>();
    settings->OnClick_BtnBack();
    EXPECT_TRUE(settings->IsHide());
    EXPECT_EQ(menu->GetCurrentScreen(), home);
    EXPECT_TRUE(home->IsShow());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "has been"));
}

}  // namespace
}  // namespace screenstest
