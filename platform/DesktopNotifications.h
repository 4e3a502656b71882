#pragma once
// Local notifications on a desktop: channels and scheduled notifications are kept in memory;
// each scheduled one goes to the trace as "notification_scheduled" {time, title, body}. Whether
// the run was opened from a notification comes from the config.

#include <vector>

#include "platform/LocalNotifications.h"
#include "platform/ServicesConfig.h"

namespace platform {

class DesktopNotifications : public LocalNotifications {
public:
    explicit DesktopNotifications(const ServicesConfig& config);

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    std::unique_ptr<Notification> CreateNotification() override;
    int ScheduleNotification(Notification& notification) override;
    void CancelNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    std::optional<NotificationIntent> GetLastNotificationIntent() const override;
    void CancelAllDisplayedNotifications() override;
    std::vector<Notification> GetScheduledNotifications() const override { return scheduled_; }

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // Notifications in the tray (one when opened from a notification, until cleared).
    int DisplayedCount() const { return displayed_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> scheduled_;
    int lastId_ = 0;
    bool startedFromNotification_ = false;
    int displayed_ = 0;
};

}  // namespace platform
