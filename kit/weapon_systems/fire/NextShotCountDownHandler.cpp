/*
 * Walks the runtime records by reference and lets the shared down counter shorten each gun's shot
 * countdown in place.
 */
#include "kit/weapon_systems/fire/NextShotCountDownHandler.h"

#include "kit/general/time/DownCounter.h"

namespace Torvane::Utilities::WeaponSystems::Fire {

void NextShotCountDownHandler::Update(WeaponRuntimeHandler::Array& weaponRuntimeHandlers) {
    for (WeaponRuntimeHandler& handler : weaponRuntimeHandlers) {
        General::Time::DownCounter::ManualDeltaTimeDecrement(handler.NextShotCountDown);
    }
}

}  // namespace Torvane::Utilities::WeaponSystems::Fire
