#pragma once
// The five values a gun's card shows, each on a 0 to 100 scale (drawn as a fill of value / 100).

struct WeaponStats {
    float accuracy = 0.0f;
    // Also the magazine size that the HUD and the showcase print.
    float magazine = 0.0f;
    float damage = 0.0f;
    float fireRate = 0.0f;
    float stability = 0.0f;

    bool operator==(const WeaponStats&) const = default;
};
