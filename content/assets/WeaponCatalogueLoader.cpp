/*
 * Turns the JSON weapon list into WeaponSO records, in file order. ReadWeapon builds one record
 * from one entry; ReadCatalogue gathers them and then checks the rules that span entries: unique
 * ids, the number of guns and a starter gun. Problems collect in the JsonAsset, and Finish decides
 * at the end whether the catalogue is handed out.
 */
#include "content/assets/WeaponCatalogueLoader.h"

#include <map>
#include <optional>
#include <utility>

#include "content/assets/JsonAsset.h"
#include "engine/core/Log.h"
#include "framework/data/FireStyle.h"
#include "framework/data/WeaponClasses.h"
#include "framework/data/WeaponType.h"

namespace content {

namespace {

// A required string that says something.
std::string RequireName(const JsonField& field) {
    // A field that could not be read also ends up empty here; the IsPresent test keeps an absent
    // one from being reported a second time as empty.
    std::string name = field.RequireString().value_or("");
    if (field.IsPresent() && name.empty()) {
        field.Fail("must not be empty");
    }
    return name;
}

float RequireStat(const JsonField& stats, std::string_view key) {
    return stats[key].RequireFloat(0.0f, 100.0f).value_or(0.0f);
}

// One record; nullptr when its class is unknown (the problem is recorded).
std::shared_ptr<WeaponSO> ReadWeapon(const JsonField& entry) {
    const JsonField classField = entry["class"];
    std::shared_ptr<WeaponSO> record;
    if (const std::optional<std::string> className = classField.RequireString()) {
        record = CreateWeaponSO(*className);
        if (record == nullptr) {
            classField.Fail("no gun class is named '" + *className + "'");
        }
    }
    // Read on into a stand-in without a class, so every problem of the entry is reported.
    const std::shared_ptr<WeaponSO> read =
        record != nullptr ? record : std::make_shared<WeaponSO>();
    WeaponSO& out = *read;
    out.ID = entry["ID"].RequireInt().value_or(0);
    out.name = RequireName(entry["name"]);
    out.prefab = RequireName(entry["prefab"]);
    out.prefabCase = RequireName(entry["prefabCase"]);
    // The fallbacks here and below only let reading go on; the failed read is already a problem.
    out.fireStyle =
        entry["fireStyle"].RequireEnum(EnumMembers<FireStyle>::members).value_or(FireStyle::Auto);
    out.weaponType = entry["weaponType"]
                         .RequireEnum(EnumMembers<WeaponType>::members)
                         .value_or(WeaponType::Pistol);
    out.avatar = RequireName(entry["avatar"]);
    const JsonField stats = entry["stats"];
    out.stats.accuracy = RequireStat(stats, "accuracy");
    out.stats.magazine = RequireStat(stats, "magazine");
    out.stats.damage = RequireStat(stats, "damage");
    out.stats.fireRate = RequireStat(stats, "fireRate");
    out.stats.stability = RequireStat(stats, "stability");
    out.price = entry["price"].RequireInt().value_or(0);
    // Null means only that the class was not usable. A record with other bad fields is still
    // returned, so its id and price take part in the catalogue checks.
    return record;
}

AssetResult<WeaponCatalogue> ReadCatalogue(JsonAsset& asset) {
    auto catalogue = std::make_shared<WeaponCatalogue>();
    const JsonField weapons = asset.Root()["weapons"];
    const std::vector<JsonField> entries = weapons.RequireArray();

    std::map<int, std::string> entryOfId;
    bool hasStarter = false;
    for (const JsonField& entry : entries) {
        std::shared_ptr<WeaponSO> record = ReadWeapon(entry);
        if (record == nullptr) {
            continue;
        }
        const auto [seen, first] = entryOfId.emplace(record->ID, entry.Path());
        if (!first) {
            entry["ID"].Fail("gun id " + std::to_string(record->ID) + " is already used by " +
                             seen->second + "; each id appears once");
        }
        // Must come before the move below, which empties `record`. An unreadable price counts as 0
        // here, so it does not also cause the complaint about having no starter gun.
        hasStarter = hasStarter || record->price <= 0;
        catalogue->push_back(std::move(record));
    }
    // Counts the entries in the file, not the records built, so a gun of unknown class still
    // counts towards the two. The starter check, though, runs only if every entry gave a record:
    // with 3 entries and 2 records, the dropped one might be the free gun.
    if (weapons.IsPresent() && entries.size() < 2) {
        weapons.Fail("holds " + std::to_string(entries.size()) +
                     " gun(s); the catalogue needs at least two");
    } else if (weapons.IsPresent() && catalogue->size() == entries.size() && !hasStarter) {
        weapons.Fail("no gun has a price of 0 or less, so a new player would own none");
    }

    AssetResult<WeaponCatalogue> result = asset.Finish(std::move(catalogue));
    if (!result.Ok()) {
        engine::Log::Error("The weapon catalogue was not loaded:\n" + result.ErrorText());
    }
    return result;
}

}  // namespace

std::filesystem::path WeaponCataloguePath() {
    return AssetPath("weapons.json");
}

AssetResult<WeaponCatalogue> LoadWeaponCatalogue(const std::filesystem::path& file) {
    JsonAsset asset = JsonAsset::Load(file);
    return ReadCatalogue(asset);
}

AssetResult<WeaponCatalogue> ParseWeaponCatalogue(std::string_view text, std::string fileName) {
    JsonAsset asset = JsonAsset::Parse(text, std::move(fileName));
    return ReadCatalogue(asset);
}

}  // namespace content
