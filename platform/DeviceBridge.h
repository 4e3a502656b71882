#pragma once
// Small calls into the device: open a URL, show the platform's own toast, start a settings screen,
// and the application's identifier. They act at once.

#include <string>

namespace platform {

enum class ToastDuration { Short, Long };

class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void ShowToast(const std::string& text, ToastDuration duration) = 0;
    // Starts the screen an intent action names (e.g. "android.settings.WIFI_SETTINGS"); throws
    // std::runtime_error when the device cannot, as the device's bridge does.
    virtual void StartActivity(const std::string& intentAction) = 0;
    // The store identifier of the application (a setting).
    virtual std::string ApplicationIdentifier() const = 0;
};

}  // namespace platform
