#include "kit/scripts/Weapon.h"

namespace Torvane::Scripts {

Weapon::Weapon() {
    SetName("New Weapon");
}

bool Weapon::IsDecollideWeaponPrefabNeeded() const {
    // Built with the asset tests; a model-free answer until then.
    return false;
}

bool Weapon::IsRelayerWeaponPrefabNeeded() const {
    return false;
}

}  // namespace Torvane::Scripts
