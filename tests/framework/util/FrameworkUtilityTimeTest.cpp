// FrameworkUtility's time helpers: pausing against the kept time scale, the synchronous scene
// load, the exception log, and the Unix-time and calendar-day helpers (Unix seconds count in UTC
// both ways, whatever the local zone).

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "UtilFixture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "framework/util/FrameworkUtility.h"
#include "tests/engine/core/ZonedDateFixture.h"

namespace utiltest {
namespace {

// --- Time scale, scenes and the exception log ----------------------------------------------------

class TimeScaleTest : public RuntimeTest {
protected:
    // The kept scale is static and outlives a test, so it is put back to 1 on both sides; a
    // leftover 0.5 would change what the next test's resume goes back to.
    TimeScaleTest() { FrameworkUtility::TimeScale = 1.0f; }
    ~TimeScaleTest() override { FrameworkUtility::TimeScale = 1.0f; }

    // The scale the clock really runs at. It differs from the kept FrameworkUtility::TimeScale
    // during a pause, so the tests check the two separately.
    float Scale() { return runtime.GetClock().GetTimeScale(); }
};

TEST_F(TimeScaleTest, PauseFreezesTheGameAndResumesAtTheKeptScale) {
    FrameworkUtility::TimeScale = 0.5f;
    FrameworkUtility::Pause();
    EXPECT_EQ(Scale(), 0.0f);
    // Ten frames at scale 0 must add exactly nothing to the game time, so the two doubles can be
    // compared without a tolerance.
    const double before = runtime.GetClock().GetTime();
    Step(10);
    EXPECT_EQ(runtime.GetClock().GetTime(), before);

    FrameworkUtility::Pause(false);
    EXPECT_EQ(Scale(), 0.5f);

    // Pausing again puts the clock at 0 while 0.5 stays kept, which gives the plain reset
    // something to undo.
    FrameworkUtility::Pause();
    FrameworkUtility::ResetTimeScale();
    EXPECT_EQ(Scale(), 0.5f) << "a plain reset keeps the kept scale";
    EXPECT_EQ(FrameworkUtility::TimeScale, 0.5f);

    // With true, the reset also writes 1 to the kept scale. The resume below then gives 1, where
    // it gave 0.5 earlier.
    FrameworkUtility::ResetTimeScale(true);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(FrameworkUtility::TimeScale, 1.0f);
    FrameworkUtility::Pause(false);
    EXPECT_EQ(Scale(), 1.0f) << "the forced reset changed what a resume goes back to";
}

TEST_F(TimeScaleTest, LoadSceneLoadsBeforeReturningSingleOrAdditive) {
    // Each builder makes one root object with a name of its own, so finding that name tells
    // whether its scene is loaded. "Shop" is left out on purpose for the failing load at the end.
    runtime.GetSceneManager().SetBuildList({
        {"Home", [](engine::Scene&) { engine::GameObject::Create("HomeRoot"); }},
        {"Field", [](engine::Scene&) { engine::GameObject::Create("FieldRoot"); }},
    });
    ASSERT_TRUE(FrameworkUtility::LoadScene("Home"));
    EXPECT_NE(engine::GameObject::Find("HomeRoot"), nullptr) << "within the call";

    ASSERT_TRUE(FrameworkUtility::LoadScene("Field", engine::LoadSceneMode::Additive));
    EXPECT_NE(engine::GameObject::Find("HomeRoot"), nullptr);
    EXPECT_NE(engine::GameObject::Find("FieldRoot"), nullptr);

    // Home and Field are both loaded here, so a single load has to remove the two old scenes. The
    // old root is looked for one frame later, while a newly loaded root must already be there
    // within the call.
    ASSERT_TRUE(FrameworkUtility::LoadScene("Home"));
    Step();
    EXPECT_EQ(engine::GameObject::Find("FieldRoot"), nullptr) << "a single load replaces";
    EXPECT_EQ(runtime.GetSceneManager().GetSceneCount(), 1);

    EXPECT_FALSE(FrameworkUtility::LoadScene("Shop"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Shop"));
    EXPECT_NE(engine::GameObject::Find("HomeRoot"), nullptr) << "an unknown name changes nothing";
}

TEST_F(TimeScaleTest, ExceptionsAreLoggedAtErrorLevelWithTheirMessage) {
    FrameworkUtility::Log(std::runtime_error("save failed"));
    // An empty message still gives an entry, made of the prefix alone.
    FrameworkUtility::Log(engine::ArgumentError(""));
    EXPECT_THAT(log.Messages(engine::LogLevel::Error),
                ::testing::ElementsAre("[Exception]save failed", "[Exception]"));
}

// --- Dates ---------------------------------------------------------------------------------------

class DateTest : public enginetest::ZonedDateTest {
protected:
    // A POSIX zone string gives the hours to add to local time to reach UTC, hence the minus sign
    // for a zone that is ahead.
    DateTest() : ZonedDateTest("XST-2") {}  // two hours ahead of UTC all year
};

TEST_F(DateTest, UnixSecondsCountFromTheUtcEpochBothWays) {
    // The stamps take in both sides of the epoch and the ends of the calendar. The last second of
    // year 9999 is 253,402,300,799; less the zone's 7,200 seconds that is 253,402,293,599, the
    // latest stamp whose local reading still fits.
    const std::int64_t stamps[] = {
        0, 1, -1, 86'399, 1'767'225'600, -62'135'596'800, 253'402'293'599};
    for (std::int64_t t : stamps) {
        SCOPED_TRACE(t);
        const engine::DateTime date = FrameworkUtility::UnixTimeToDateTime(t);
        EXPECT_EQ(date.Kind(), engine::DateTimeKind::Local);
        // The first date is a local reading and the second is made straight from the Unix seconds.
        // Both must give the same stamp, so the conversion has to take the date's kind into
        // account.
        EXPECT_EQ(FrameworkUtility::DateTimeToUnix(date), t);
        EXPECT_EQ(FrameworkUtility::DateTimeToUnix(engine::DateTime::FromUnixSeconds(t)), t);
    }
    // A local reading is the instant it names: two hours ahead here.
    EXPECT_EQ(FrameworkUtility::UnixTimeToDateTime(0).ToString(), "1970-01-01 02:00:00");
    EXPECT_EQ(FrameworkUtility::DateTimeToUnix(At("1970-01-01 02:00:00")), 0);
    EXPECT_EQ(FrameworkUtility::DateTimeToUnix(At("2026-01-01 02:00:00")), 1'767'225'600);

    // One second past the end of year 9999, and below it one second before the start of year 1.
    // Neither has a date, so both raise.
    EXPECT_THROW(FrameworkUtility::UnixTimeToDateTime(253'402'300'800), engine::ArgumentError);
    EXPECT_THROW(FrameworkUtility::UnixTimeToDateTime(-62'135'596'801), engine::ArgumentError);
}

// Below zero, cutting differs from rounding down: -0.5 gives 0 and -1.5 gives -1, where rounding
// down would give -1 and -2.
TEST_F(DateTest, FractionsOfASecondAreCutTowardZero) {
    const engine::DateTime epoch = engine::DateTime::FromUnixSeconds(0);
    EXPECT_EQ(FrameworkUtility::DateTimeToUnix(epoch.AddSeconds(1.999)), 1);
    EXPECT_EQ(FrameworkUtility::DateTimeToUnix(epoch.AddSeconds(-0.5)), 0);
    EXPECT_EQ(FrameworkUtility::DateTimeToUnix(epoch.AddSeconds(-1.5)), -1);
}

TEST_F(DateTest, CurrentTimestampIsUtcUnixTimeInAnyZone) {
    for (const char* zone : {"XST-2", "YST+9", "UTC"}) {
        SCOPED_TRACE(zone);
        UseZone(zone);
        // Reading the clock on both sides brackets the stamp, so a second that turns over during
        // the test does no harm. A stamp taken from local time would miss by 7,200 or 32,400
        // seconds in the first two zones.
        const std::int64_t before = engine::DateTime::UtcNow().ToUnixSeconds();
        const std::int64_t stamp = FrameworkUtility::GetCurrentTimestamp();
        const std::int64_t after = engine::DateTime::UtcNow().ToUnixSeconds();
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
    }
}

TEST_F(DateTest, TimeSpansCountCalendarDaysIgnoringTheTimeOfDay) {
    struct Case {
        const char* from;
        const char* to;
        int days;
    };
    // Two minutes across midnight count as 1 and nearly a whole day within one date as 0. In the
    // leap year 2028 the 47 hours from 28 February to 1 March count as 2, because 29 February lies
    // between.
    const Case cases[] = {
        {"2026-03-10 23:59:00", "2026-03-11 00:01:00", 1},
        {"2026-03-10 00:00:00", "2026-03-10 23:59:59", 0},
        {"2026-03-11 00:01:00", "2026-03-10 23:59:00", -1},
        {"2026-12-31 12:00:00", "2027-01-01 00:00:00", 1},
        {"2028-02-28 08:00:00", "2028-03-01 07:00:00", 2},
        {"2026-01-01 00:00:00", "2027-01-01 00:00:00", 365},
    };
    for (const Case& c : cases) {
        // The later date goes first: the result is the first argument minus the second, negative
        // when they are the other way round.
        EXPECT_EQ(FrameworkUtility::GetTimeSpan(At(c.to), At(c.from)).count(), c.days)
            << c.from << " to " << c.to;
    }

    // From late one evening to just after midnight two dates on, across the spring change of
    // clocks: 24 hours of real time, two calendar days.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // The clocks go forward on 29 March 2026, so both readings are 22:30 UTC, one day apart.
    // Counting whole days of elapsed time would give 1.
    EXPECT_EQ(
        FrameworkUtility::GetTimeSpan(At("2026-03-30 00:30:00"), At("2026-03-28 23:30:00")).count(),
        2);
    // Each date is read on its own clock: 23:30 UTC is already the next day here.
    UseZone("XST-2");
    // This is 2025-12-31 23:30 UTC, which reads 2026-01-01 01:30 in the local zone. The two
    // arguments name the same instant, yet their dates are one day apart.
    const engine::DateTime utc = engine::DateTime::FromUnixSeconds(1'767'225'600 - 1'800);
    EXPECT_EQ(FrameworkUtility::GetTimeSpan(utc.ToLocalTime(), utc).count(), 1);
}

}  // namespace
}  // namespace utiltest
