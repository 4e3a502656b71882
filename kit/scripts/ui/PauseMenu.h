#pragma once
// The kit's pause menu and its program-wide pause flags, false at start and kept across scene
// loads. The weapon component and the player skip their frame while IsGamePaused() holds. The
// menu toggles pause on a release of the "Toggle Pause" button, shows its panel while paused,
// holds the engine's time scale at 0 while paused (or while the override holds) and at 1
// otherwise, and votes against the cursor lock while paused. While the override holds (an ended
// game sets it) pause can be neither toggled, entered nor left. Only the pause menu (this class
// and what derives from it) sets IsGamePaused; anyone may read and write the override. The duck
// game places no pause menu: its own pause stops time instead, and cannot share a scene with it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Torvane::Scripts::UI {

class PauseMenu : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.PauseMenu")

    // The input button that toggles pause.
    static constexpr const char* ToggleButtonName = "Toggle Pause";

    // The pause panel.
    engine::Ref<engine::GameObject> _PauseMenu;

    static bool IsGamePaused() { return IsGamePaused_; }
    static bool IsGamePausedWithOverride() { return IsGamePausedWithOverride_; }
    static void SetIsGamePausedWithOverride(bool value) { IsGamePausedWithOverride_ = value; }

    // Scene events (and the toggle): nothing while the override holds.
    void PauseGame();
    void ResumeGame();

protected:
    static void SetIsGamePaused(bool value) { IsGamePaused_ = value; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static inline bool IsGamePaused_ = false;
    static inline bool IsGamePausedWithOverride_ = false;
};

}  // namespace Torvane::Scripts::UI
