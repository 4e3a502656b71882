#pragma once
// What the kit asks of the held gun's animation: the game's WeaponAnimationHelper implements it;
// the kit reaches it through FindGameHook (GameHook.h), since the kit builds without the game.

#include <string_view>

class WeaponAnimationHook {
public:
    // The game class that implements the hook, as the kit's messages name it.
    static constexpr std::string_view kImplementer = "WeaponAnimationHelper";

    // The game class is found by a plain search: a scene without one is normal, so nothing is
    // logged.
    static constexpr bool kWarnWhenMissing = false;

    virtual ~WeaponAnimationHook() = default;
    // Plays the gun's reload animation; called when a reload starts.
    virtual void Reload() = 0;
};
