#pragma once
// UIScreenEndGame: the HUD's end-of-round panel of a time-attack round: the round's kills and
// coins, a home button and a replay button, each behind an interstitial. A plain component (not a
// menu screen): the HUD hides it at its start and the round shows it after time over.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

class UIScreenEndGame : public engine::Component {
public:
    ENGINE_TYPE_NAME("UIScreenEndGame")

    engine::Ref<engine::Label> tmpDuckKills;  // the kills label
    engine::Ref<engine::Label> tmpCoin;       // the coins label
    engine::Ref<engine::CanvasGroup> cvg;     // the panel's canvas group

    // Fades the panel in over 0.5 s of real time (it catches touches at once) and writes the
    // kills and coins. Announced as "screen_shown" {screen: "UIScreenEndGame"}.
    void Show(int kills, int coin);
    // The panel out at once; it stops catching touches. Announced as "screen_hidden" when it had
    // been shown.
    void Hide();
    // Home button: time scale 1, then the "time_attack_home" interstitial, whose completion
    // changes the mode to SIMULATION.
    void OnClicked_BtnHome();
    // Replay button: time scale 1, then the "time_attack_replay" interstitial, whose completion
    // changes the mode to the current one as it is then (the round is loaded afresh).
    void OnClicked_BtnReplay();

private:
    bool shown_ = false;
};
