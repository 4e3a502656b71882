#include "services/analytics/RemoteConfigControl.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TraceBus.h"
#include "platform/Services.h"

namespace {

// One setting: its remote and cache key, the field, the cache's default, and whether it is a wait
// (a number of seconds, where a negative value means none).
struct Setting {
    std::string_view key;
    int& value;
    int cacheDefault;
    bool wait;
};

// The six settings in their key order. The cache defaults of the two ad waits are 0, not their
// built-in values: a first install that never fetches shows interstitials without a wait.
std::array<Setting, 6> Settings(RemoteConfigControl& c) {
    return {{
        {"appOpenAds", c.appOpenAds, 1, false},
        {"appOpenAds_ios", c.appOpenAds_ios, 1, false},
        {"time_load_startapp", c.time_load_startapp, 6, true},
        {"ads_interval", c.ads_interval, 0, true},
        {"ads_inters_loop", c.ads_inters_loop, 0, true},
        {"ads_interval_gun_reload", c.ads_interval_gun_reload, 20, true},
    }};
}

void Assign(Setting& setting, int value) {
    setting.value = setting.wait && value < 0 ? 0 : value;
}

// Truncates toward zero into the int range; nullopt for a value that is not a finite number.
std::optional<int> ToSetting(double number) {
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (number >= kMax) {
        return std::numeric_limits<int>::max();
    }
    if (number <= kMin) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(number);
}

void TraceValues(RemoteConfigControl& c, std::string_view source) {
    if (!engine::TraceBus::HasListeners()) {
        return;
    }
    nlohmann::json fields = {{"event", "values"}, {"source", source}};
    for (const Setting& setting : Settings(c)) {
        fields[std::string(setting.key)] = setting.value;
    }
    engine::TraceBus::Emit("remote_config", fields);
}

platform::RemoteConfigService& Remote() {
    return platform::Services::Get().GetRemoteConfig();
}

}  // namespace

void RemoteConfigControl::OnCreate() {
    // The latest copy takes the slot; no duplicate test, as it lives on the kept "Services" root.
    instance = this;
}

void RemoteConfigControl::InitializeRemoteConfig() {
    LoadData();
    std::map<std::string, platform::RemoteValue> defaults;
    for (const Setting& setting : Settings(*this)) {
        defaults[std::string(setting.key)] = static_cast<double>(setting.value);
    }
    Remote().SetDefaults(defaults, nullptr);
    engine::Log::Info("RemoteConfig configured and ready!", this);
    isServiceInitialized = true;
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    engine::Log::Info("Fetching data...", this);
    const engine::Ref<RemoteConfigControl> self = this;
    Remote().FetchAsync(0.0, [self](platform::TaskState state) {
        if (self) {
            self->FetchComplete(state);
        }
    });
}

void RemoteConfigControl::FetchComplete(platform::TaskState fetchTask) {
    switch (fetchTask) {
        case platform::TaskState::Canceled:
            engine::Log::Info("Fetch canceled.", this);
            break;
        case platform::TaskState::Faulted:
            engine::Log::Info("Fetch encountered an error.", this);
            break;
        case platform::TaskState::Completed:
            engine::Log::Info("Fetch completed successfully!", this);
            break;
    }
    const platform::ConfigInfo info = Remote().Info();
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.", this);
            break;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
                engine::Log::Info("Fetch throttled until " + info.throttledEndTime.ToString(),
                                  this);
            } else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error) {
                engine::Log::Info("Fetch failed for unknown reason", this);
            }
            break;
        case platform::LastFetchStatus::Success: {
            // Values read before the activation completes would still be the old ones.
            const engine::Ref<RemoteConfigControl> self = this;
            Remote().ActivateAsync([self](bool) {
                if (self) {
                    self->RefrectProperties();
                }
            });
            engine::Log::Info(
                "Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() + ").",
                this);
            break;
        }
    }
    if (OnFetchDone) {
        OnFetchDone();
    }
}

void RemoteConfigControl::LoadData() {
    for (Setting& setting : Settings(*this)) {
        Assign(setting, engine::PreferenceStore::GetInt(setting.key, setting.cacheDefault));
    }
    TraceValues(*this, "cache");
}

void RemoteConfigControl::RefrectProperties() {
    for (Setting& setting : Settings(*this)) {
        const double number = Remote().GetValue(std::string(setting.key)).DoubleValue();
        if (const std::optional<int> value = ToSetting(number)) {
            Assign(setting, *value);
        }
    }
    TraceValues(*this, "remote");
    SaveData();
    isDataFetched = true;
}

void RemoteConfigControl::SaveData() {
    for (const Setting& setting : Settings(*this)) {
        engine::PreferenceStore::SetInt(setting.key, setting.value);
    }
    engine::PreferenceStore::Save();
}
