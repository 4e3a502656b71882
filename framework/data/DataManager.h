#pragma once
// DataManager: the one owner of the player's progress (the save record) and of the weapon
// catalogue. It lives on the persistent "Systems" object for the whole run.
//
// Sections: catalogue by id | editor data | record access | start-up and file | catalogue
// questions | unlocks and money | application hooks
//
//  - Start-up: InitData() loads the save file, or creates and saves a fresh record.
//  - Setters, UnlockWeapon and AddMoney change the record in memory only; the file is written when
//    the application pauses or resumes and when it quits (and right after a fresh record is made).
//  - AddMoney tells the home and shop screens at once when the menu manager has them registered.
//  - Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/DataSave.h"
#include "framework/data/WeaponSO.h"
#include "framework/data/WeaponType.h"
#include "framework/singletons/MonoSingleton.h"

class DataManager : public MonoSingleton<DataManager> {
public:
    ENGINE_TYPE_NAME("DataManager")

    // --- Catalogue by id -------------------------------------------------------------------------

    // The catalogue keyed by gun id; enumeration follows insertion, which is catalogue order.
    class WeaponConfigDict {
    public:
        struct Entry {
            std::int32_t id;
            std::shared_ptr<WeaponSO> config;
        };

        // ArgumentError for a null record or an id already present.
        void Add(std::int32_t id, std::shared_ptr<WeaponSO> config);
        // The record with that id, or nullptr.
        WeaponSO* Find(std::int32_t id) const;
        // The record with that id; ArgumentError naming the id when there is none.
        WeaponSO& At(std::int32_t id) const;
        bool Contains(std::int32_t id) const { return Find(id) != nullptr; }
        int Count() const { return static_cast<int>(entries_.size()); }
        // The ids, in catalogue order.
        std::vector<std::int32_t> Keys() const;
        void Clear() { entries_.clear(); }

        std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
        std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    private:
        // Twenty guns: a linear scan beats hashing and keeps the order for free.
        std::vector<Entry> entries_;
    };

    // The save file's name inside the persistent data folder.
    static constexpr std::string_view DATA_SAVE = "DATA_SAVE";

    // Built from the catalogue by LoadWeaponConfigs (InitData runs it).
    WeaponConfigDict weaponConfigDict;
    // The save file's full path; empty until InitData.
    std::string path;
    // The record. Until InitData it is a blank record that is never written.
    DataSave dataSave;
    // The gun shown in the menus: SetEquippedWeaponID copies the new id here and the home screen
    // sets it to the equipped id; the kit starts with it. Nothing sets it at load, so it is 1 until
    // the first such write.
    std::int32_t currentID = 1;

    // --- Editor data -----------------------------------------------------------------------------

    // Assigns the catalogue, in authored order (new-player guns, GetWeaponConfigByType and the id
    // dictionary follow it) and rebuilds the dictionary from it. ArgumentError
    // when a record is null, an id repeats, there are fewer than two guns, or no gun has a price of
    // 0 or less (a new player must own one, and the two showcase ad lists need two ids).
    void SetWeaponConfigs(std::vector<std::shared_ptr<WeaponSO>> configs);
    const std::vector<std::shared_ptr<WeaponSO>>& GetWeaponConfigs() const {
        return weaponConfigs_;
    }

    // --- Record access (memory only; nothing is saved) -------------------------------------------

    std::int32_t GetMoney() const { return dataSave.money; }
    void SetMoney(std::int32_t value) { dataSave.money = value; }
    // Settings slider values; 0 or less is silent.
    float GetMusic() const { return dataSave.musicVol; }
    void SetMusic(float value) { dataSave.musicVol = value; }
    float GetSound() const { return dataSave.soundVol; }
    void SetSound(float value) { dataSave.soundVol = value; }
    bool GetHaptic() const { return dataSave.haptic; }
    void SetHaptic(bool value) { dataSave.haptic = value; }
    float GetSensitivity() const { return dataSave.sensitivity; }
    void SetSensitivity(float value) { dataSave.sensitivity = value; }
    std::int32_t GetEquippedWeaponID() const { return dataSave.equippedWeaponID; }
    // Also makes the gun the one shown (currentID).
    void SetEquippedWeaponID(std::int32_t id);
    // The record's own lists, so callers may change them in place.
    std::vector<std::int32_t>& GetWeaponUnlocked() { return dataSave.weaponUnlocked; }
    void SetWeaponUnlocked(std::vector<std::int32_t> ids) { dataSave.weaponUnlocked = ids; }
    std::vector<std::int32_t>& GetAdsList_1() { return dataSave.adsList_1; }
    void SetAdsList_1(std::vector<std::int32_t> ids) { dataSave.adsList_1 = ids; }
    std::vector<std::int32_t>& GetAdsList_2() { return dataSave.adsList_2; }
    void SetAdsList_2(std::vector<std::int32_t> ids) { dataSave.adsList_2 = ids; }
    bool GetIsCompletedTutorial() const { return dataSave.isCompletedTutorial; }
    void SetIsCompletedTutorial(bool value) { dataSave.isCompletedTutorial = value; }
    // Best time-attack kill count of this run (never saved).
    std::int32_t GetDuckKills() const { return dataSave.duckKills; }
    void SetDuckKills(std::int32_t value) { dataSave.duckKills = value; }

    // --- Start-up and file -----------------------------------------------------------------------

    // Sets the path (persistent data folder + "/DATA_SAVE"), builds the id dictionary, then loads
    // the record, or creates and saves a fresh one when there is no readable file.
    void InitData();
    // Rebuilds weaponConfigDict from the catalogue, in catalogue order.
    void LoadWeaponConfigs();
    // Replaces the record with a new player's: no coins, volumes and sensitivity 1, vibration on,
    // the guns priced 0 or less owned (the first of them equipped) and the ids shuffled into the
    // two showcase ad lists (70 % and the rest). With no catalogue the player owns nothing, which
    // is logged as an error.
    void Create();
    // Writes the record to `path` (failures are logged, the record stays); nothing before InitData.
    void Save();
    // Removes the save file.
    void Delete();

    // --- Catalogue questions ---------------------------------------------------------------------

    // The record with that id, or nullptr.
    WeaponSO* GetWeaponConfig(std::int32_t ID) const;
    WeaponSO* GetEquippedWeaponConfig() const;
    // The records of that type in catalogue order; empty when none.
    std::vector<WeaponSO*> GetWeaponConfigByType(WeaponType wpType) const;
    // The record at that position of the dictionary; ArgumentError outside 0..count-1.
    WeaponSO* GetWeaponConfigByIndex(int index) const;
    // A record drawn uniformly from the dictionary (engine::Random); nullptr when it is empty.
    WeaponSO* GetRandomWeaponConfig() const;
    // The player owns the gun.
    bool IsWeaponIDValid(std::int32_t ID) const;
    // The gun with that id is a live record of that type. ArgumentError for an id that is not in
    // the catalogue: every gun the kit holds must be a catalogue gun.
    bool IsWeaponType(std::int32_t id, WeaponType type) const;

    // --- Unlocks and money -----------------------------------------------------------------------

    // Appends the id to the owned guns (a repeat is kept); nothing is saved.
    void UnlockWeapon(std::int32_t ID);
    // Logs "UnlockAllWeapon" (error level), then appends every catalogue id not owned yet, in
    // catalogue order.
    void UnlockAllWeapon();
    // Orders the catalogue by ascending id, keeping the order of equal ids.
    void SortByID();
    // Adds coins (a purchase passes a negative amount). The balance stops at the 32-bit maximum
    // instead of wrapping, and never goes below 0. The trace hears the new balance ("coins"), then
    // the registered home and shop screens show it at once. Nothing is saved.
    void AddMoney(std::int32_t added);

protected:
    // Both write the file; the quit handler replaces the base's, so the instance stays set.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::vector<std::shared_ptr<WeaponSO>> weaponConfigs_;
};
