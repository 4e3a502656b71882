#pragma once
// Device calls on a desktop: nothing opens; each call goes to the trace ("open_url" {url},
// "platform_toast" {text}, "device_intent" {action}) and the log.

#include <string>

#include "platform/DeviceBridge.h"
#include "platform/ServicesConfig.h"

namespace platform {

class DesktopDeviceBridge : public DeviceBridge {
public:
    explicit DesktopDeviceBridge(const ServicesConfig& config);
    void OpenUrl(const std::string& url) override;
    void ShowToast(const std::string& text, ToastDuration duration) override;
    void StartActivity(const std::string& intentAction) override;
    std::string ApplicationIdentifier() const override;

private:
    std::string applicationId_;
};

}  // namespace platform
