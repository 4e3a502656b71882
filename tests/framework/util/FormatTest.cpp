// Number text and float-to-integer conversion: the exact strings that labels and messages show,
// and the clamped conversions that never wrap.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Errors.h"
#include "framework/util/ClampCast.h"
#include "framework/util/Format.h"

namespace utiltest {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FormatFloatTest, ShortestTextThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows fix where the exponent form starts: 0.0001 is written out but 1e-5 is not, and 15
    // digits are written out but 1e15 is not. The exponent has a sign and at least two digits.
    // Seventeen digits appear only when fewer would not read back as the same double.
    const Case doubles[] = {
        {30.0, "30"},
        {7.5, "7.5"},
        {-2.25, "-2.25"},
        {0.1, "0.1"},
        {0.0, "0"},
        {1234567.0, "1234567"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {1.2345678901234568e17, "1.2345678901234568E+17"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : doubles) {
        EXPECT_EQ(FormatFloat(c.value), c.text);
    }
    // A float prints its own shortest digits, not those of the double it widens to.
    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"}, {30.0f, "30"}, {16.7f, "16.7"}, {1e7f, "1E+07"}, {16777216.0f, "16777216"}};
    // The binding keeps the type float, so the float overload is used; 0.1f widened to double
    // would print 0.10000000149011612.
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(FormatFloat(value), text);
    }
}

TEST(FormatFixedTest, FixedDecimalsWithHalvesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halves go away from zero, 2.5 to "3" and -2.5 to "-3", not to the even digit. 0.15 gives
    // "0.2" although its binary value lies just below the half, so the decimal digits decide.
    // -0.04 rounds to zero and loses its minus sign, and 999.999 carries into a new digit.
    const Case doubles[] = {
        {27.96, 1, "28.0"},      {20.0, 1, "20.0"},
        {9.96, 1, "10.0"},       {2.5, 0, "3"},
        {-2.5, 0, "-3"},         {3.5, 0, "4"},
        {35.7, 0, "36"},         {0.49, 0, "0"},
        {0.5, 0, "1"},           {0.15, 1, "0.2"},
        {0.04, 1, "0.0"},        {-0.04, 1, "0.0"},
        {0.0, 0, "0"},           {1234.5678, 2, "1234.57"},
        {999.999, 2, "1000.00"}, {0.006, 2, "0.01"},
        {0.004, 2, "0.00"},      {12.0, 3, "12.000"},
        {kNaN, 1, "NaN"},        {-kInf, 0, "-Infinity"},
    };
    for (const Case& c : doubles) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
    // Floats are cut to their own 7 digits first: 99.95f is 99.9499969... in binary.
    EXPECT_EQ(FormatFixed(99.95f, 1), "100.0");
    // The quotient is about 35.71.
    EXPECT_EQ(FormatFixed(1.0f / 0.028f, 0), "36");
    EXPECT_EQ(FormatFixed(0.02f * 1000.0f, 1), "20.0");
    // A negative count of decimals is refused, not treated as zero.
    EXPECT_THROW(FormatFixed(1.0, -1), engine::ArgumentError);
}

TEST(FormatGroupedTest, ThousandsSeparatedByCommas) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // Groups are counted from the right, and the sign never takes a comma after it. The lowest
    // int64 has no positive counterpart in its type, so simply negating it first would overflow.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {999999, "999,999"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatGrouped(c.value), c.text);
    }
}

TEST(ClampCastTest, TruncatesAndClampsToTheTargetRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        double value;
        int result;
    };
    // The fraction is cut towards zero, and NaN gives 0. 2147483647.9 lies above the largest int
    // and -2147483648.9 below the smallest, yet both truncate to the limit itself. A plain cast of
    // the out-of-range rows would be undefined behaviour.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.99, 0},
        {kNaN, 0},
        {1e10, kMax},
        {-1e10, kMin},
        {kInf, kMax},
        {-kInf, kMin},
        {2147483647.0, kMax},
        {2147483647.9, kMax},
        {-2147483648.0, kMin},
        {-2147483648.9, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampCast<int>(c.value), c.result) << c.value;
    }
    // From float, whose neighbours of the int range's ends are coarse.
    EXPECT_EQ(ClampCast<int>(2147483520.0f), 2147483520);
    EXPECT_EQ(ClampCast<int>(2147483648.0f), kMax);
    EXPECT_EQ(ClampCast<int>(std::numeric_limits<float>::quiet_NaN()), 0);

    EXPECT_EQ(ClampCast<std::uint8_t>(300.0f), 255);
    EXPECT_EQ(ClampCast<std::uint8_t>(-5.0f), 0);
    EXPECT_EQ(ClampCast<std::uint8_t>(254.9f), 254);
    EXPECT_EQ(ClampCast<std::uint32_t>(4294967295.5), 4294967295u);
    EXPECT_EQ(ClampCast<std::int64_t>(1e19), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ClampCast<std::int64_t>(-1e19), std::numeric_limits<std::int64_t>::min());
    // In range and exactly representable as a double, so it must come through unchanged.
    EXPECT_EQ(ClampCast<std::int64_t>(9.2e18), 9200000000000000000);
    static_assert(ClampCast<short>(1e6) == 32767, "usable in constant expressions");
}

}  // namespace
}  // namespace utiltest
