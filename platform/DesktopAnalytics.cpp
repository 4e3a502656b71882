#include "platform/DesktopAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/TraceBus.h"

namespace platform {

std::string DesktopAnalytics::FilePath() {
    return engine::DataFolder::PathString() + "/analytics.jsonl";
}

void DesktopAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void DesktopAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
    LogEvent(name, {{parameterName, parameterValue}});
}

void DesktopAnalytics::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
    // Parameters keep the order they were given in, as the client sends them.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        params[parameter.name] = parameter.value;
    }
    engine::TraceBus::Emit("analytics",
                           {{"name", name}, {"parameters", nlohmann::json::parse(params.dump())}});

    nlohmann::ordered_json line;
    line["time"] = engine::DateTime::Now().ToString();
    line["name"] = name;
    line["parameters"] = params;
    // The log is rewritten whole through the atomic write, like the folder's other files, so a
    // crash leaves either the old lines or the new, never a torn last line.
    if (!engine::DataFolder::EnsureExists()) {
        return;
    }
    const std::string path = FilePath();
    std::string text = engine::Files::ReadAllText(path).value_or("");
    text += line.dump() + "\n";
    engine::Files::WriteAtomic(path, std::string_view(text));
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    engine::TraceBus::Emit("analytics_user_property", {{"name", name}, {"value", value}});
}

}  // namespace platform
