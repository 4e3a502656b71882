#pragma once
// RemoteConfigControl: six integer settings that tune the ads, read by other code as public fields
// of `instance`. They start with the values below (or what the "Services" template authors), take
// the preference cache once the analytics service is ready, then the fetched remote values, which
// are cached again for the next start. Fetched values are read after their activation completes; a
// value that is not a finite number keeps the setting as it was, others are truncated toward zero
// and clamped to the int range. It lives on the persistent "Services" object.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/RemoteConfigService.h"

class RemoteConfigControl : public engine::Component {
public:
    ENGINE_TYPE_NAME("RemoteConfigControl")

    // The latest component created (no duplicate test: it lives on the kept "Services" root).
    static inline engine::Ref<RemoteConfigControl> instance;

    // Runs after every fetch completion, whatever its outcome.
    std::function<void()> OnFetchDone;
    // Fetched values have been read.
    bool isDataFetched = false;

    // App-open ad switch: the loading scene offers its app-open ad only when this is 1; the
    // app-open call refuses only when it is 0.
    int appOpenAds = 1;
    // Kept and cached only.
    int appOpenAds_ios = 1;
    // Whole seconds of real time the loading scene waits before its app-open ad.
    int time_load_startapp = 6;
    // Seconds of real time between an interstitial's end and the next one; a negative value waits
    // none.
    int ads_interval = 20;
    // Period of the in-game ad loop, in seconds; a negative value waits none.
    int ads_inters_loop = 45;
    // Kept and cached only.
    int ads_interval_gun_reload = 20;
    // Cleared by the app-open call when app-open ads are off or not allowed.
    bool isStart = true;

    // Loads the cache into the settings, hands the settings to the remote configuration as its
    // defaults, then fetches. Run by CloudServicesManager on each successful dependency check.
    void InitializeRemoteConfig();
    // Starts a fetch that ignores any cached remote values; FetchComplete runs in a later frame.
    void FetchDataAsync();
    // Handles the end of a fetch on the main thread: logs how it went, and after a successful one
    // activates the fetched values and reads them once active; then runs OnFetchDone.
    void FetchComplete(platform::TaskState fetchTask);
    // Settings <- preference cache (defaults 1, 1, 6, 0, 0, 20).
    void LoadData();
    // Settings <- the active remote values, then SaveData; sets isDataFetched.
    void RefrectProperties();
    // Preference cache <- settings, written to disk.
    void SaveData();

protected:
    void OnCreate() override;
    // The remote configuration has been set up.
    bool isServiceInitialized = false;
};
