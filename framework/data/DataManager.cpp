// Sections: catalogue by id | editor data | record access | start-up and file | catalogue
// questions | unlocks and money | application hooks

#include "framework/data/DataManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TraceBus.h"
#include "framework/data/DataSerializer.h"
#include "framework/ui/MoneyDisplay.h"
#include "framework/ui/UIManager.h"
#include "framework/util/ClampCast.h"
#include "framework/util/FrameworkUtility.h"

// --- Catalogue by id -----------------------------------------------------------------------------

void DataManager::WeaponConfigDict::Add(std::int32_t id, std::shared_ptr<WeaponSO> config) {
    // Find reports a missing id as nullptr, so a stored null record would look absent to Contains
    // and its id could be added twice. Refusing null here keeps a null result meaning one thing.
    if (config == nullptr) {
        throw engine::ArgumentError("WeaponConfigDict: no record given for gun id " +
                                    std::to_string(id));
    }
    if (Contains(id)) {
        throw engine::ArgumentError("WeaponConfigDict: gun id " + std::to_string(id) +
                                    " is already in the catalogue");
    }
    entries_.push_back({id, std::move(config)});
}

// The returned raw pointer is borrowed from the entry's shared_ptr. It stays valid only while the
// catalogue or another holder keeps that record alive.
WeaponSO* DataManager::WeaponConfigDict::Find(std::int32_t id) const {
    for (const Entry& entry : entries_) {
        if (entry.id == id) {
            return entry.config.get();
        }
    }
    return nullptr;
}

WeaponSO& DataManager::WeaponConfigDict::At(std::int32_t id) const {
    WeaponSO* config = Find(id);
    if (config == nullptr) {
        throw engine::ArgumentError("WeaponConfigDict: no gun with id " + std::to_string(id) +
                                    " in the catalogue");
    }
    return *config;
}

std::vector<std::int32_t> DataManager::WeaponConfigDict::Keys() const {
    std::vector<std::int32_t> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        keys.push_back(entry.id);
    }
    return keys;
}

// --- Editor data ---------------------------------------------------------------------------------

void DataManager::SetWeaponConfigs(std::vector<std::shared_ptr<WeaponSO>> configs) {
    if (configs.size() < 2) {
        throw engine::ArgumentError(
            "DataManager: the weapon catalogue needs at least two guns, got " +
            std::to_string(configs.size()));
    }
    bool hasStarter = false;
    // The checks run on the parameter before weaponConfigs_ is touched, so a throw leaves the
    // previous catalogue and dictionary in place. Each entry is compared with those before it,
    // which have already passed the null check. For ids 4, 7, 4 the third entry matches the first
    // and is refused.
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (configs[i] == nullptr) {
            throw engine::ArgumentError("DataManager: weapon catalogue entry " + std::to_string(i) +
                                        " is null");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (configs[j]->ID == configs[i]->ID) {
                throw engine::ArgumentError("DataManager: gun id " +
                                            std::to_string(configs[i]->ID) +
                                            " repeats in the weapon catalogue");
            }
        }
        // A negative price counts as free just as 0 does; Create uses the same test to hand out
        // guns.
        hasStarter = hasStarter || configs[i]->price <= 0;
    }
    if (!hasStarter) {
        throw engine::ArgumentError(
            "DataManager: no gun in the weapon catalogue has a price of 0 or less, so a new "
            "player would own none");
    }
    weaponConfigs_ = std::move(configs);
    LoadWeaponConfigs();
}

// --- Record access -------------------------------------------------------------------------------

void DataManager::SetEquippedWeaponID(std::int32_t id) {
    dataSave.equippedWeaponID = id;
    currentID = id;
}

// --- Start-up and file ---------------------------------------------------------------------------

void DataManager::InitData() {
    path = engine::Application::PersistentDataPath() + "/" + std::string(DATA_SAVE);
    engine::DataFolder::EnsureExists();
    engine::Log::Error("InitData", this);
    // The dictionary has to be filled before Create can run, because Create takes the ids for the
    // ad lists from it. The path is set earlier still, since both loading and saving need it.
    LoadWeaponConfigs();
    if (std::optional<DataSave> loaded = DataSerializer::Load<DataSave>(path)) {
        dataSave = std::move(*loaded);
        return;
    }
    Create();
    Save();
}

void DataManager::LoadWeaponConfigs() {
    // Add refuses an id it already holds, so without this reset a second run, such as InitData
    // after SetWeaponConfigs, would throw on the first gun. The records are shared with
    // weaponConfigs_, not copied.
    weaponConfigDict = WeaponConfigDict();
    for (const auto& config : weaponConfigs_) {
        weaponConfigDict.Add(config->ID, config);
    }
}

void DataManager::Create() {
    // Starting from a blank record empties the three lists, so the appends below do not add to an
    // earlier player's guns, and it zeroes duckKills. currentID lies outside the record and keeps
    // its value.
    dataSave = DataSave();
    dataSave.money = 0;
    dataSave.musicVol = 1.0f;
    dataSave.soundVol = 1.0f;
    dataSave.haptic = true;
    dataSave.sensitivity = 1.0f;
    dataSave.isCompletedTutorial = false;
    if (weaponConfigs_.empty()) {
        // A manager without its scene data (a temporary one) has no guns to hand out.
        engine::Log::Error("DataManager has no weapon catalogue: the new player owns no gun", this);
    } else {
        // SetWeaponConfigs guarantees a gun priced 0 or less, and at least two ids, which a 70 %
        // cut always splits into exactly two chunks.
        for (const auto& config : weaponConfigs_) {
            if (config->price <= 0) {
                dataSave.weaponUnlocked.push_back(config->ID);
            }
        }
        // front() needs a non-empty list, which the price check in SetWeaponConfigs ensures. The
        // first free gun in catalogue order wins: with prices 500, 0, 0 the second record is
        // equipped.
        dataSave.equippedWeaponID = dataSave.weaponUnlocked.front();

        // Keys returns a copy, so the shuffle leaves the dictionary's own order alone.
        std::vector<std::int32_t> ids = weaponConfigDict.Keys();
        FrameworkUtility::Shuffle(ids);
        // Twenty ids put 14 in the first list and 6 in the second. The smallest allowed catalogue,
        // two ids, gives 1.4, which is cut to 1, so each list gets one id and chunks[1] exists.
        const int firstListSize = ClampCast<int>(static_cast<float>(ids.size()) * 0.7f);
        const auto chunks = FrameworkUtility::ChunkBy(ids, firstListSize);
        dataSave.adsList_1 = chunks[0];
        dataSave.adsList_2 = chunks[1];
    }
    engine::Log::Error("Create", this);
}

void DataManager::Save() {
    // If an application hook fires before InitData, returning here keeps the blank record from
    // being written to an empty path.
    if (path.empty()) {
        return;
    }
    // The trace shows what a run leaves the player with.
    DataSerializer::Save(path, dataSave,
                         {{"coins", dataSave.money}, {"equipped", dataSave.equippedWeaponID}});
}

// The record and the path stay in memory, so the next pause or quit writes the file again.
void DataManager::Delete() {
    DataSerializer::Delete(path);
}

// --- Catalogue questions -------------------------------------------------------------------------

WeaponSO* DataManager::GetWeaponConfig(std::int32_t ID) const {
    return weaponConfigDict.Find(ID);
}

// Gives nullptr when the equipped id has no dictionary entry, so callers must check the result.
WeaponSO* DataManager::GetEquippedWeaponConfig() const {
    return GetWeaponConfig(dataSave.equippedWeaponID);
}

std::vector<WeaponSO*> DataManager::GetWeaponConfigByType(WeaponType wpType) const {
    std::vector<WeaponSO*> found;
    for (const auto& config : weaponConfigs_) {
        if (config->weaponType == wpType) {
            found.push_back(config.get());
        }
    }
    return found;
}

WeaponSO* DataManager::GetWeaponConfigByIndex(int index) const {
    if (index < 0 || index >= weaponConfigDict.Count()) {
        throw engine::ArgumentError("DataManager::GetWeaponConfigByIndex: index " +
                                    std::to_string(index) + " is outside 0.." +
                                    std::to_string(weaponConfigDict.Count() - 1));
    }
    return (weaponConfigDict.begin() + index)->config.get();
}

WeaponSO* DataManager::GetRandomWeaponConfig() const {
    // An empty dictionary has no valid index, so any draw would make GetWeaponConfigByIndex throw.
    // The upper bound passed below is the count itself, which relies on Range leaving its upper
    // end out: with 20 guns the last valid index is 19.
    if (weaponConfigDict.Count() == 0) {
        return nullptr;
    }
    return GetWeaponConfigByIndex(engine::Random::Range(0, weaponConfigDict.Count()));
}

bool DataManager::IsWeaponIDValid(std::int32_t ID) const {
    // The record alone decides. An id the catalogue lacks still passes if the owned list holds it.
    const auto& owned = dataSave.weaponUnlocked;
    return std::find(owned.begin(), owned.end(), ID) != owned.end();
}

bool DataManager::IsWeaponType(std::int32_t id, WeaponType type) const {
    const WeaponSO& config = weaponConfigDict.At(id);
    // A destroyed record can still be held by its shared_ptr and keep its type, so the flag is
    // tested first.
    return !config.IsDestroyed() && config.weaponType == type;
}

// --- Unlocks and money ---------------------------------------------------------------------------

void DataManager::UnlockWeapon(std::int32_t ID) {
    dataSave.weaponUnlocked.push_back(ID);
}

void DataManager::UnlockAllWeapon() {
    engine::Log::Error("UnlockAllWeapon", this);
    for (const auto& config : weaponConfigs_) {
        // Skipping owned guns means a second call appends nothing.
        if (!IsWeaponIDValid(config->ID)) {
            dataSave.weaponUnlocked.push_back(config->ID);
        }
    }
}

// Reorders weaponConfigs_ alone. Keys and GetWeaponConfigByIndex keep the dictionary's earlier
// order until LoadWeaponConfigs rebuilds it, while GetWeaponConfigByType follows the new order at
// once.
void DataManager::SortByID() {
    std::stable_sort(weaponConfigs_.begin(), weaponConfigs_.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
}

void DataManager::AddMoney(std::int32_t added) {
    // The sum is taken in 64 bits because it can leave the 32-bit range before the clamp sees it.
    // 2147483600 plus 100 is stored as 2147483647, and 50 minus 80 is stored as 0.
    const std::int64_t sum = std::int64_t{dataSave.money} + added;
    dataSave.money = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    engine::TraceBus::Emit("coins", {{"money", dataSave.money}});

    UIManager& ui = UIManager::Instance();
    for (std::string_view screenName : MoneyDisplay::kScreens) {
        // The cast gives null both for a null lookup result and for a screen that is not a
        // MoneyDisplay, and either is passed over. The new balance is already in the record when
        // UpdateMoney runs.
        if (auto* display = dynamic_cast<MoneyDisplay*>(ui.GetScreenByName(screenName))) {
            display->UpdateMoney();
        }
    }
}

// --- Application hooks ---------------------------------------------------------------------------

void DataManager::OnApplicationPause(bool) {
    // Changes made after the last save are lost if the process ends without reaching either of
    // these hooks.
    Save();
}

void DataManager::OnApplicationQuit() {
    Save();
}
