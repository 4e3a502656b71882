#pragma once
// The end-of-game menu shown when the player failed; it differs from its base only by name.

#include "kit/scripts/ui/EndGameMenu.h"

namespace Torvane::Scripts::UI {

class FailMenu final : public EndGameMenu {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.FailMenu")
};

}  // namespace Torvane::Scripts::UI
