/*
 * Shows one menu of a list by hiding them all first, after checking the index.
 */
#include "kit/scripts/ui/GeneralUI.h"

#include "kit/general/error_checking/ArrayChecker.h"
#include "kit/scripts/ui/MenuPanel.h"

namespace Torvane::Scripts::UI {

void GeneralUI::ChangeMenu(int index) {
    Utilities::General::ErrorChecking::ArrayChecker::ThrowIfIndexOutOfRange(
        _Menus, "Menus", index, "", GetGameObject(), this);
    for (const engine::Ref<engine::GameObject>& menu : _Menus) {
        // Empty slots are skipped here. The chosen menu, if already active, is switched off and
        // then on again.
        if (menu.Get() != nullptr) {
            MenuPanel::SetShown(*menu, false);
        }
    }
    MenuPanel::SetShown(*_Menus[static_cast<std::size_t>(index)].Require(), true);
}

}  // namespace Torvane::Scripts::UI
