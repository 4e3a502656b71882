/*
 * Turns JSON text into a ServicesConfig, starting from the defaults and overwriting just the
 * fields that are present. Parse checks the root, then hands each section to its reader, which
 * refuses unknown keys before reading and throws a Failure at the first bad value. Parse catches
 * it and returns one error line in place of the config, so a half-read config never reaches the
 * caller. Load puts the file handling in front of that. The lookups by AdKind serve the reader as
 * well as callers holding a finished config.
 */
#include "platform/ServicesConfig.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace platform {

namespace {

using nlohmann::json;

// The first problem found; parsing stops there.
struct Failure {
    std::string path;
    std::string problem;
};

// An empty path stands for the root, so Join("", "ads") is "ads" while Join("ads", "banner") is
// "ads.banner".
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Goes before RejectUnknown in the section readers, because asking an iterator of a non-object for
// its key makes the JSON library throw its own exception, which Parse does not catch.
void ExpectObject(const json& value, const std::string& path) {
    if (!value.is_object()) {
        throw Failure{path, "must be an object"};
    }
}

// Every key of `object` must be one of `known`.
void RejectUnknown(const json& object, const std::string& path,
                   std::initializer_list<const char*> known) {
    // Objects of this JSON type keep their keys sorted, so with several unknown fields the
    // alphabetically first one is reported, not the first in the file.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool isKnown =
            std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        if (!isKnown) {
            throw Failure{Join(path, it.key()), "unknown field"};
        }
    }
}

double Seconds(const json& value, const std::string& path) {
    // The type test comes first, since get<double> on a text or a list would throw the library's
    // exception instead of a Failure. Zero is accepted, and whole numbers are converted.
    if (!value.is_number() || value.get<double>() < 0.0) {
        throw Failure{path, "must be a number of seconds >= 0"};
    }
    return value.get<double>();
}

bool Flag(const json& value, const std::string& path) {
    if (!value.is_boolean()) {
        throw Failure{path, "must be true or false"};
    }
    return value.get<bool>();
}

// One of `names` (matched exactly); its index.
std::size_t Choice(const json& value, const std::string& path,
                   std::initializer_list<const char*> names) {
    // A value that is not a text falls through to the same error as an unknown name. Callers turn
    // the index into an enum or a flag, so the order of `names` carries the meaning.
    if (value.is_string()) {
        std::size_t i = 0;
        for (const char* name : names) {
            if (value.get<std::string>() == name) {
                return i;
            }
            ++i;
        }
    }
    std::string problem = "must be one of";
    std::size_t i = 0;
    for (const char* name : names) {
        problem += (i++ == 0 ? " \"" : ", \"") + std::string(name) + "\"";
    }
    throw Failure{path, problem};
}

void ReadAdUnit(const json& object, const std::string& path, AdKind kind, AdUnitBehaviour& out) {
    ExpectObject(object, path);
    // The reward field is known for rewarded units alone, so in a banner it is refused as
    // "ads.banner.reward: unknown field".
    if (kind == AdKind::Rewarded) {
        RejectUnknown(object, path, {"fill", "latency", "show", "reward"});
    } else {
        RejectUnknown(object, path, {"fill", "latency", "show"});
    }
    if (object.contains("fill")) {
        const json& fill = object["fill"];
        const std::string fillPath = Join(path, "fill");
        // An empty list is refused because the last entry has to stand for every later load, and
        // there would be none.
        if (!fill.is_array() || fill.empty()) {
            throw Failure{fillPath, "must be a non-empty list of \"fill\" or \"fail\""};
        }
        // The default already holds one `true`, which must go before the file's entries are added:
        // ["fail", "fill"] has to end as {false, true}, not {true, false, true}.
        out.fills.clear();
        for (std::size_t i = 0; i < fill.size(); ++i) {
            out.fills.push_back(
                Choice(fill[i], fillPath + "[" + std::to_string(i) + "]", {"fill", "fail"}) == 0);
        }
    }
    if (object.contains("latency")) {
        out.latency = Seconds(object["latency"], Join(path, "latency"));
    }
    if (object.contains("show")) {
        const json& show = object["show"];
        if (show.is_string() && show.get<std::string>() == "fail") {
            out.showFails = true;
        } else if (show.is_number() && show.get<double>() >= 0.0) {
            out.showSeconds = show.get<double>();
        } else {
            throw Failure{Join(path, "show"), "must be a number of seconds >= 0 or \"fail\""};
        }
    }
    if (object.contains("reward")) {
        out.rewards = Flag(object["reward"], Join(path, "reward"));
    }
}

void ReadAds(const json& object, ServicesConfig& config) {
    ExpectObject(object, "ads");
    RejectUnknown(object, "ads",
                  {"init", "interstitial", "rewarded", "banner", "app_open", "native"});
    if (object.contains("init")) {
        const json& init = object["init"];
        // "never" empties the optional, which is different from leaving the field out: then the
        // default latency of 0.2 s stays.
        if (init.is_string() && init.get<std::string>() == "never") {
            config.sdkInitLatency.reset();
        } else if (init.is_number() && init.get<double>() >= 0.0) {
            config.sdkInitLatency = init.get<double>();
        } else {
            throw Failure{"ads.init", "must be a number of seconds >= 0 or \"never\""};
        }
    }
    // The keys come from AdKindName, so a new kind has to be added to this list, to the known
    // fields above and to the lookups by kind.
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner, AdKind::AppOpen,
                        AdKind::Native}) {
        const char* name = AdKindName(kind);
        if (object.contains(name)) {
            ReadAdUnit(object[name], Join("ads", name), kind, config.Behaviour(kind));
        }
    }
}

void ReadRemote(const json& object, ServicesConfig& config) {
    const std::string path = "remote_config";
    ExpectObject(object, path);
    RejectUnknown(object, path, {"values", "fetch", "latency", "dependencies"});
    if (object.contains("values")) {
        const json& values = object["values"];
        ExpectObject(values, Join(path, "values"));
        for (auto it = values.begin(); it != values.end(); ++it) {
            const std::string valuePath = Join(path, "values") + "." + it.key();
            if (it->is_boolean()) {
                config.remoteValues[it.key()] = it->get<bool>();
            } else if (it->is_number()) {
                // Integers are stored as double too, since RemoteValue has no integer type: 3
                // becomes 3.0.
                config.remoteValues[it.key()] = it->get<double>();
            } else if (it->is_string()) {
                config.remoteValues[it.key()] = it->get<std::string>();
            } else {
                throw Failure{valuePath, "must be a number, a text, true or false"};
            }
        }
    }
    if (object.contains("fetch")) {
        // The names stand in the order of FetchOutcome, because the index is cast: "throttled" is
        // index 2, which is FetchOutcome::Throttled. Reordering one list without the other would
        // silently change outcomes.
        config.fetch = static_cast<FetchOutcome>(
            Choice(object["fetch"], Join(path, "fetch"), {"ok", "fail", "throttled", "pending"}));
    }
    if (object.contains("latency")) {
        config.remoteLatency = Seconds(object["latency"], Join(path, "latency"));
    }
    if (object.contains("dependencies")) {
        config.dependenciesAvailable =
            Choice(object["dependencies"], Join(path, "dependencies"), {"available", "never"}) == 0;
    }
}

void ReadNetwork(const json& object, ServicesConfig& config) {
    ExpectObject(object, "network");
    RejectUnknown(object, "network", {"reachable", "changes"});
    if (object.contains("reachable")) {
        config.networkReachable = Flag(object["reachable"], "network.reachable");
    }
    if (object.contains("changes")) {
        const json& changes = object["changes"];
        if (!changes.is_array()) {
            throw Failure{"network.changes", "must be a list of {\"at\", \"reachable\"}"};
        }
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const std::string itemPath = "network.changes[" + std::to_string(i) + "]";
            ExpectObject(changes[i], itemPath);
            RejectUnknown(changes[i], itemPath, {"at", "reachable"});
            // Tested before the reads below, because operator[] on a const object must not be
            // given a missing key.
            if (!changes[i].contains("at") || !changes[i].contains("reachable")) {
                throw Failure{itemPath, "needs both \"at\" and \"reachable\""};
            }
            config.networkChanges.push_back(
                {Seconds(changes[i]["at"], itemPath + ".at"),
                 Flag(changes[i]["reachable"], itemPath + ".reachable")});
        }
        // The file may list changes in any order. The sort is stable, so of two changes at the
        // same second the one written later also comes later: times 5, 2, 5 become 2, first 5,
        // second 5.
        std::stable_sort(
            config.networkChanges.begin(), config.networkChanges.end(),
            [](const NetworkChange& a, const NetworkChange& b) { return a.at < b.at; });
    }
}

bool IsMediationKey(const std::string& text) {
    // The characters are taken as unsigned char because std::isalnum is undefined for negative
    // values, which bytes outside ASCII can have as plain char.
    return text.size() == 86 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '-';
           });
}

bool IsHexUnitId(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

// A publisher account id and a unit number joined by one slash, 38 characters.
bool IsPublisherUnitId(const std::string& text) {
    const std::size_t slash = text.find('/');
    // Exactly one slash, with text on both sides. The empty sides have to be excluded here, since
    // all_of is true for an empty range and would accept them below.
    if (text.size() != 38 || slash == std::string::npos || slash == 0 ||
        text.find('/', slash + 1) != std::string::npos || slash + 1 == text.size()) {
        return false;
    }
    const bool publisherOk = std::all_of(text.begin(), text.begin() + slash, [](unsigned char c) {
        return std::isalnum(c) || c == '-';
    });
    const bool unitOk = std::all_of(text.begin() + slash + 1, text.end(),
                                    [](unsigned char c) { return std::isdigit(c); });
    return publisherOk && unitOk;
}

std::string Text(const json& value, const std::string& path) {
    if (!value.is_string()) {
        throw Failure{path, "must be a text"};
    }
    return value.get<std::string>();
}

// A field that is present must be valid, so an empty text does not pass as "not set"; leaving the
// key out does that. Values are stored before they are checked, which never shows outside because
// Parse drops the whole config on a Failure.
void ReadSettings(const json& object, ServicesSettings& settings) {
    ExpectObject(object, "settings");
    RejectUnknown(object, "settings",
                  {"mediation_key", "interstitial_unit", "rewarded_unit", "banner_unit",
                   "app_open_unit", "native_unit", "application_id"});
    if (object.contains("mediation_key")) {
        settings.mediationKey = Text(object["mediation_key"], "settings.mediation_key");
        if (!IsMediationKey(settings.mediationKey)) {
            throw Failure{"settings.mediation_key",
                          "must be 86 characters of letters, digits, '_' and '-'"};
        }
    }
    const struct {
        const char* key;
        std::string* target;
        bool hex;
    } units[] = {{"interstitial_unit", &settings.interstitialUnitId, true},
                 {"rewarded_unit", &settings.rewardedUnitId, true},
                 {"banner_unit", &settings.bannerUnitId, true},
                 {"app_open_unit", &settings.appOpenUnitId, false},
                 {"native_unit", &settings.nativeUnitId, false}};
    for (const auto& unit : units) {
        if (!object.contains(unit.key)) {
            continue;
        }
        const std::string path = Join("settings", unit.key);
        *unit.target = Text(object[unit.key], path);
        if (unit.hex && !IsHexUnitId(*unit.target)) {
            throw Failure{path, "must be 16 lowercase hexadecimal characters"};
        }
        if (!unit.hex && !IsPublisherUnitId(*unit.target)) {
            throw Failure{path,
                          "must be a publisher id and a unit number joined by '/', 38 characters"};
        }
    }
    if (object.contains("application_id")) {
        settings.applicationId = Text(object["application_id"], "settings.application_id");
        if (settings.applicationId.empty()) {
            throw Failure{"settings.application_id", "must not be empty"};
        }
    }
}

}  // namespace

// With no default label, a compiler can warn when a new kind is missing here. These texts are the
// keys ReadAds looks up, so changing one changes the accepted file. The fallback covers values
// outside the enum.
const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
        case AdKind::AppOpen:
            return "app_open";
        case AdKind::Native:
            return "native";
    }
    return "?";
}

const std::string& ServicesSettings::UnitId(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitialUnitId;
        case AdKind::Rewarded:
            return rewardedUnitId;
        case AdKind::Banner:
            return bannerUnitId;
        case AdKind::AppOpen:
            return appOpenUnitId;
        case AdKind::Native:
            return nativeUnitId;
    }
    return interstitialUnitId;
}

AdUnitBehaviour& ServicesConfig::Behaviour(AdKind kind) {
    // std::as_const picks the const overload, without which this would call itself forever.
    // Casting const away again is valid because *this is not const here.
    return const_cast<AdUnitBehaviour&>(std::as_const(*this).Behaviour(kind));
}

const AdUnitBehaviour& ServicesConfig::Behaviour(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitial;
        case AdKind::Rewarded:
            return rewarded;
        case AdKind::Banner:
            return banner;
        case AdKind::AppOpen:
            return appOpen;
        case AdKind::Native:
            return native;
    }
    return interstitial;
}

ServicesConfig::Result ServicesConfig::Parse(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    // With the last argument false the parser reports bad syntax through a discarded value instead
    // of an exception. Empty text counts as bad syntax, while {} gives the defaults.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        return {std::nullopt, file + ": not valid JSON"};
    }
    if (!root.is_object()) {
        return {std::nullopt, file + ": must be a JSON object"};
    }
    ServicesConfig config;
    try {
        RejectUnknown(
            root, "",
            {"ads", "remote_config", "network", "started_from_notification", "review", "settings"});
        if (root.contains("ads")) {
            ReadAds(root["ads"], config);
        }
        if (root.contains("remote_config")) {
            ReadRemote(root["remote_config"], config);
        }
        if (root.contains("network")) {
            ReadNetwork(root["network"], config);
        }
        if (root.contains("started_from_notification")) {
            config.startedFromNotification =
                Flag(root["started_from_notification"], "started_from_notification");
        }
        if (root.contains("review")) {
            config.review = static_cast<ReviewOutcome>(
                Choice(root["review"], "review", {"ok", "fail", "launch_fail"}));
        }
        if (root.contains("settings")) {
            ReadSettings(root["settings"], config.settings);
        }
    } catch (const Failure& failure) {
        // For example "services.json: ads.banner.latency: must be a number of seconds >= 0".
        return {std::nullopt, file + ": " + failure.path + ": " + failure.problem};
    }
    return {std::move(config), {}};
}

ServicesConfig::Result ServicesConfig::Load(const std::filesystem::path& path) {
    // A missing file is a valid choice of defaults, but a file that exists and cannot be read is
    // an error, so a setup someone wrote is not silently ignored.
    if (!engine::Files::Exists(path)) {
        return {ServicesConfig{}, {}};
    }
    const std::optional<std::string> text = engine::Files::ReadAllText(path);
    if (!text) {
        return {std::nullopt, path.string() + ": could not be read"};
    }
    return Parse(*text, path.string());
}

}  // namespace platform
