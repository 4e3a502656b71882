/*
 * Passes the pressed object to PrefabManager's Recycle.
 */
#include "framework/pool/RecycleOnSelect.h"

#include "framework/pool/PrefabManager.h"

namespace Vorn::Prefab::Miscellaneous {

void RecycleOnSelect::OnPointerDown(const engine::PointerEventData& data) {
    (void)data;
    // No button is told apart, since data goes unread.
    Manager::PrefabManager::Instance().Recycle(GetGameObject());
}

}  // namespace Vorn::Prefab::Miscellaneous
