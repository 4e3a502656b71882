#pragma once
// The "Services" template: the persistent live-services object that Bootstrapper::Execute
// instantiates before the first scene loads. Its root holds the managers (RemoteConfigControl,
// CloudServicesManager, AnalyticsManager, AdsManager, NotificationManager with the notification
// texts of assets/notifications.json, InAppReview), which keep that object across loads; the
// runtime's app-open ad manager (AppOpenAdManager::Instance()) is made by AdsManager. A child
// canvas, drawn above every scene's canvases and the loading cover, holds the offline cover
// (PanelNoInternet), so it covers every scene from the first frame.
//
// Built while the runtime has no device services (platform::Services), the template holds only
// RemoteConfigControl (with its built-in values) and an idle AdsManager, as scenes built without
// the app expect: nothing then talks to a device.

namespace content {

// The name of the offline cover's canvas under the template's root, and its sort order.
inline constexpr const char* kNoInternetName = "NoInternet";
inline constexpr int kNoInternetSortOrder = 200;

// Registers (or replaces) the template in the current runtime's resources.
void RegisterServicesTemplate();

// The current runtime has device services installed (platform::Services::Install or Get).
bool DeviceServicesInstalled();

}  // namespace content
