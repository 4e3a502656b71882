#pragma once
// Switches between the menus of a screen: the scene's buttons call ChangeMenu.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Torvane::Scripts::UI {

class GeneralUI : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.GeneralUI")

    std::vector<engine::Ref<engine::GameObject>> _Menus;

    // Hides every menu, then shows _Menus[index]. An index outside them throws the kit's
    // exception before anything is hidden.
    void ChangeMenu(int index);
};

}  // namespace Torvane::Scripts::UI
