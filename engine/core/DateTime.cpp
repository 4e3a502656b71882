/*
 * Calendar dates and times kept as one signed count of milliseconds from 1970-01-01 00:00 plus a
 * kind. For Utc the count is an instant; for Local it is what the wall clock shows, so the same
 * calendar arithmetic serves both. Only a change of kind, or a comparison of different kinds, goes
 * through the C library's time zone rules. Floor division is used throughout so that dates before
 * 1970, whose counts are negative, split correctly.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Errors.h"

namespace engine {

namespace {

namespace chr = std::chrono;

constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kMillisPerDay = 86'400'000;
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// Rounds toward negative infinity, where C++ division rounds toward zero. FloorDiv(-1, 86'400'000)
// is -1, so the last millisecond of 1969 belongs to day -1 and not to day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// For a positive b the result lies in 0..b-1 even when a is negative: FloorMod(-1, 1000) is 999.
int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

struct Fields {
    int year, month, day, hour, minute, second;
};

bool Valid(const Fields& f) {
    if (f.year < kMinYear || f.year > kMaxYear || f.hour < 0 || f.hour > 23 || f.minute < 0 ||
        f.minute > 59 || f.second < 0 || f.second > 59 || f.month < 1 || f.month > 12 ||
        f.day < 1) {
        return false;
    }
    // The checks above bound each field on its own; ok() adds the month's real length, leap years
    // included, so 2023-02-29 fails and 2024-02-29 passes.
    return chr::year_month_day(chr::year(f.year), chr::month(static_cast<unsigned>(f.month)),
                               chr::day(static_cast<unsigned>(f.day)))
        .ok();
}

// Expects fields that form a real date; it does no checking. 1970-01-02 01:00:00 gives 1 *
// 86'400'000 + 3600 * 1000 = 90'000'000.
int64_t MillisFromFields(const Fields& f, int64_t millis = 0) {
    const chr::sys_days days{chr::year(f.year) / chr::month(static_cast<unsigned>(f.month)) /
                             chr::day(static_cast<unsigned>(f.day))};
    return days.time_since_epoch().count() * kMillisPerDay +
           ((f.hour * 60 + f.minute) * 60 + f.second) * kMillisPerSecond + millis;
}

// The inverse of MillisFromFields, except that the part below a second is dropped. For -1 the day
// is -1 (1969-12-31) and the remainder 86'399'999 ms, which reads 23:59:59.
Fields FieldsFromMillis(int64_t millis) {
    const chr::year_month_day date{chr::sys_days{chr::days{FloorDiv(millis, kMillisPerDay)}}};
    const int64_t seconds = FloorMod(millis, kMillisPerDay) / kMillisPerSecond;
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

// Local wall-clock milliseconds for a UTC instant.
int64_t LocalMillisFromUnix(int64_t unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixMillis, kMillisPerSecond));
    std::tm local{};
    localtime_r(&seconds, &local);
    const Fields f{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
    // std::tm holds nothing finer than seconds, so the milliseconds are taken from the input and
    // added back.
    return MillisFromFields(f, FloorMod(unixMillis, kMillisPerSecond));
}

// UTC instant for local wall-clock milliseconds; the C library settles daylight saving.
int64_t UnixMillisFromLocal(int64_t localMillis) {
    const Fields f = FieldsFromMillis(localMillis);
    std::tm local{};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    // A negative value makes mktime work out whether daylight saving applies; the 0 left by the
    // initializer would claim standard time, an hour off for most summer dates.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return static_cast<int64_t>(seconds) * kMillisPerSecond +
           FloorMod(localMillis, kMillisPerSecond);
}

int64_t UnixMillisNow() {
    return chr::floor<chr::milliseconds>(chr::system_clock::now()).time_since_epoch().count();
}

// Reads a fixed-width run of digits; false if any character is not a digit.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    // The caller must make sure that at + count stays within the text. On failure, out holds the
    // digits read so far.
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateTime DateTime::Now() {
    return DateTime(LocalMillisFromUnix(UnixMillisNow()), DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
    return DateTime(UnixMillisNow(), DateTimeKind::Utc);
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    const Fields f{year, month, day, hour, minute, second};
    if (!Valid(f)) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "DateTime::FromLocal: %d-%d-%d %d:%d:%d is not a valid date", year, month,
                      day, hour, minute, second);
        throw ArgumentError(text);
    }
    return DateTime(MillisFromFields(f), DateTimeKind::Local);
}

// Accepts exactly one layout. The length is tested first, which makes the fixed indexes valid, and
// signs or spaces inside a number fail in ReadDigits. Bad text gives nullopt, where FromLocal
// throws for bad fields.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    // 0123456789012345678
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    Fields f{};
    if (!ReadDigits(text, 0, 4, f.year) || !ReadDigits(text, 5, 2, f.month) ||
        !ReadDigits(text, 8, 2, f.day) || !ReadDigits(text, 11, 2, f.hour) ||
        !ReadDigits(text, 14, 2, f.minute) || !ReadDigits(text, 17, 2, f.second) || !Valid(f)) {
        return std::nullopt;
    }
    return DateTime(MillisFromFields(f), DateTimeKind::Local);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return DateTime(seconds * kMillisPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::UnixMillis() const {
    // A Local count is converted on each call, using the time zone in force for the process at
    // that moment.
    return kind_ == DateTimeKind::Utc ? millis_ : UnixMillisFromLocal(millis_);
}

int64_t DateTime::ToUnixSeconds() const {
    // Floored, so an instant 1 ms before 1970 gives -1, not 0.
    return FloorDiv(UnixMillis(), kMillisPerSecond);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(LocalMillisFromUnix(millis_), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(UnixMillisFromLocal(millis_), DateTimeKind::Utc);
}

DateTime DateTime::AddMillis(double millis) const {
    // Bounds of the supported years, so the sum can neither overflow nor leave the calendar.
    static const double lowest = static_cast<double>(MillisFromFields({kMinYear, 1, 1, 0, 0, 0}));
    // The last millisecond of the last year, so the whole of its final second stays reachable.
    static const double highest =
        static_cast<double>(MillisFromFields({kMaxYear, 12, 31, 23, 59, 59}, 999));
    // Added as doubles so the range test comes before the cast to int64_t, which is undefined for
    // a value that does not fit. Counts in these years stay far below 2^53, so a double holds them
    // exactly. Halves round away from zero: 2.5 adds 3 ms.
    const double sum = static_cast<double>(millis_) + std::round(millis);
    // NaN compares false with both bounds, so it needs the isfinite test to be caught.
    if (!std::isfinite(millis) || sum < lowest || sum > highest) {
        throw ArgumentError("DateTime: adding " + std::to_string(millis) + " ms to " + ToString() +
                            " leaves the supported years");
    }
    return DateTime(millis_ + static_cast<int64_t>(std::round(millis)), kind_);
}

// A day is always 24 hours of the stored count. For a Local value that moves the wall clock, so
// 09:00 plus one day reads 09:00 even across a daylight saving change.
DateTime DateTime::AddDays(double days) const {
    return AddMillis(days * static_cast<double>(kMillisPerDay));
}
DateTime DateTime::AddHours(double hours) const {
    return AddMillis(hours * 3'600'000.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddMillis(minutes * 60'000.0);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddMillis(seconds * 1'000.0);
}

// This and the getters below read the stored count as it is, so they give local fields for Local
// and UTC fields for Utc.
int DateTime::Year() const {
    return FieldsFromMillis(millis_).year;
}
int DateTime::Month() const {
    return FieldsFromMillis(millis_).month;
}
int DateTime::Day() const {
    return FieldsFromMillis(millis_).day;
}
int DateTime::Hour() const {
    return FieldsFromMillis(millis_).hour;
}
int DateTime::Minute() const {
    return FieldsFromMillis(millis_).minute;
}
int DateTime::Second() const {
    return FieldsFromMillis(millis_).second;
}
int DateTime::Millisecond() const {
    return static_cast<int>(FloorMod(millis_, kMillisPerSecond));
}

// Day 0 gives (0 + 4) mod 7 = 4, so the enum has to number the days from Sunday as 0. Day -1 gives
// 3, a Wednesday.
DayOfWeek DateTime::GetDayOfWeek() const {
    // 1970-01-01 was a Thursday.
    return static_cast<DayOfWeek>(FloorMod(FloorDiv(millis_, kMillisPerDay) + 4, 7));
}

DateTime DateTime::Date() const {
    // Flooring to a whole day gives that day's midnight, before 1970 too, where truncating would
    // land on the next day.
    return DateTime(FloorDiv(millis_, kMillisPerDay) * kMillisPerDay, kind_);
}

// The zero padding yields the 19 characters Parse expects. Milliseconds and the kind are not
// written, so a Utc value parsed back comes out as Local.
std::string DateTime::ToString() const {
    const Fields f = FieldsFromMillis(millis_);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second);
    return text;
}

// Two values of one kind are subtracted directly, which for Local gives the difference between
// clock readings. Mixed kinds are first brought to UTC instants.
int64_t DateTime::MillisSince(const DateTime& other) const {
    if (kind_ == other.kind_) {
        return millis_ - other.millis_;
    }
    return UnixMillis() - other.UnixMillis();
}

double DateTime::TotalSecondsSince(const DateTime& other) const {
    return static_cast<double>(MillisSince(other)) / kMillisPerSecond;
}

// Built on MillisSince, so a Local and a Utc value naming the same instant are equal, and the
// ordering below agrees with it.
bool DateTime::operator==(const DateTime& other) const {
    return MillisSince(other) == 0;
}

std::strong_ordering DateTime::operator<=>(const DateTime& other) const {
    return MillisSince(other) <=> 0;
}

}  // namespace engine
