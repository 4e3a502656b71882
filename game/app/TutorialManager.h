#pragma once
// TutorialManager: the first-run overlay with its 10-second countdown. It lives on the persistent
// "Systems" object, so the overlay is drawn over the home scene; while shown it catches touches.
// The overlay's art and text are authored in the template; the code sets only the countdown label,
// and announces each text it sets on the trace bus ("label_set").

#include <optional>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "framework/singletons/MonoSingleton.h"

class TutorialManager : public MonoSingleton<TutorialManager> {
public:
    ENGINE_TYPE_NAME("TutorialManager")

    // The countdown starts from this many seconds.
    static constexpr int kCountFrom = 10;
    // Scaled milliseconds between the menu manager's initialisation and the overlay.
    static constexpr int kShowDelayMs = 1000;
    // Fade durations of the overlay, in seconds of real time.
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.2f;

    // Editor data: the overlay and the countdown label on it.
    engine::Ref<engine::CanvasGroup> imgTut;
    engine::Ref<engine::Label> tmpCountDown;

    // Waits (each frame) until the menu manager is initialised, then 1 s of scaled time; marks the
    // tutorial completed in the record (in memory); fades the overlay in over 0.5 s; shows 9 down
    // to 0 in the label, one a second of scaled time; then fades the overlay out over 0.2 s, as
    // "0" shows. StopTutorial ends the countdown at once and silently; a stop during the waits
    // before the overlay ends the routine there: no overlay, no count, not marked completed.
    engine::Task<> StartTutorial();
    // Fades the overlay out over 0.2 s and, when a countdown runs, cancels it; the label keeps the
    // last count shown.
    void StopTutorial();
    // Fades the overlay in (catching touches) or out (letting them through) over `duration`
    // seconds of real time.
    void SetTutorial(bool isOn, float duration);

private:
    void ShowCount(int count);

    // Cancels the countdown; made when a tutorial starts, dropped by StopTutorial.
    std::optional<engine::CancellationTokenSource> cts;
};
