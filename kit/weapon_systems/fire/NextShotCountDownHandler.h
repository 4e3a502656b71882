#pragma once
// The rate-of-fire countdowns of every carried gun, held in the runtime records: they run down
// whether or not the gun is held, so a gun put away right after a shot is ready when it returns.

#include "kit/weapon_systems/WeaponRuntimeHandler.h"

namespace Torvane::Utilities::WeaponSystems::Fire {

class NextShotCountDownHandler {
public:
    NextShotCountDownHandler() = delete;

    // Every positive NextShotCountDown drops by the frame's scaled delta time, never below 0.
    static void Update(WeaponRuntimeHandler::Array& weaponRuntimeHandlers);
};

}  // namespace Torvane::Utilities::WeaponSystems::Fire
