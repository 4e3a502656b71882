#pragma once
// The death screen: while the player is dead it shows the respawn countdown ("F1", one decimal),
// then either the respawn button (bound in scene data to the player's return) or, without a
// button press required, brings the player back itself. Hidden while the player lives and once the
// kit's game has ended; while paused or with a delayed end under way it shows without message or
// button.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "kit/scripts/player/PlayerDeath.h"

namespace Torvane::Scripts::UI {

class DeathMenu : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.DeathMenu")

    engine::Ref<engine::GameObject> _DeathMenu;
    // Shown with the countdown; _RespawnTime shows the seconds left.
    engine::Ref<engine::Label> _RespawnTimeMessage;
    engine::Ref<engine::Label> _RespawnTime;
    // After the countdown: show the button (true) or bring the player back at once (false).
    bool _WillRespawnAfterButtonPress = true;
    engine::Ref<engine::Button> _RespawnButton;
    engine::Ref<Player::PlayerDeath> _PlayerDeath;

    // Program-wide: set at every frame step that finds the player dead (before the end of the
    // game), cleared when one finds the player alive or a death menu is created.
    static bool IsDeathMenuShown() { return IsDeathMenuShown_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static inline bool IsDeathMenuShown_ = false;
};

}  // namespace Torvane::Scripts::UI
