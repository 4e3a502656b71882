#pragma once
// What the kit asks of the game's crosshair. The game's Crosshair implements it; the kit reaches
// it through FindGameHook (GameHook.h), since the kit builds without the game.

#include <string_view>

class CrosshairHook {
public:
    // The game class that implements the hook, as the kit's messages name it.
    static constexpr std::string_view kImplementer = "Crosshair";

    // The game class is reached as a singleton: a missing one is warned about.
    static constexpr bool kWarnWhenMissing = true;

    virtual ~CrosshairHook() = default;
    // Shows (true) or hides the crosshair arms: hidden while aiming.
    virtual void SetActive(bool active) = 0;
    // Once per ray shot, before its rays are cast.
    virtual void OnFire() = 0;
};
