#pragma once
// The end-of-game menu shown when the player succeeded; it differs from its base only by name.

#include "kit/scripts/ui/EndGameMenu.h"

namespace Torvane::Scripts::UI {

class SuccessMenu final : public EndGameMenu {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.SuccessMenu")
};

}  // namespace Torvane::Scripts::UI
