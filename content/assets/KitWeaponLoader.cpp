/*
 * Builds ammunition, guns and the carried collection from one JSON document and links them by
 * name. Both entry points make a JsonAsset and hand it to ReadKitWeapons, which reads the
 * ammunition first, the guns next and the collection last, because guns and collection entries
 * look up objects already built. The small readers record a problem on the shared asset and carry
 * on with a default or null, so one run gathers problems from the whole document. The kit is
 * returned only if nothing was recorded; otherwise the problems are labelled with gun names,
 * logged and returned without it.
 */
#include "content/assets/KitWeaponLoader.h"

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include <glm/glm.hpp>

#include "content/assets/JsonAsset.h"
#include "content/templates/FirstPersonTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace content {

namespace {

using Torvane::Scripts::Ammo;
using Torvane::Scripts::Weapon;
using Torvane::Scripts::WeaponCollection;
using Torvane::Scripts::WeaponDetails;

// The texts are compared exactly with the asset's strings, so they are part of the file format.
// The array size must equal the number of rows: a larger one would leave a row with an empty name,
// which an empty string in the file would then match.
constexpr std::array<std::pair<std::string_view, Weapon::OutputType>, 2> kOutputTypes{{
    {"Ray", Weapon::OutputType::Ray},
    {"Projectile", Weapon::OutputType::Projectile},
}};
constexpr std::array<std::pair<std::string_view, Weapon::FiringType>, 2> kFiringTypes{{
    {"SemiAutomatic", Weapon::FiringType::SemiAutomatic},
    {"Automatic", Weapon::FiringType::Automatic},
}};
constexpr std::array<std::pair<std::string_view, Weapon::ReloadingType>, 3> kReloadingTypes{{
    {"Full", Weapon::ReloadingType::Full},
    {"Partial", Weapon::ReloadingType::Partial},
    {"PartialRepeat", Weapon::ReloadingType::PartialRepeat},
}};

// The animator parameter names, keyed as the asset's fields.
const std::array<std::pair<std::string_view, std::string Weapon::*>, 9> kParameterNames{{
    {"FireAnimationParameterName", &Weapon::FireAnimationParameterName},
    {"ReloadAniamtionParameterName", &Weapon::ReloadAniamtionParameterName},
    {"SwitchAnimationParameterName", &Weapon::SwitchAnimationParameterName},
    {"AimAnimationParameterName", &Weapon::AimAnimationParameterName},
    {"RunAnimationParameterName", &Weapon::RunAnimationParameterName},
    {"WalkAnimationParameterName", &Weapon::WalkAnimationParameterName},
    {"JumpAnimationParameterName", &Weapon::JumpAnimationParameterName},
    {"MouseXAnimationParameterName", &Weapon::MouseXAnimationParameterName},
    {"MouseYAnimationParameterName", &Weapon::MouseYAnimationParameterName},
}};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A number as a designer would write it: 0, -0.5, 12.
template <class Number>
std::string Shown(Number value) {
    // A stream prints a float with up to six significant digits and no trailing zeros, so 0.3f
    // reads as 0.3 in a message, where std::to_string would give 0.300000.
    std::ostringstream text;
    text << value;
    return text.str();
}

// A required string that says something.
std::string RequireName(const JsonField& field) {
    std::string name = field.RequireString().value_or("");
    // Only a present field is tested here, since a missing one has its problem from RequireString.
    // A value of the wrong type also arrives as an empty name, but the second Fail on the same
    // field is dropped, so the type problem is the one reported.
    if (field.IsPresent() && name.empty()) {
        field.Fail("must not be empty");
    }
    return name;
}

// An optional string that, when given, says something.
std::string OptionalName(const JsonField& field, std::string fallback) {
    std::string name = field.OptionalString(fallback);
    // The presence test lets an empty fallback through when the field is left out; only an empty
    // string written in the file is refused.
    if (field.IsPresent() && name.empty()) {
        field.Fail("must not be empty");
    }
    return name;
}

// Reads a whole number without a range and checks the minimum itself, so the reason can give both
// the limit and the value: ShotsPerBurst of 0 with min 1 records "must be at least 1, got 0" and
// returns the fallback. The fallback passes through the same check when the field is absent, so it
// must itself be at least min.
int OptionalCount(const JsonField& field, int fallback, int min) {
    const int value = field.OptionalInt(fallback);
    if (value < min) {
        field.Fail("must be at least " + Shown(min) + ", got " + Shown(value));
        return fallback;
    }
    return value;
}

// The value when it is at least `min` (above it when `strict`); else nullopt, with the problem.
std::optional<float> CheckAtLeast(const JsonField& field, std::optional<float> value, float min,
                                  bool strict = false) {
    // The comparisons are negated so that a NaN, for which every ordering test is false, is
    // refused too. With min 0, a value of 0 passes the plain check and fails the strict one. An
    // empty value passes straight through, as its problem was recorded by the read that produced
    // it.
    if (value && (strict ? !(*value > min) : !(*value >= min))) {
        field.Fail(std::string(strict ? "must be above " : "must be at least ") + Shown(min) +
                   ", got " + Shown(*value));
        return std::nullopt;
    }
    return value;
}

// The fallback serves twice: for an absent or wrongly typed field, and for a number below the
// limit. In the first case it is checked as well, so it has to satisfy min and strict itself.
float OptionalAtLeast(const JsonField& field, float fallback, float min, bool strict = false) {
    return CheckAtLeast(field, field.OptionalFloat(fallback), min, strict).value_or(fallback);
}

float OptionalAbove(const JsonField& field, float fallback, float min) {
    return OptionalAtLeast(field, fallback, min, /*strict=*/true);
}

// [x, y, ...] of N numbers within [min, max].
template <glm::length_t N>
glm::vec<N, float> OptionalVector(const JsonField& field, glm::vec<N, float> fallback,
                                  float min = std::numeric_limits<float>::lowest(),
                                  float max = std::numeric_limits<float>::max()) {
    if (!field.IsPresent()) {
        return fallback;
    }
    const std::vector<JsonField> parts = field.OptionalArray();
    // A present value that is not an array yields no parts and lands here too; its type problem
    // came first, so this one is dropped. For N = 3, [1, 2] gives "expected an array of 3 numbers,
    // got 2" and the whole fallback is kept.
    if (parts.size() != N) {
        field.Fail("expected an array of " + Shown(N) + " numbers, got " + Shown(parts.size()));
        return fallback;
    }
    glm::vec<N, float> value = fallback;
    for (glm::length_t i = 0; i < N; ++i) {
        // Each component is checked under its own path, so a colour of [1, 0.5, 0, 2] limited to
        // 0..1 reports only its last element, and that component alone takes the fallback's value.
        value[i] = parts[i].RequireFloat(min, max).value_or(fallback[i]);
    }
    return value;
}

// Looks the name up in engine::Resources. Null means either that the field was left out, which is
// fine, or that a problem was recorded. RequireString is called only on a present field: it keeps
// a wrong type (nullopt) apart from a string, and absence never counts as missing.
engine::Ref<engine::Template> OptionalTemplate(const JsonField& field) {
    const std::optional<std::string> name =
        field.IsPresent() ? field.RequireString() : std::nullopt;
    if (!name) {
        return nullptr;
    }
    engine::Template* found = engine::Resources::Load(*name);
    if (found == nullptr) {
        field.Fail("no template named " + Quoted(*name) + " is registered");
    }
    return found;
}

// {"name", "length"}, or nothing when left out.
std::shared_ptr<engine::AudioClip> OptionalClip(const JsonField& field) {
    if (!field.IsPresent()) {
        return nullptr;
    }
    // Once a clip is given, both of its members are required. A length of 0 is accepted, a
    // negative one is not.
    std::string name = RequireName(field["name"]);
    const JsonField lengthField = field["length"];
    const std::optional<float> length = CheckAtLeast(lengthField, lengthField.RequireFloat(), 0.0f);
    // This comes before the early return so that misspelt keys are reported even when the name or
    // length has failed.
    field.RejectUnreadMembers();
    if (name.empty() || !length) {
        return nullptr;
    }
    return std::make_shared<engine::AudioClip>(std::move(name), *length);
}

// Follows the same pattern as OptionalTemplate, but searches the controllers that
// FindAnimatorController knows.
std::shared_ptr<engine::AnimatorController> OptionalController(const JsonField& field) {
    const std::optional<std::string> name =
        field.IsPresent() ? field.RequireString() : std::nullopt;
    if (!name) {
        return nullptr;
    }
    std::shared_ptr<engine::AnimatorController> controller = FindAnimatorController(*name);
    if (controller == nullptr) {
        field.Fail("no animator controller named " + Quoted(*name));
    }
    return controller;
}

using AmmoByName = std::map<std::string, std::shared_ptr<Ammo>, std::less<>>;

// Fills a mode that already holds its defaults. When the whole object is left out, its members
// read as absent too, so the numbers keep their values and the prefab becomes null.
void ReadRayMode(const JsonField& field, Weapon::RayMode& out) {
    out.ImpactPrefab = OptionalTemplate(field["ImpactPrefab"]);
    out.Range = OptionalAtLeast(field["Range"], out.Range, 0.0f);
    out.ImpactForce = OptionalAtLeast(field["ImpactForce"], out.ImpactForce, 0.0f);
    field.RejectUnreadMembers();
}

void ReadProjectileMode(const JsonField& field, Weapon::ProjectileMode& out) {
    out.ProjectilePrefab = OptionalTemplate(field["ProjectilePrefab"]);
    out.LaunchForce = OptionalAtLeast(field["LaunchForce"], out.LaunchForce, 0.0f);
    field.RejectUnreadMembers();
}

void ReadEjectedCartridge(const JsonField& field, Weapon::EjectedCartridge& out) {
    out.CartridgePrefab = OptionalTemplate(field["CartridgePrefab"]);
    const JsonField trajectory = field["EjectionTrajectory"];
    out.EjectionTrajectory = OptionalVector<3>(trajectory, out.EjectionTrajectory);
    // Only an exact zero vector is refused, as it gives no direction; [0, 0.001, 0] passes. The
    // default is put back so that the rest of the read goes on with a usable direction.
    if (out.EjectionTrajectory == glm::vec3(0.0f)) {
        trajectory.Fail("must point somewhere, got [0, 0, 0]");
        out.EjectionTrajectory = Weapon::EjectedCartridge{}.EjectionTrajectory;
    }
    out.EjectionForce = OptionalAtLeast(field["EjectionForce"], out.EjectionForce, 0.0f);
    field.RejectUnreadMembers();
}

// The fields in declaration order; a field left out keeps the fresh asset's value.
std::shared_ptr<Weapon> ReadWeapon(const JsonField& entry, const AmmoByName& ammo) {
    // The new Weapon supplies the defaults: most reads below pass the member's present value as
    // the fallback and assign the result back to it. Templates, clips and the controller have no
    // fallback and become null when left out.
    auto weapon = std::make_shared<Weapon>();
    Weapon& out = *weapon;
    out.SetName(RequireName(entry["name"]));
    out.ID = entry["ID"].OptionalInt(out.ID);
    out.WeaponPrefab = OptionalTemplate(entry["WeaponPrefab"]);
    out.BarrelFlashPrefab = OptionalTemplate(entry["BarrelFlashPrefab"]);
    out.IsPositionOffset = entry["IsPositionOffset"].OptionalBool(out.IsPositionOffset);
    out.PositionOffset = OptionalVector<3>(entry["PositionOffset"], out.PositionOffset);
    out.CrosshairSprite = OptionalName(entry["CrosshairSprite"], out.CrosshairSprite);
    out.CrosshairColour =
        OptionalVector<4>(entry["CrosshairColour"], out.CrosshairColour, 0.0f, 1.0f);
    out.FireAudio = OptionalClip(entry["FireAudio"]);
    out.ReloadAudio = OptionalClip(entry["ReloadAudio"]);
    out.SwitchInAudio = OptionalClip(entry["SwitchInAudio"]);
    out.SwitchOutAudio = OptionalClip(entry["SwitchOutAudio"]);
    out.WeaponAnimatorController = OptionalController(entry["WeaponAnimatorController"]);
    // The table pairs each key with a pointer to member, so a further parameter name needs only a
    // new row there and a larger array size.
    for (const auto& [key, member] : kParameterNames) {
        out.*member = OptionalName(entry[key], out.*member);
    }
    out.BarrelFlashSpawnDirectory =
        OptionalName(entry["BarrelFlashSpawnDirectory"], out.BarrelFlashSpawnDirectory);
    out.ProjectileSpawnDirectory =
        OptionalName(entry["ProjectileSpawnDirectory"], out.ProjectileSpawnDirectory);
    out.CartridgeSpawnDirectory =
        OptionalName(entry["CartridgeSpawnDirectory"], out.CartridgeSpawnDirectory);
    out.OutputTypeProperty =
        entry["OutputTypeProperty"].OptionalEnum(kOutputTypes, out.OutputTypeProperty);
    out.FiringTypeProperty =
        entry["FiringTypeProperty"].OptionalEnum(kFiringTypes, out.FiringTypeProperty);
    out.ShotsPerBurst = OptionalCount(entry["ShotsPerBurst"], out.ShotsPerBurst, 1);
    // The strict check refuses 0 as well as negative rates, while OutputPerShot below may be 0.
    out.ShotsPerSecond = OptionalAbove(entry["ShotsPerSecond"], out.ShotsPerSecond, 0.0f);
    out.OutputPerShot = OptionalCount(entry["OutputPerShot"], out.OutputPerShot, 0);
    out.DamagePerShot = OptionalAtLeast(entry["DamagePerShot"], out.DamagePerShot, 0.0f);
    out.AimSpread = OptionalAtLeast(entry["AimSpread"], out.AimSpread, 0.0f);
    out.HipSpread = OptionalAtLeast(entry["HipSpread"], out.HipSpread, 0.0f);
    out.MovementSpread = OptionalAtLeast(entry["MovementSpread"], out.MovementSpread, 0.0f);

    // The field is kept in a variable because an unknown name is reported on it after the read.
    // Guns that name the same ammunition share one Ammo object with each other and with the kit's
    // ammo list.
    const JsonField ammoField = entry["AmmoProperty"];
    if (const std::optional<std::string> ammoName = ammoField.RequireString()) {
        const auto found = ammo.find(*ammoName);
        if (found == ammo.end()) {
            ammoField.Fail("no ammunition named " + Quoted(*ammoName) + " is listed in ammo");
        } else {
            out.AmmoProperty = found->second;
        }
    }
    out.Capacity = OptionalCount(entry["Capacity"], out.Capacity, 1);
    out.AmmoLossPerShot = OptionalCount(entry["AmmoLossPerShot"], out.AmmoLossPerShot, 1);
    out.ReloadingTypeProperty =
        entry["ReloadingTypeProperty"].OptionalEnum(kReloadingTypes, out.ReloadingTypeProperty);
    out.AmmoAddedPerReload = OptionalCount(entry["AmmoAddedPerReload"], out.AmmoAddedPerReload, 1);
    out.AimingTransitionTime =
        OptionalAbove(entry["AimingTransitionTime"], out.AimingTransitionTime, 0.0f);
    out.ReloadingTime = OptionalAtLeast(entry["ReloadingTime"], out.ReloadingTime, 0.0f);
    out.SwitchingTime = OptionalAbove(entry["SwitchingTime"], out.SwitchingTime, 0.0f);
    out.RunningRecoveryTime =
        OptionalAtLeast(entry["RunningRecoveryTime"], out.RunningRecoveryTime, 0.0f);
    out.IncrementalReloadRecoveryTime = OptionalAtLeast(entry["IncrementalReloadRecoveryTime"],
                                                        out.IncrementalReloadRecoveryTime, 0.0f);
    ReadRayMode(entry["RayModeProperty"], out.RayModeProperty);
    ReadProjectileMode(entry["ProjectileModeProperty"], out.ProjectileModeProperty);
    ReadEjectedCartridge(entry["EjectedCartridgeProperty"], out.EjectedCartridgeProperty);
    // FirstPersonLayerName among them: it is not authored, every asset holds "FirstPerson".
    entry.RejectUnreadMembers();
    return weapon;
}

// Records `reason` on `field` when `name` was already taken by another entry of the list.
void CheckUnique(std::map<std::string, std::string, std::less<>>& entryOfName,
                 const std::string& name, const JsonField& entry, std::string_view what) {
    // An empty name has its own problem from RequireName. Without this return, two unnamed entries
    // would also be entered here as duplicates of each other.
    if (name.empty()) {
        return;
    }
    // emplace leaves an existing entry alone, so every repeat is reported against the first use.
    // If ammo[0] and ammo[2] are both '9mm', the problem goes on ammo[2].name and points to
    // ammo[0].
    const auto [seen, first] = entryOfName.emplace(name, entry.Path());
    if (!first) {
        entry["name"].Fail(std::string(what) + " name " + Quoted(name) + " is already used by " +
                           seen->second + "; each name appears once");
    }
}

// The problems found, those inside a gun naming that gun, since a path such as weapons[7] alone
// does not say which one it is (its name's own problems say the name already).
std::vector<AssetError> NameGuns(std::vector<AssetError> errors,
                                 const std::vector<std::pair<std::string, std::string>>& guns) {
    for (AssetError& error : errors) {
        for (const auto& [path, name] : guns) {
            // rfind from position 0 tests only the start of the field. The match counts when the
            // field is the gun itself or continues with a member or an index, as
            // weapons[7].FireAudio.length does for weapons[7].
            const bool inside =
                error.field.rfind(path, 0) == 0 &&
                (error.field.size() == path.size() || error.field[path.size()] == '.' ||
                 error.field[path.size()] == '[');
            // Only the gun's own name field is left out: weapons[7].FireAudio.name still gets the
            // prefix. A gun without a name has nothing to add, so its problems stay as they are.
            if (inside && !name.empty() && error.field != path + ".name") {
                error.reason = "gun " + Quoted(name) + ": " + error.reason;
                break;
            }
        }
    }
    return errors;
}

AssetResult<KitWeapons> ReadKitWeapons(JsonAsset& asset) {
    auto kit = std::make_shared<KitWeapons>();
    // If the file could not be read or parsed, the root is absent and quiet: the reads below find
    // nothing and add nothing, and the file's own problem is what gets returned.
    const JsonField root = asset.Root();

    AmmoByName ammoByName;
    std::map<std::string, std::string, std::less<>> ammoEntries;
    for (const JsonField& entry : root["ammo"].RequireArray()) {
        auto ammo = std::make_shared<Ammo>();
        ammo->SetName(RequireName(entry["name"]));
        CheckUnique(ammoEntries, ammo->GetName(), entry, "ammunition");
        ammo->StartAmount = OptionalCount(entry["StartAmount"], ammo->StartAmount, 0);
        ammo->AmmoIcon = OptionalName(entry["AmmoIcon"], ammo->AmmoIcon);
        entry.RejectUnreadMembers();
        // The map takes its copy of the pointer before the next line moves it away. For a repeated
        // name the first ammunition stays in the map, so guns link to that one while the duplicate
        // is reported.
        ammoByName.emplace(ammo->GetName(), ammo);
        kit->ammo.push_back(std::move(ammo));
    }

    std::map<std::string, std::string, std::less<>> gunEntries;
    std::map<std::string, std::shared_ptr<Weapon>, std::less<>> gunByName;
    std::vector<std::pair<std::string, std::string>> gunPaths;
    for (const JsonField& entry : root["weapons"].RequireArray()) {
        std::shared_ptr<Weapon> weapon = ReadWeapon(entry, ammoByName);
        CheckUnique(gunEntries, weapon->GetName(), entry, "gun");
        // The path and name are kept for NameGuns, which runs once the reading is over and can
        // then no longer get them from the entries.
        gunPaths.emplace_back(entry.Path(), weapon->GetName());
        gunByName.emplace(weapon->GetName(), weapon);
        kit->weapons.push_back(std::move(weapon));
    }

    const JsonField collectionField = root["collection"];
    auto collection = std::make_shared<WeaponCollection>();
    std::vector<JsonField> entries;
    if (!collectionField.IsPresent()) {
        // Any required read says "is missing", or nothing when the document itself is unusable.
        (void)collectionField.RequireString();
    } else {
        collection->SetName(RequireName(collectionField["name"]));
        entries = collectionField["WeaponDetailsList"].RequireArray();
    }
    // Asked for outside the branch above, because the empty-list check must also cope with an
    // absent collection, for which this field is simply absent. A list of the wrong type also has
    // no entries, but its earlier type problem is the one that stays.
    const JsonField list = collectionField["WeaponDetailsList"];
    if (list.IsPresent() && entries.empty()) {
        list.Fail("lists no gun; the player must carry at least one");
    }
    for (const JsonField& entry : entries) {
        WeaponDetails details;
        const JsonField gunField = entry["WeaponScriptableObject"];
        if (const std::optional<std::string> gunName = gunField.RequireString()) {
            // gunByName holds what was read from weapons, so a gun that had problems of its own is
            // still found here and causes no misleading second report.
            const auto found = gunByName.find(*gunName);
            if (found == gunByName.end()) {
                gunField.Fail("no gun named " + Quoted(*gunName) + " is listed in weapons");
            } else {
                details.WeaponScriptableObject = found->second;
            }
        }
        details.IsEnabledOnStart = entry["IsEnabledOnStart"].OptionalBool(false);
        details.IsLoadedOnStart = entry["IsLoadedOnStart"].OptionalBool(false);
        entry.RejectUnreadMembers();
        collection->WeaponDetailsList.push_back(std::move(details));
    }
    // These two calls come last because they treat any member not yet asked for as unknown; a new
    // key has to be read above them.
    collectionField.RejectUnreadMembers();
    root.RejectUnreadMembers();
    kit->collection = std::move(collection);

    // JsonAsset::Finish is not used because the problems must pass through NameGuns before they
    // are logged and returned.
    if (asset.Ok()) {
        return {std::move(kit), {}};
    }
    AssetResult<KitWeapons> result{nullptr, NameGuns(asset.Errors(), gunPaths)};
    engine::Log::Error("The kit weapons were not loaded:\n" + result.ErrorText());
    return result;
}

}  // namespace

// Scans in file order and returns the first exact match, sharing ownership with the kit. In a kit
// from the loaders names are unique, so the first match is the only one.
std::shared_ptr<Weapon> KitWeapons::FindWeapon(std::string_view name) const {
    for (const auto& weapon : weapons) {
        if (weapon->GetName() == name) {
            return weapon;
        }
    }
    return nullptr;
}

std::shared_ptr<Ammo> KitWeapons::FindAmmo(std::string_view name) const {
    for (const auto& kind : ammo) {
        if (kind->GetName() == name) {
            return kind;
        }
    }
    return nullptr;
}

std::filesystem::path KitWeaponsPath() {
    return AssetPath("kit_weapons.json");
}

// The asset stays alive in this function for the whole read, as the JsonFields point into it. The
// kit itself keeps no reference to it, so the result outlives the asset.
AssetResult<KitWeapons> LoadKitWeapons(const std::filesystem::path& file) {
    JsonAsset asset = JsonAsset::Load(file);
    return ReadKitWeapons(asset);
}

AssetResult<KitWeapons> ParseKitWeapons(std::string_view text, std::string fileName) {
    JsonAsset asset = JsonAsset::Parse(text, std::move(fileName));
    return ReadKitWeapons(asset);
}

}  // namespace content
