#pragma once
// How the desktop services behave, parsed from the optional services.json: latencies, fill
// sequences, outcomes, remote values, network changes, and the settings (mediation key, ad unit
// ids, application id). Every field is optional; a missing file is the defaults. All times are
// seconds of REAL (unscaled) time from the call (network changes: from the start of the run).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RemoteConfigService.h"

namespace platform {

enum class AdKind { Interstitial, Rewarded, Banner, AppOpen, Native };
// "interstitial", "rewarded", "banner", "app_open", "native": the config keys and trace kinds.
const char* AdKindName(AdKind kind);

struct AdUnitBehaviour {
    // One entry per load, true = fills; the last entry repeats for every later load.
    std::vector<bool> fills{true};
    // From the load call to its loaded / failed event.
    double latency = 0.5;
    // A shown ad stays up this long, then closes; ignored when showFails.
    double showSeconds = 1.0;
    // Every show fails to display.
    bool showFails = false;
    // Rewarded only: a shown ad gives its reward before it closes.
    bool rewards = true;
};

enum class FetchOutcome { Ok, Fail, Throttled, Pending };

struct NetworkChange {
    double at = 0.0;
    bool reachable = true;
};

enum class ReviewOutcome { Ok, Fail, LaunchFail };

struct ServicesSettings {
    // 86 characters of letters, digits, '_' and '-' ("" = not set).
    std::string mediationKey;
    // 16 lowercase hexadecimal characters each ("" = not set).
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
    // "ca-app-pub-" + 16 digits + "/" + 10 digits, 38 characters ("" = not set).
    std::string appOpenUnitId;
    std::string nativeUnitId;
    // The store identifier of the application.
    std::string applicationId = "com.wingshot.game";
    // The unit id configured for a kind.
    const std::string& UnitId(AdKind kind) const;
};

struct ServicesConfigResult;

struct ServicesConfig {
    // Seconds from InitializeSdk to `initialized`; nullopt = never initialises.
    std::optional<double> sdkInitLatency = 0.2;
    AdUnitBehaviour interstitial;
    AdUnitBehaviour rewarded;
    AdUnitBehaviour banner;
    AdUnitBehaviour appOpen;
    AdUnitBehaviour native;

    // Remote values the server hands out on a successful fetch.
    std::map<std::string, RemoteValue> remoteValues;
    FetchOutcome fetch = FetchOutcome::Ok;
    // From a remote-config call (check, defaults, fetch, activate) to its answer.
    double remoteLatency = 0.2;
    bool dependenciesAvailable = true;

    bool networkReachable = true;
    // In time order.
    std::vector<NetworkChange> networkChanges;

    bool startedFromNotification = false;
    ReviewOutcome review = ReviewOutcome::Ok;

    ServicesSettings settings;

    AdUnitBehaviour& Behaviour(AdKind kind);
    const AdUnitBehaviour& Behaviour(AdKind kind) const;

    using Result = ServicesConfigResult;
    // Parses JSON text; `fileName` only names it in the error. Never throws.
    static Result Parse(std::string_view text, std::string_view fileName = "services.json");
    // Reads and parses a file; a missing file gives the defaults.
    static Result Load(const std::filesystem::path& path);
};

// Either the config or one error "<file>: <field path>: <problem>".
struct ServicesConfigResult {
    std::optional<ServicesConfig> config;
    std::string error;
    bool Ok() const { return config.has_value(); }
};

}  // namespace platform
