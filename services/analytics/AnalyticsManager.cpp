/*
 * Turns logger calls into an event name and a list of text parameters, which Send passes to the
 * analytics service from inside Guarded. Separately it times the first run: OnCreate loads a
 * stored first-pause time and then notes the start, and OnApplicationPause, finding no earlier
 * pause on record, stores the current time and logs the seconds since that start.
 */
#include "services/analytics/AnalyticsManager.h"

#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "platform/Services.h"
#include "services/FirstInstance.h"
#include "services/analytics/AnalyticsEvent.h"

namespace {

// Runs a call to the analytics service; whatever it throws is logged, never passed on, since no
// analytics failure may stop the game.
template <class Call>
void Guarded(const engine::Object* context, Call call) {
    try {
        // The service lookup is inside the try too, so an exception from it is logged like one
        // from the call itself.
        call(platform::Services::Get().GetAnalytics());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Analytics call failed: ") + e.what(), context);
    } catch (...) {
        // Catches thrown values that do not derive from std::exception, which the handler above
        // lets through.
        engine::Log::Error("Analytics call failed with an unknown exception", context);
    }
}

}  // namespace

void AnalyticsManager::OnCreate() {
    if (!services::RegisterFirstInstance(instance, *this)) {
        return;
    }
    GetDateTime();
    timeStart = Now();
}

// A missing or unreadable entry leaves firstTimeOnTheGame at year 1, so the next pause counts as
// the first and writes a new entry.
void AnalyticsManager::GetDateTime() {
    if (!engine::PreferenceStore::HasKey(FIRSTTIME)) {
        return;
    }
    const std::string text = engine::PreferenceStore::GetString(FIRSTTIME);
    if (const std::optional<engine::DateTime> parsed = engine::DateTime::Parse(text)) {
        firstTimeOnTheGame = *parsed;
    } else {
        engine::Log::Error(
            "AnalyticsManager: the stored first play time \"" + text + "\" is not a date and time",
            this);
    }
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    // Until a first pause is on record (a year of 2020 or earlier means none), this run is the
    // first one: its play time up to this pause is logged once.
    if (!paused || firstTimeOnTheGame.Year() > 2020) {
        return;
    }
    // One clock reading serves as both the stored time and the end of the measured interval, so
    // the two agree.
    const engine::DateTime now = Now();
    // Updated in memory as well as in the store, so a later pause in this same run is not logged
    // again.
    firstTimeOnTheGame = now;
    engine::PreferenceStore::SetString(FIRSTTIME, now.ToString());
    // The fraction is dropped, not rounded: 75.9 seconds is logged as "75".
    LogEventTimesInFirstSection(static_cast<int64_t>(std::trunc(now.TotalSecondsSince(timeStart))));
}

void AnalyticsManager::Send(const std::string& name, const Parameters& parameters) {
    // Capturing by reference is enough because Guarded runs the call before it returns.
    Guarded(this, [&](platform::AnalyticsService& analytics) {
        // The parameter count picks the service call: none sends the bare name, one goes as a name
        // and value, and more are copied into a list, as with the two of LogLevelFailEvent.
        if (parameters.empty()) {
            analytics.LogEvent(name);
        } else if (parameters.size() == 1) {
            analytics.LogEvent(name, parameters[0].first, parameters[0].second);
        } else {
            std::vector<platform::AnalyticsParameter> list;
            for (const auto& [parameterName, value] : parameters) {
                list.push_back({parameterName, value});
            }
            analytics.LogEvent(name, list);
        }
    });
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    if (!placement.empty()) {
        // An empty error is still sent here, so a placement always travels with both parameters.
        Send(eventName, {{"placement", placement}, {"error", error}});
    } else if (error.empty()) {
        Send(eventName, {{"placement", placement}});
    } else {
        Send(eventName, {});
    }
}

void AnalyticsManager::LogEventTimesInFirstSection(int64_t seconds) {
    Send(AnalyticsEvent::TIMES_PER_FIRST_SECTION, {{"timeplayed", std::to_string(seconds)}});
}

void AnalyticsManager::LogLevelStartEvent(const std::string& level) {
    Send(AnalyticsEvent::LEVEL_START, {{"level", level}});
}

void AnalyticsManager::LogLevelStartNoParamEvent() {
    // Shares its event name with LogLevelStartEvent; the empty list makes Send use the name-only
    // call.
    Send(AnalyticsEvent::LEVEL_START, {});
}

void AnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
    Send(AnalyticsEvent::LEVEL_COMPLETE, {{"level", level}});
}

void AnalyticsManager::LogLevelCompleteNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_COMPLETE, {});
}

void AnalyticsManager::LogLevelFailEvent(const std::string& level, const std::string& failCount) {
    Send(AnalyticsEvent::LEVEL_FAIL, {{"level", level}, {"failcount", failCount}});
}

void AnalyticsManager::LogLevelFailNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_FAIL, {});
}

void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                   const std::string& value,
                                                   const std::string& source) {
    Send(AnalyticsEvent::EARN_VIRTUAL_CURRENCY,
         {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"source", source}});
}

void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                    const std::string& value,
                                                    const std::string& item_name) {
    Send(
        AnalyticsEvent::SPEND_VIRTUAL_CURRENCY,
        {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"item_name", item_name}});
}

void AnalyticsManager::LogEventCheckPoint(const std::string& table) {
    // The table becomes part of the event name, so each distinct table produces its own event.
    Send(AnalyticsEvent::LEVEL_CHECKPOINT + table, {});
}

void AnalyticsManager::SetUserproperties(const std::string& level) {
    // A user property is not an event, so this bypasses Send and calls Guarded directly to keep
    // the same error handling.
    Guarded(this, [&](platform::AnalyticsService& analytics) {
        analytics.SetUserProperty("level", level);
    });
}

void AnalyticsManager::LogSelectFirework(const std::string& id) {
    Send("select_firework", {{"id", id}});
}
