#pragma once
// A month of a year. Kept with the notification types as a plain record; the schedule does not
// use it.

struct ScheduleNotificationProfile {
    ScheduleNotificationProfile(int month, int year) : month(month), year(year) {}

    int month;
    int year;
};
