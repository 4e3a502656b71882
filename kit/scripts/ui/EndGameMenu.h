#pragma once
// The kit's end-of-game menu (base of the fail and success menus) and its program-wide end flags,
// false at start and kept across scene loads: only the next end menu's creation clears them. The
// weapon component and the player skip their frame while HasGameEnded() holds. Ending the game
// shows the panel, freezes pause (the pause menu's override) and votes against the cursor lock; a
// delayed end marks HasGameEndedWithDelayRemaining at once and ends the game in the frame after
// its countdown (scaled time) reaches 0. Only the end menu (this class and what derives from it)
// sets the flags; the duck game never does.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/general/time/DownCounter.h"

namespace Torvane::Scripts::UI {

class EndGameMenu : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.EndGameMenu")

    // The end panel, hidden when the menu is created.
    engine::Ref<engine::GameObject> _Menu;

    static bool HasGameEnded() { return HasGameEnded_; }
    static bool HasGameEndedWithDelayRemaining() { return HasGameEndedWithDelayRemaining_; }

    // Scene events.
    void EnableEndGame();
    // Ends the game delayInSeconds (scaled) later.
    void EnableDelayedEndGame(float delayInSeconds);

protected:
    static void SetHasGameEnded(bool value) { HasGameEnded_ = value; }
    static void SetHasGameEndedWithDelayRemaining(bool value) {
        HasGameEndedWithDelayRemaining_ = value;
    }

    void OnCreate() override;
    void OnUpdate() override;

private:
    static inline bool HasGameEnded_ = false;
    static inline bool HasGameEndedWithDelayRemaining_ = false;

    Utilities::General::Time::DownCounter DelayedCountDown;
};

}  // namespace Torvane::Scripts::UI
