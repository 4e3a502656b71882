#pragma once
// Reads the notification texts (assets/notifications.json) into a NotificationConfig:
//
//     { "dataList": [ { "channelID": "daily", "channelName": "Daily", "channelDes": "Reminders",
//                       "title": "The ducks are back!", "content": ["Body one", "Body two"],
//                       "notiType": "Weekend", "smallIconName": "icon_small",
//                       "largeIconName": "icon_large" }, ... ] }
//
// Required in each entry: channelID, channelName, channelDes and title (strings; an empty
// channelID posts to "default_channel"), content (a list of at least one body, none empty) and
// notiType (a NotiType name). Optional: group, smallIconName, largeIconName (strings),
// canShowBadge, canBypassDnd, enableLights, enableVibration (bools), virationPattern (a list of
// milliseconds, 0 or more) and explicitID (an int). A member of no such name is refused, so a
// misspelt optional field is not silently lost. Every problem is logged at error level and
// returned with the file, the field and the reason; texts with any problem are not returned.

#include <filesystem>
#include <string>
#include <string_view>

#include "content/assets/AssetResult.h"
#include "services/notifications/NotificationConfig.h"

namespace content {

// The shipped notification texts.
std::filesystem::path NotificationConfigPath();

AssetResult<NotificationConfig> LoadNotificationConfig(
    const std::filesystem::path& file = NotificationConfigPath());
// The same from text in memory; `fileName` names it in problems.
AssetResult<NotificationConfig> ParseNotificationConfig(std::string_view text,
                                                        std::string fileName);

}  // namespace content
