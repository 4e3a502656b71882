/*
 * Compares the network with `isShow` on each update, so OnUpdate calls OnShow or OnHide once per
 * change instead of once per frame. Those two methods change the flag and the visibility of
 * `_content` together, which keeps the comparison valid.
 */
#include "services/popups/PanelNoInternet.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "platform/Services.h"
#include "services/ads/AdsManager.h"

namespace {

constexpr const char* kWifiSettings = "android.settings.WIFI_SETTINGS";

}  // namespace

void PanelNoInternet::OnCreate() {
    btnOk->onClick.AddListener([this] { OnOk(); });
}

void PanelNoInternet::OnUpdate() {
    const platform::Reachability& network = platform::Services::Get().GetReachability();
    if (!isShow && !network.IsReachable()) {
        OnShow();
    } else if (isShow && network.IsReachable()) {
        OnHide();
    }
}

void PanelNoInternet::OnShow() {
    _content->SetActive(true);
    isShow = true;
}

void PanelNoInternet::OnHide() {
    isShow = false;
    _content->SetActive(false);
    AdsManager::instance->TryInitAndRequestAd();
}

void PanelNoInternet::OnOk() {
    // Opening the settings may throw; the exception is logged here so that it does not pass into
    // the button's click handling.
    try {
        platform::Services::Get().GetDeviceBridge().StartActivity(kWifiSettings);
    } catch (const std::exception& error) {
        engine::Log::Error(
            std::string("PanelNoInternet: the Wi-Fi settings did not open: ") + error.what(), this);
    }
}
