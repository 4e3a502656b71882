#include "framework/pool/RecycleSelf.h"

#include "engine/tasks/Invoke.h"
#include "framework/pool/PrefabManager.h"

namespace Vorn::Prefab::Miscellaneous {

void RecycleSelf::Recycle() {
    Manager::PrefabManager::Instance().Recycle(GetGameObject());
}

void RecycleSelf::OnEnable() {
    // A delayed call, not a routine: it must survive the object being deactivated.
    engine::Invoke(
        *this, [this] { Recycle(); }, life);
}

}  // namespace Vorn::Prefab::Miscellaneous
