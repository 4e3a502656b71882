#pragma once
// The kit's pause state, one set of flags for the whole program, false at start and kept across
// scene loads. The weapon component and the player skip their frame while IsGamePaused() holds.
// Only the pause menu (this class and what derives from it) sets IsGamePaused; anyone may read
// and write the override flag. The duck game never sets them: its pause stops time instead.

namespace Torvane::Scripts::UI {

class PauseMenu {
public:
    static bool IsGamePaused() { return IsGamePaused_; }
    static bool IsGamePausedWithOverride() { return IsGamePausedWithOverride_; }
    static void SetIsGamePausedWithOverride(bool value) { IsGamePausedWithOverride_ = value; }

protected:
    static void SetIsGamePaused(bool value) { IsGamePaused_ = value; }

private:
    static inline bool IsGamePaused_ = false;
    static inline bool IsGamePausedWithOverride_ = false;
};

}  // namespace Torvane::Scripts::UI
