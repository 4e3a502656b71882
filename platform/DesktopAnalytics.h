#pragma once
// Analytics on a desktop: each event goes to the trace as "analytics" {name, parameters} and is
// appended to "<data folder>/analytics.jsonl" as one line {time, name, parameters}; user
// properties go to the trace as "analytics_user_property" {name, value}.

#include <string>

#include "platform/AnalyticsService.h"

namespace platform {

class DesktopAnalytics : public AnalyticsService {
public:
    // The file analytics lines go to: analytics.jsonl in the current data folder.
    static std::string FilePath();

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
};

}  // namespace platform
