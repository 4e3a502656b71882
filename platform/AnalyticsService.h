#pragma once
// The app-analytics client: named events with text parameters, and user properties. Calls are
// recorded at once (there is nothing to wait for); a failing client may throw, and callers catch.

#include <string>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace platform
