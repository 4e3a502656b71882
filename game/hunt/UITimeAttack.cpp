#include "game/hunt/UITimeAttack.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/TraceBus.h"
#include "framework/util/FrameworkUtility.h"

namespace {

// The last three seconds of the clock are yellow.
constexpr glm::vec4 kWarningColor(1.0f, 0.92156863f, 0.015686275f, 1.0f);
constexpr glm::vec4 kClockColor(1.0f, 1.0f, 1.0f, 1.0f);
constexpr float kPunch = 0.2f;

// Shows or hides a widget's object; a widget missing from the scene is skipped.
template <class T>
void Show(const engine::Ref<T>& widget, bool isOn) {
    if (T* live = widget.Get()) {
        live->GetGameObject()->SetActive(isOn);
    }
}

}  // namespace

void UITimeAttack::UpdateCountdown(int countdown) {
    Show(imgClock, true);
    Show(imgPauseClock, false);
    SetVisualCD(true);
    if (engine::Label* label = tmpCountdown.Get()) {
        FrameworkUtility::DOPunchScaleEff(label->GetTransform(), kPunch, engine::Ease::Linear);
        label->SetText(std::to_string(countdown));
    }
}

void UITimeAttack::SetVisualCD(bool isOn) {
    Show(tmpCountdown, isOn);
}

void UITimeAttack::UpdateTimer(int seconds) {
    SetVisualTimer(true);
    const std::string text = FormatClock(seconds);
    if (engine::Label* label = tmpTimer.Get()) {
        if (seconds <= 3) {
            FrameworkUtility::DOPunchScaleEff(label->GetTransform(), kPunch, engine::Ease::Linear);
            label->SetColor(kWarningColor);
        } else {
            label->SetColor(kClockColor);
        }
        label->SetText(text);
    }
    // Built only for a listener: a running clock allocates nothing of its own otherwise.
    if (engine::TraceBus::HasListeners()) {
        engine::TraceBus::Emit("round_clock", {{"text", text}});
    }
}

void UITimeAttack::SetVisualTimer(bool isOn) {
    Show(tmpTimer, isOn);
}

void UITimeAttack::OnPauseTimer() {
    Show(imgClock, false);
    Show(imgPauseClock, true);
    Show(imgFreezeScreen, true);
}

void UITimeAttack::OnPauseTimerEnd() {
    Show(imgClock, true);
    Show(imgPauseClock, false);
    Show(imgFreezeScreen, false);
}

std::string UITimeAttack::FormatClock(int seconds) {
    // The minutes and seconds parts of a time span: hours and a sign are not written.
    const long long total = seconds < 0 ? -static_cast<long long>(seconds) : seconds;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(total / 60 % 60),
                  static_cast<int>(total % 60));
    return text;
}
