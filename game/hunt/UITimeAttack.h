#pragma once
// UITimeAttack: the time-attack widgets of the HUD's time-attack group: the big get-ready number,
// the round clock, and the clock icons and frost overlay of a stopped clock. The round reaches it
// through UITimeAttack::Instance(). A widget missing from the scene is skipped, so a scene without
// part of the group still runs its round.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/singletons/MonoSingleton.h"

class UITimeAttack : public MonoSingleton<UITimeAttack> {
public:
    ENGINE_TYPE_NAME("UITimeAttack")

    engine::Ref<engine::Label> tmpCountdown;     // the big get-ready number
    engine::Ref<engine::Label> tmpTimer;         // the round clock
    engine::Ref<engine::Label> tmpDuck;          // shown as the scene sets it; no code writes it
    engine::Ref<engine::Image> imgClock;         // the clock icon
    engine::Ref<engine::Image> imgPauseClock;    // the stopped-clock icon
    engine::Ref<engine::Image> imgFreezeScreen;  // full-screen frost while the clock is stopped

    // Shows `countdown` on the get-ready label with a pulse; the running-clock icon on.
    void UpdateCountdown(int countdown);
    // The get-ready label's object shown or hidden.
    void SetVisualCD(bool isOn);
    // Shows `seconds` on the clock as "mm:ss" (90 -> "01:30"): white, or yellow with a pulse for
    // 3 s and less. Emits round_clock with the text.
    void UpdateTimer(int seconds);
    // The clock label's object shown or hidden.
    void SetVisualTimer(bool isOn);
    // The stopped-clock icon and the frost overlay on, the clock icon off.
    void OnPauseTimer();
    // The clock icon on, the stopped-clock icon and the frost overlay off.
    void OnPauseTimerEnd();

    // `seconds` as the clock writes it: minutes and seconds of the time span, two digits each.
    static std::string FormatClock(int seconds);
};
