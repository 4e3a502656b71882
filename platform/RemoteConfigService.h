#pragma once
// The app-analytics service's dependency check and its remote-configuration client. Every
// asynchronous call answers through its callback on the main thread, in a later frame.

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/core/DateTime.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};
// "Available", "UnavailableOther", ...
const char* DependencyStatusName(DependencyStatus status);

// How an asynchronous task of the client ended.
enum class TaskState { Completed, Faulted, Canceled };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Until when fetches are refused (meaningful after a throttled fetch), local time.
    engine::DateTime throttledEndTime;
    // When the last successful fetch completed, local time.
    engine::DateTime fetchTime;
};

// A default or fetched value as the service boxes it.
using RemoteValue = std::variant<double, std::string, bool>;

enum class ValueSource { Static, Default, Remote };

// One value read by key. A number gives itself; a bool 1 or 0; a text its leading number, else 0.
struct ConfigValue {
    RemoteValue value = 0.0;
    ValueSource source = ValueSource::Static;
    double DoubleValue() const;
    long long LongValue() const;
    bool BooleanValue() const;
    std::string StringValue() const;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Asks whether the service can run on this device; `done` gets the status.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Makes the default app instance (nothing observable on the desktop beyond the trace).
    virtual void CreateDefaultApp() = 0;

    // Values read when nothing was fetched and activated for a key. `done` may be empty.
    virtual void SetDefaults(const std::map<std::string, RemoteValue>& defaults,
                             std::function<void(TaskState)> done) = 0;
    // Fetches fresh values (not yet visible to GetValue: see Activate). `cacheExpirationSeconds`
    // 0 always asks the server.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskState)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    // Makes the last fetched values the ones GetValue reads; `done` gets whether anything changed.
    virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
    // The active value of `key`: fetched and activated, else the default, else 0 (Static).
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace platform
