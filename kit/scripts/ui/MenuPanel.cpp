/*
 * Changes active flags only on a real difference, and traces a menu's opening.
 */
#include "kit/scripts/ui/MenuPanel.h"

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TraceBus.h"

namespace Torvane::Scripts::UI {

void MenuPanel::SetShown(engine::GameObject& object, bool shown) {
    if (object.IsActiveSelf() != shown) {
        object.SetActive(shown);
    }
}

void MenuPanel::ShowMenu(engine::GameObject& panel, const engine::Component& menu) {
    // Menus may call this every frame: an open panel returns here, so each opening is traced once.
    if (panel.IsActiveSelf()) {
        return;
    }
    panel.SetActive(true);
    const std::string_view typeName = menu.TypeName();
    // "Torvane.Scripts.UI.FailMenu" is cut after its last dot to "FailMenu"; a name without a dot
    // is used whole.
    const std::size_t dot = typeName.rfind('.');
    const std::string_view name =
        dot == std::string_view::npos ? typeName : typeName.substr(dot + 1);
    engine::TraceBus::Emit("menu_shown", {{"name", std::string(name)}});
}

}  // namespace Torvane::Scripts::UI
