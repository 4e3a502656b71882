/*
 * Names a fresh asset; until renamed, fresh ones share one reserve.
 */
#include "kit/scripts/Ammo.h"

namespace Torvane::Scripts {

Ammo::Ammo() {
    SetName("New Ammo");
}

}  // namespace Torvane::Scripts
