#pragma once
// AppOpenAdManager: the app-open ad, offered at the end of the loading scene. A plain class with
// one lazily made instance. Until the ad services are wired in it never has an ad to show, so its
// call runs the continuation at once; the call is announced on the trace bus as "ad_call" of kind
// "app_open".

#include <functional>

class AppOpenAdManager {
public:
    // The one manager, made on first use; it lives for the rest of the process.
    static AppOpenAdManager& Instance();

    // Shows the loaded app-open ad if allowed. `actionDone` (not null, else engine::ArgumentError)
    // runs once.
    void ShowAdIfAvailable(std::function<void()> actionDone);

    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

private:
    AppOpenAdManager() = default;
};
