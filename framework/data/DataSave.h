#pragma once
// The player's whole progress, owned by DataManager and kept in the save file (see
// DataSaveFormatter for the bytes). A fresh record holds zeros, false and three empty lists; the
// starting values of a new player are DataManager's business.

#include <cstdint>
#include <vector>

class DataSave {
public:
    int32_t money = 0;         // coins
    float musicVol = 0.0f;     // music volume; 0 is silent
    float soundVol = 0.0f;     // sound-effect volume; 0 is silent
    bool haptic = false;       // vibration switch, stored and shown only
    float sensitivity = 0.0f;  // drag sensitivity of the gun showcase
    int32_t equippedWeaponID = 0;
    std::vector<int32_t> weaponUnlocked;  // ids of owned guns, in order of unlocking
    std::vector<int32_t> adsList_1;       // gun ids of the first showcase ad list
    std::vector<int32_t> adsList_2;       // gun ids of the second showcase ad list
    bool isCompletedTutorial = false;
    int32_t duckKills = 0;  // best time-attack kill count; this run only, never saved

    bool operator==(const DataSave&) const = default;
};
