// The hunt's settings panel: hidden from the start, each control storing its value, and showing
// it sets the controls from what is stored.

#include "engine/ui/CanvasGroup.h"
#include "tests/game/hud/HudFixture.h"

namespace hudtest {
namespace {

class UISettingIngameTest : public HudTest {};

TEST_F(UISettingIngameTest, ThePanelStartsHiddenAndEachControlStoresItsValue) {
    BuildHud();
    EXPECT_EQ(settings->cvg->GetAlpha(), 0.0f);
    EXPECT_FALSE(settings->cvg->blocksRaycasts);

    settings->music->SetValue(0.25f);
    settings->sound->SetValue(0.75f);
    data->SetHaptic(true);
    settings->haptic->SetIsOn(true);
    settings->haptic->SetIsOn(false);
    EXPECT_FLOAT_EQ(data->GetMusic(), 0.25f);
    EXPECT_FLOAT_EQ(data->GetSound(), 0.75f);
    EXPECT_FALSE(data->GetHaptic());
}

TEST_F(UISettingIngameTest, TheSettingsButtonOpensThePanelWithTheStoredValues) {
    BuildHud();
    data->SetMusic(0.3f);
    data->SetSound(0.6f);
    data->SetHaptic(false);

    hud->OnClick_BtnSetting();
    EXPECT_EQ(settings->cvg->GetAlpha(), 1.0f);
    EXPECT_TRUE(settings->cvg->blocksRaycasts);
    EXPECT_FLOAT_EQ(settings->music->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(settings->sound->GetValue(), 0.6f);
    EXPECT_FALSE(settings->haptic->IsOn());

    settings->Hide();
    EXPECT_EQ(settings->cvg->GetAlpha(), 0.0f);
    EXPECT_FALSE(settings->cvg->blocksRaycasts);
    EXPECT_FLOAT_EQ(data->GetMusic(), 0.3f) << "closing keeps what is stored";
}

TEST_F(UISettingIngameTest, ShowingStoresWhatTheControlsCanHold) {
    // The controls write back through their listeners when shown: a stored value beyond a
    // slider's range comes back as the slider holds it.
    BuildHud();
    data->SetSound(4.0f);
    settings->Show();
    EXPECT_FLOAT_EQ(settings->sound->GetValue(), settings->sound->GetMaxValue());
    EXPECT_FLOAT_EQ(data->GetSound(), settings->sound->GetMaxValue());
}

}  // namespace
}  // namespace hudtest
