/*
 * Keeps the channels, the scheduled list and a tray count in plain members. No timer runs here: a
 * scheduled notification stays in the list until it is cancelled, and its delivery time only
 * reaches the trace. The start flag, fixed at construction, feeds both the tray count and the
 * opening intent, so clearing the tray leaves the intent in place.
 */
#include "platform/DesktopNotifications.h"

#include <algorithm>

#include "engine/core/TraceBus.h"

namespace platform {

namespace {
// "2026-12-29T18:00:00": local time, ISO 8601 without a zone.
std::string IsoLocal(const engine::DateTime& time) {
    std::string text = time.ToLocalTime().ToString();
    // Index 10 is the separator after a ten-character date, so the text must begin with a date
    // such as "2026-12-29".
    text[10] = 'T';
    return text;
}
}  // namespace

DesktopNotifications::DesktopNotifications(const ServicesConfig& config)
    : startedFromNotification_(config.startedFromNotification),
      displayed_(config.startedFromNotification ? 1 : 0) {}

void DesktopNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    channels_ = channels;
}

std::unique_ptr<Notification> DesktopNotifications::CreateNotification() {
    return std::make_unique<Notification>();
}

int DesktopNotifications::ScheduleNotification(Notification& notification) {
    // The id is set before the copy is stored, so both carry it for CancelNotification. Ids start
    // at 1; scheduling the same object again adds a second entry.
    notification.id = ++lastId_;
    scheduled_.push_back(notification);
    engine::TraceBus::Emit("notification_scheduled", {{"time", IsoLocal(notification.deliveryTime)},
                                                      {"title", notification.title},
                                                      {"body", notification.body}});
    return notification.id;
}

void DesktopNotifications::CancelNotification(int id) {
    std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; });
}

void DesktopNotifications::CancelAllScheduledNotifications() {
    scheduled_.clear();
}

std::optional<NotificationIntent> DesktopNotifications::GetLastNotificationIntent() const {
    if (!startedFromNotification_) {
        return std::nullopt;
    }
    NotificationIntent intent;
    intent.notification.id = 0;
    intent.notification.title = "Wingshot";
    intent.channel = "default_channel";
    return intent;
}

void DesktopNotifications::CancelAllDisplayedNotifications() {
    displayed_ = 0;
}

}  // namespace platform
