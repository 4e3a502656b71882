/*
 * Records each device call as a readable log line and a structured trace event, and does nothing
 * further.
 */
#include "platform/DesktopDeviceBridge.h"

#include "engine/core/Log.h"
#include "engine/core/TraceBus.h"

namespace platform {

// Copies the id, so the config is needed only during construction and later changes to it go
// unnoticed.
DesktopDeviceBridge::DesktopDeviceBridge(const ServicesConfig& config)
    : applicationId_(config.settings.applicationId) {}

void DesktopDeviceBridge::OpenUrl(const std::string& url) {
    engine::Log::Info("Open URL: " + url);
    engine::TraceBus::Emit("open_url", {{"url", url}});
}

void DesktopDeviceBridge::ShowToast(const std::string& text, ToastDuration duration) {
    engine::Log::Info("Toast: " + text);
    // Any duration other than Short is traced as long.
    engine::TraceBus::Emit(
        "platform_toast",
        {{"text", text}, {"duration", duration == ToastDuration::Short ? "short" : "long"}});
}

void DesktopDeviceBridge::StartActivity(const std::string& intentAction) {
    engine::Log::Info("Start activity: " + intentAction);
    engine::TraceBus::Emit("device_intent", {{"action", intentAction}});
}

std::string DesktopDeviceBridge::ApplicationIdentifier() const {
    return applicationId_;
}

}  // namespace platform
