#pragma once
// One entry of the notification texts (NotificationConfig::NotiData): a channel, a title, the
// candidate bodies, the icons and the schedule slots it serves. Authored in
// assets/notifications.json (see content/assets/NotificationConfigLoader.h), which sets every
// field; code reads and writes the ones the schedule uses through the accessors.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/notifications/NotiType.h"

namespace content {
class NotificationConfigReader;
}

class NotiData {
public:
    const std::string& ChannelID() const { return channelID; }
    void SetChannelID(std::string value) { channelID = std::move(value); }
    const std::string& ChannelName() const { return channelName; }
    void SetChannelName(std::string value) { channelName = std::move(value); }
    const std::string& ChannelDes() const { return channelDes; }
    void SetChannelDes(std::string value) { channelDes = std::move(value); }
    const std::string& Title() const { return title; }
    void SetTitle(std::string value) { title = std::move(value); }
    // The candidate bodies; each notification of the entry shows one, drawn at random.
    const std::vector<std::string>& Content() const { return content; }
    void SetContent(std::vector<std::string> value) { content = std::move(value); }
    const std::string& Group() const { return group; }
    void SetGroup(std::string value) { group = std::move(value); }
    const std::string& SmallIconName() const { return smallIconName; }
    void SetSmallIconName(std::string value) { smallIconName = std::move(value); }
    const std::string& LargeIconName() const { return largeIconName; }
    void SetLargeIconName(std::string value) { largeIconName = std::move(value); }
    ::NotiType NotiType() const { return notiType; }
    void SetNotiType(::NotiType value) { notiType = value; }

private:
    // The asset loader is this record's serialiser: it also fills the fields the game never reads.
    friend class content::NotificationConfigReader;

    std::string channelID;
    std::string channelName;
    std::string channelDes;
    // The channel options below are kept as authored; the schedule leaves them to the device.
    bool canShowBadge = false;
    bool canBypassDnd = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> virationPattern;
    int explicitID = 0;
    std::string title;
    std::vector<std::string> content;
    std::string group;
    std::string smallIconName;
    std::string largeIconName;
    ::NotiType notiType = ::NotiType::NONE;
};
