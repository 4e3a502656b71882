#pragma once
// What the kit asks of the game's in-game HUD. The game's IngameUIManger implements it; the kit
// reaches it through FindGameHook (GameHook.h), since the kit builds without the game.

#include <string_view>

class IngameUIHook {
public:
    // The game class that implements the hook, as the kit's messages name it.
    static constexpr std::string_view kImplementer = "IngameUIManger";

    // The game class is reached as a singleton: a missing one is warned about.
    static constexpr bool kWarnWhenMissing = true;

    virtual ~IngameUIHook() = default;
    // Shows or hides the sniper scope overlay (and its zoom).
    virtual void SetScope(bool active) = 0;
    // Shows the held gun's magazine count, after every shot and every reload transfer.
    virtual void UpdateAmmo(int ammo) = 0;
};
