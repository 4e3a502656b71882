#pragma once
// A calendar date and wall-clock time to the millisecond, read either on the player's local clock
// or on UTC. Used for save stamps, daily rewards and "last played" displays.
//
// Fields, formatting and the Add* calls work on the value's own clock: AddDays(1) keeps the time
// of day even across a daylight-saving change. Comparisons and TotalSecondsSince between a local
// and a UTC value go through the instant each one names, so mixing kinds is safe. Years 1 to 9999
// are supported; the local zone is whatever TZ says, through the C library.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Which clock a DateTime's fields are read on.
enum class DateTimeKind { Local, Utc };

class DateTime {
public:
    // 1970-01-01 00:00:00 local.
    DateTime() = default;

    static DateTime Now();
    static DateTime UtcNow();
    // Local wall-clock time. Throws ArgumentError for fields outside the calendar (month 13,
    // February 30, hour 24, year 0 or above 9999).
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    // Accepts exactly "yyyy-MM-dd HH:mm:ss" with valid fields, as local time; nullopt otherwise.
    static std::optional<DateTime> Parse(std::string_view text);
    // Seconds since 1970-01-01 00:00:00 UTC, as a UTC value (ToLocalTime for display).
    static DateTime FromUnixSeconds(int64_t seconds);

    // Seconds since 1970-01-01 00:00:00 UTC, rounded down. A local time that occurs twice when
    // clocks go back resolves as the C library's mktime decides.
    int64_t ToUnixSeconds() const;
    // The same instant on the other clock (a value already of that kind is returned as is).
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    DateTimeKind Kind() const { return kind_; }

    // Amounts may be negative or fractional; they are rounded to the millisecond. Throws
    // ArgumentError for a non-finite amount or one beyond the supported years.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;   // 0..23
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DayOfWeek GetDayOfWeek() const;
    // Midnight at the start of the same day, same kind.
    DateTime Date() const;

    // "yyyy-MM-dd HH:mm:ss", e.g. "2026-12-27 09:05:03"; milliseconds are not shown.
    std::string ToString() const;

    // this - other in seconds, with millisecond resolution; negative when this is earlier.
    double TotalSecondsSince(const DateTime& other) const;

    bool operator==(const DateTime& other) const;
    std::strong_ordering operator<=>(const DateTime& other) const;

private:
    DateTime(int64_t millis, DateTimeKind kind) : millis_(millis), kind_(kind) {}
    DateTime AddMillis(double millis) const;
    int64_t UnixMillis() const;
    // Milliseconds between the two on a shared clock: the own clock when the kinds match.
    int64_t MillisSince(const DateTime& other) const;

    // Milliseconds since 1970-01-01 00:00:00 on this value's own clock.
    int64_t millis_ = 0;
    DateTimeKind kind_ = DateTimeKind::Local;
};

}  // namespace engine
