// FrameworkUtility: time scale, scene loads, the exception log and the date helpers.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/util/FrameworkUtility.h"

void FrameworkUtility::Pause(bool isPause) {
    engine::Time::SetTimeScale(isPause ? 0.0f : TimeScale);
}

void FrameworkUtility::ResetTimeScale(bool isForceReset) {
    if (isForceReset) {
        TimeScale = 1.0f;
    }
    engine::Time::SetTimeScale(TimeScale);
}

bool FrameworkUtility::LoadScene(std::string_view sceneName, engine::LoadSceneMode mode) {
    return engine::SceneManager::Get().LoadScene(sceneName, mode);
}

void FrameworkUtility::Log(const std::exception& excep) {
    engine::Log::Error(std::string("[Exception]") + excep.what());
}

std::int64_t FrameworkUtility::DateTimeToUnix(const engine::DateTime& myDateTime) {
    // Milliseconds over 1000 are exact at whole seconds, so the cast cuts only the fraction.
    return static_cast<std::int64_t>(
        myDateTime.TotalSecondsSince(engine::DateTime::FromUnixSeconds(0)));
}

std::int64_t FrameworkUtility::GetCurrentTimestamp() {
    return DateTimeToUnix(engine::DateTime::UtcNow());
}

engine::DateTime FrameworkUtility::UnixTimeToDateTime(std::int64_t unixtime) {
    // Added rather than built directly, so a count beyond the calendar is refused.
    return engine::DateTime::FromUnixSeconds(0)
        .AddSeconds(static_cast<double>(unixtime))
        .ToLocalTime();
}

std::chrono::days FrameworkUtility::GetTimeSpan(const engine::DateTime& to,
                                                const engine::DateTime& from) {
    const auto day = [](const engine::DateTime& d) {
        return std::chrono::sys_days(std::chrono::year(d.Year()) /
                                     std::chrono::month(static_cast<unsigned>(d.Month())) /
                                     std::chrono::day(static_cast<unsigned>(d.Day())));
    };
    return day(to) - day(from);
}
