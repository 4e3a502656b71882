#pragma once
// The kit's end-of-game state, one set of flags for the whole program, false at start and kept
// across scene loads (only the next end menu's creation clears them). The weapon component and the
// player skip their frame while HasGameEnded() holds. Only the end menu (this class and what
// derives from it) sets them; the duck game never does.

namespace Torvane::Scripts::UI {

class EndGameMenu {
public:
    static bool HasGameEnded() { return HasGameEnded_; }
    static bool HasGameEndedWithDelayRemaining() { return HasGameEndedWithDelayRemaining_; }

protected:
    static void SetHasGameEnded(bool value) { HasGameEnded_ = value; }
    static void SetHasGameEndedWithDelayRemaining(bool value) {
        HasGameEndedWithDelayRemaining_ = value;
    }

private:
    static inline bool HasGameEnded_ = false;
    static inline bool HasGameEndedWithDelayRemaining_ = false;
};

}  // namespace Torvane::Scripts::UI
