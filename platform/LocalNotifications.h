#pragma once
// The device's local notifications: channels, scheduled notifications at a local time, and the
// notification tray. All calls act at once on the main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// A notification being built; scheduled with ScheduleNotification.
struct Notification {
    // Given by ScheduleNotification (0 before).
    int id = 0;
    std::string title;
    std::string body;
    // The channel id it posts to.
    std::string group;
    // Local time of delivery.
    engine::DateTime deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
};

// The notification whose tap opened the application.
struct NotificationIntent {
    Notification notification;
    std::string channel;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Registers the channels (the package's defaults for everything else).
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    // A blank notification, or nullptr when the service cannot make one.
    virtual std::unique_ptr<Notification> CreateNotification() = 0;
    // Schedules a copy of `notification`; returns its id (also written back into it).
    virtual int ScheduleNotification(Notification& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    // The notification that opened the application, if one did.
    virtual std::optional<NotificationIntent> GetLastNotificationIntent() const = 0;
    // Clears the tray.
    virtual void CancelAllDisplayedNotifications() = 0;
    // What is scheduled now, in scheduling order.
    virtual std::vector<Notification> GetScheduledNotifications() const = 0;
};

}  // namespace platform
