#pragma once
// AnalyticsManager: the game's analytics events. It logs the ad events of AdsManager and the
// app-open and banner ads, and once per install the play time of the first run up to its first
// pause. It lives on the persistent "Services" object and registers itself when created (see
// services::RegisterFirstInstance). Every logger catches what the analytics service throws and logs
// it at error level; nothing reaches the caller.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"

class AnalyticsManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("AnalyticsManager")

    // The registered component: the first one created.
    static inline engine::Ref<AnalyticsManager> instance;
    // The local wall clock the first-run play time is measured on; tests replace it.
    static inline std::function<engine::DateTime()> Now = [] { return engine::DateTime::Now(); };

    // One ad event ("inter_ad", "reward_ad", "banner_ad"): with "placement" and "error" when
    // `placement` is not empty; with only an empty "placement" when both are empty; bare when only
    // `error` is given.
    void LogAdsEvent(const std::string& eventName, const std::string& placement,
                     const std::string& error);
    // "times_per_first_section" with "timeplayed" = the decimal text of `seconds`.
    void LogEventTimesInFirstSection(int64_t seconds);

    // Loggers that nothing in the game calls yet; each sends one event (or user property).
    void LogLevelStartEvent(const std::string& level);
    void LogLevelStartNoParamEvent();
    void LogLevelCompleteEvent(const std::string& level);
    void LogLevelCompleteNoParamEvent();
    void LogLevelFailEvent(const std::string& level, const std::string& failCount);
    void LogLevelFailNoParamEvent();
    void LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                     const std::string& value, const std::string& source);
    void LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                      const std::string& value, const std::string& item_name);
    // An event named "level_checkpoint" + `table`, without parameters.
    void LogEventCheckPoint(const std::string& table);
    // User property "level" = `level`.
    void SetUserproperties(const std::string& level);
    void LogSelectFirework(const std::string& id);

protected:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

private:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Reads the stored first-pause time, if any, into firstTimeOnTheGame.
    void GetDateTime();
    // The one path to the analytics service: sends and swallows (with an error log) its failures.
    void Send(const std::string& name, const Parameters& parameters);

    static constexpr const char* FIRSTTIME = "FIRSTTIME";
    // The first pause time, stored or just set; year 1 until one is known.
    engine::DateTime firstTimeOnTheGame = engine::DateTime::FromLocal(1, 1, 1);
    // When this manager was created, on the local clock.
    engine::DateTime timeStart;
};
