/*
 * Only names the new asset; the gun list starts with no entries.
 */
#include "kit/scripts/WeaponCollection.h"

namespace Torvane::Scripts {

WeaponCollection::WeaponCollection() {
    SetName("New WeaponCollection");
}

}  // namespace Torvane::Scripts
