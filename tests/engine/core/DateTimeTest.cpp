/*
 * Builds DateTime values from text, local fields, Unix seconds or the two clocks and compares what
 * comes back as text, fields, seconds or errors with fixed literals. Text that does not fit gives
 * an empty optional from Parse, while impossible fields and amounts throw ArgumentError. The
 * fixture keeps local time equal to UTC, so one literal can stand for both a local time and its
 * Unix seconds. The last two tests call UseZone before building any value, because the zone
 * decides how local fields map to an instant.
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "tests/engine/core/ZonedDateFixture.h"

namespace engine {
namespace {

// Local hours in UTC unless a test picks another zone.
class DateTimeTest : public enginetest::ZonedDateTest {
protected:
    DateTimeTest() : ZonedDateTest("UTC") {}
};

TEST_F(DateTimeTest, FormatsWithZeroPaddingAndParsesBack) {
    // The six fields all differ, so a swapped pair would show, and the one-digit hour, minute and
    // second need padding in the text.
    const DateTime t = DateTime::FromLocal(2026, 12, 27, 9, 5, 3);
    EXPECT_EQ(t.ToString(), "2026-12-27 09:05:03");
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 27);
    EXPECT_EQ(t.Hour(), 9);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 3);

    // These cover both ends of the year range, 29 February in an ordinary leap year and in a
    // century divisible by 400, and the last second before 1970, whose Unix count is -1.
    const char* texts[] = {"2026-12-27 09:05:03", "0001-01-01 00:00:00", "9999-12-31 23:59:59",
                           "2024-02-29 12:00:00", "1969-12-31 23:59:59", "2000-02-29 00:00:00"};
    for (const char* text : texts) {
        EXPECT_EQ(At(text).ToString(), text);
    }
}

TEST_F(DateTimeTest, ParseRejectsAnythingElse) {
    // The first entries break the form: missing parts, other separators, outer spaces, a fraction,
    // short fields, or a sign or letter where a digit belongs. Those from year 0000 on have the
    // right form but name a date or time that does not exist.
    const char* bad[] = {
        "",
        "2026-12-27",
        "2026-12-27 09:05",
        "2026-12-27T09:05:03",
        "2026/12/27 09:05:03",
        " 2026-12-27 09:05:03",
        "2026-12-27 09:05:03 ",
        "2026-12-27 09:05:03.000",
        "2026-1-27 09:05:03",
        "2026-12-27 9:05:03",
        "+026-12-27 09:05:03",
        "2026-12-27 09:05:0x",
        "2026-12-27 09:-5:03",
        "0000-01-01 00:00:00",
        "2026-00-10 00:00:00",
        "2026-13-01 00:00:00",
        "2026-12-00 00:00:00",
        "2026-12-32 00:00:00",
        "2026-02-30 00:00:00",
        "2025-02-29 00:00:00",  // not a leap year
        "1900-02-29 00:00:00",  // century, not a leap year
        "2026-04-31 00:00:00",
        "2026-12-27 24:00:00",
        "2026-12-27 09:60:00",
        "2026-12-27 09:05:60",
    };
    for (const char* text : bad) {
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << '"' << text << '"';
    }
    // The literal holds 18 visible characters, a NUL and the terminator, so sizeof minus 1 gives
    // 19, the length of a valid text. Only the digit check can refuse it; passed as a plain
    // pointer it would end at the NUL and fail merely for being short.
    const char nul[] = "2026-12-27 09:05:0\0";
    EXPECT_EQ(DateTime::Parse(std::string_view(nul, sizeof nul - 1)), std::nullopt);
}

TEST_F(DateTimeTest, FromLocalRejectsImpossibleFields) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // One field is out of range in each case. FromLocal must refuse it rather than carry it over
    // as mktime does, which would turn 30 February 2026 into 2 March.
    const Case bad[] = {{2026, 13, 1, 0, 0, 0}, {2026, 2, 30, 0, 0, 0}, {2026, 1, 1, 24, 0, 0},
                        {2026, 1, 1, 0, -1, 0}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}};
    for (const Case& c : bad) {
        EXPECT_THROW(DateTime::FromLocal(c.y, c.mo, c.d, c.h, c.mi, c.s), ArgumentError)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    }
}

TEST_F(DateTimeTest, AddingCrossesMonthAndYearEnds) {
    struct Case {
        const char* from;
        char unit;  // d, h, m, s
        double amount;
        const char* expected;
    };
    // Fractions count in full: 0.75 days is 18 hours, taking 06:00 to the next midnight, and 1.5
    // minutes takes 23:59:00 to 00:00:30. The -86401 case steps one day and one second back from
    // 1970, where the count is negative.
    const Case cases[] = {
        {"2026-12-31 23:00:00", 'd', 1, "2027-01-01 23:00:00"},
        {"2027-01-01 00:00:00", 'd', -1, "2026-12-31 00:00:00"},
        {"2024-02-28 12:00:00", 'd', 1, "2024-02-29 12:00:00"},
        {"2026-02-28 12:00:00", 'd', 1, "2026-03-01 12:00:00"},
        {"2026-03-01 00:00:00", 'd', -1, "2026-02-28 00:00:00"},
        {"2026-01-31 06:00:00", 'd', 0.75, "2026-02-01 00:00:00"},
        {"2026-12-27 09:05:03", 'd', 365, "2027-12-27 09:05:03"},
        {"2026-12-31 23:30:00", 'h', 1, "2027-01-01 00:30:00"},
        {"2026-06-30 23:59:00", 'm', 1.5, "2026-07-01 00:00:30"},
        {"2026-01-01 00:00:00", 's', -1, "2025-12-31 23:59:59"},
        {"1970-01-01 00:00:00", 's', -86401, "1969-12-30 23:59:59"},
    };
    for (const Case& c : cases) {
        const DateTime from = At(c.from);
        // Units other than d, h and m fall through to seconds.
        const DateTime to = c.unit == 'd'   ? from.AddDays(c.amount)
                            : c.unit == 'h' ? from.AddHours(c.amount)
                            : c.unit == 'm' ? from.AddMinutes(c.amount)
                                            : from.AddSeconds(c.amount);
        EXPECT_EQ(to.ToString(), c.expected) << c.from << " + " << c.amount << c.unit;
    }
}

TEST_F(DateTimeTest, KeepsMilliseconds) {
    const DateTime start = At("2026-12-27 09:05:03");
    // If each call dropped its fraction, the two additions would leave the time at 09:05:03
    // instead of reaching 09:05:04.
    const DateTime later = start.AddSeconds(0.25).AddSeconds(0.75);
    EXPECT_EQ(later.ToString(), "2026-12-27 09:05:04");
    EXPECT_EQ(start.AddSeconds(0.4).Millisecond(), 400);
    EXPECT_DOUBLE_EQ(start.AddSeconds(0.4).TotalSecondsSince(start), 0.4);
}

TEST_F(DateTimeTest, AddingRejectsNonsenseAmounts) {
    const DateTime t = At("2026-12-27 09:05:03");
    EXPECT_THROW(t.AddDays(std::nan("")), ArgumentError);
    EXPECT_THROW(t.AddSeconds(std::numeric_limits<double>::infinity()), ArgumentError);
    // 8000 * 366 is 2928000 days, a bit over 8016 years, which from 2026 goes past year 9999. The
    // amount is finite, so it is the result that must be range-checked.
    EXPECT_THROW(t.AddDays(8000.0 * 366), ArgumentError);
    // The smallest ordinary step fails too when it starts at the first representable second.
    EXPECT_THROW(At("0001-01-01 00:00:00").AddSeconds(-1), ArgumentError);
}

TEST_F(DateTimeTest, KnowsTheDayOfWeek) {
    struct Case {
        const char* date;
        DayOfWeek expected;
    };
    // Dates before 1970 have negative day counts, where a plain remainder would be negative as
    // well: day -1 must give Wednesday, the day before Thursday. The varied hours show that the
    // time of day has no influence.
    const Case cases[] = {
        {"2026-12-27 23:59:59", DayOfWeek::Sunday},    {"1970-01-01 00:00:00", DayOfWeek::Thursday},
        {"1969-12-31 12:00:00", DayOfWeek::Wednesday}, {"2000-02-29 00:00:00", DayOfWeek::Tuesday},
        {"0001-01-01 00:00:00", DayOfWeek::Monday},    {"9999-12-31 00:00:00", DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.date).GetDayOfWeek(), c.expected) << c.date;
    }
}

TEST_F(DateTimeTest, DateIsMidnightOfTheSameDay) {
    EXPECT_EQ(At("2026-12-27 09:05:03").AddSeconds(0.5).Date().ToString(), "2026-12-27 00:00:00");
    // One second before 1970 lies in day -1. Dividing toward zero would put it in day 0 and give
    // 1970-01-01.
    EXPECT_EQ(At("1969-12-31 23:59:59").Date().ToString(), "1969-12-31 00:00:00");
    // Date must carry the kind over; a UTC value that became local would name another instant in
    // other zones.
    EXPECT_EQ(DateTime::FromUnixSeconds(1798362303).Date().Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, ComparesAndSubtracts) {
    const DateTime a = At("2026-12-31 23:59:30");
    // 90 seconds lead to 2027-01-01 00:01:00, so b is later although its month, day and hour are
    // smaller than those of a.
    const DateTime b = a.AddSeconds(90);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, At("2026-12-31 23:59:30"));
    EXPECT_LE(a, At("2026-12-31 23:59:30"));
    EXPECT_DOUBLE_EQ(b.TotalSecondsSince(a), 90.0);
    EXPECT_DOUBLE_EQ(a.TotalSecondsSince(b), -90.0);
}

TEST_F(DateTimeTest, UnixSecondsRoundTrip) {
    // The last value is 9999-12-31 23:59:59, so the list spans the whole supported range and both
    // sides of zero.
    const int64_t seconds[] = {0, 1, -1, 1798362303, -62135596800 /* 0001-01-01 */, 253402300799};
    for (int64_t s : seconds) {
        EXPECT_EQ(DateTime::FromUnixSeconds(s).ToUnixSeconds(), s) << s;
        // Changing to local time alters the kind and the shown fields, never the instant.
        EXPECT_EQ(DateTime::FromUnixSeconds(s).ToLocalTime().ToUnixSeconds(), s) << s;
    }
    EXPECT_EQ(DateTime::FromUnixSeconds(1798362303).ToString(), "2026-12-27 09:05:03");
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToString(), "1969-12-31 23:59:59");
    EXPECT_EQ(DateTime::FromLocal(2026, 12, 27, 9, 5, 3).ToUnixSeconds(), 1798362303);
    EXPECT_EQ(DateTime::FromLocal(2026, 12, 27, 9, 5, 3).AddSeconds(0.9).ToUnixSeconds(),
              1798362303);
    // Whole seconds are rounded down, not toward zero: -1 plus 0.5 is -0.5, which must give -1 and
    // not 0.
    EXPECT_EQ(DateTime::FromLocal(1969, 12, 31, 23, 59, 59).AddSeconds(0.5).ToUnixSeconds(), -1);
}

TEST_F(DateTimeTest, LocalAndUtcFollowTheZone) {
    // In POSIX zone strings the sign is reversed, so "XST-2" is two hours ahead of UTC and 02:00
    // local is Unix second 0.
    UseZone("XST-2");
    const DateTime local = DateTime::FromLocal(1970, 1, 1, 2, 0, 0);
    EXPECT_EQ(local.ToUnixSeconds(), 0);
    const DateTime utc = DateTime::FromUnixSeconds(0);
    EXPECT_EQ(utc.ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(utc.ToLocalTime().ToString(), "1970-01-01 02:00:00");
    EXPECT_EQ(local.ToUniversalTime().ToString(), "1970-01-01 00:00:00");

    // Mixed kinds compare the instants they name, not their wall-clock fields.
    EXPECT_EQ(local, utc);
    EXPECT_DOUBLE_EQ(local.AddHours(1).TotalSecondsSince(utc), 3600.0);
    // 01:00 local is 23:00 UTC on the day before, hence earlier than utc even though its hour
    // field is larger.
    EXPECT_LT(DateTime::FromLocal(1970, 1, 1, 1, 0, 0), utc);

    // Read one after the other, both clocks name (nearly) the same instant two hours apart on
    // the wall; the margin only absorbs the time between the two reads.
    const DateTime nowLocal = DateTime::Now();
    const DateTime nowUtc = DateTime::UtcNow();
    EXPECT_EQ(nowLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(nowUtc.Kind(), DateTimeKind::Utc);
    EXPECT_LT(std::abs(nowUtc.TotalSecondsSince(nowLocal)), 60.0);
    // Both sides use the same reading, so no hour can turn between them. The remainder covers
    // readings from 22:00 UTC on, where the local hour wraps past midnight.
    EXPECT_EQ(nowUtc.ToLocalTime().Hour(), (nowUtc.Hour() + 2) % 24);
}

TEST_F(DateTimeTest, DaylightSavingChangesKeepWallClockArithmetic) {
    // Central European rules: clocks go forward at 02:00 on the last Sunday of March.
    UseZone("CET-1CEST,M3.5.0/2,M10.5.0/3");
    // Noon on 28 March is 11:00 UTC, and noon on 29 March, in summer time, is 10:00 UTC. AddDays
    // must therefore work on the local fields; adding 86400 seconds would show 13:00.
    const DateTime before = DateTime::FromLocal(2026, 3, 28, 12, 0, 0);
    const DateTime after = before.AddDays(1);
    EXPECT_EQ(after.ToString(), "2026-03-29 12:00:00");
    // On the wall a day passed; in real time only 23 hours did.
    EXPECT_EQ(after.ToUnixSeconds() - before.ToUnixSeconds(), 23 * 3600);
}

}  // namespace
}  // namespace engine
