// FrameworkUtility's texts: the short count bands and their edges, percent, binary, hex and
// colour tags, and rounding up to a multiple of five.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "UtilFixture.h"
#include "engine/core/Errors.h"
#include "framework/util/FrameworkUtility.h"

namespace utiltest {
namespace {

// The log capture and a quiet stderr, for the rounding's error logs.
class TextTest : public RuntimeTest {};

// The input is 64 bits wide because the cases reach past the range of int, up to both ends of the
// type.
struct CountCase {
    std::int64_t num;
    const char* text;
};

// Each band divides and drops the remainder, so 12,999 becomes 12 thousands and -1,500,000 becomes
// -1M, not -2M.
TEST_F(TextTest, ShortCountsFollowTheirBandsCuttingTowardZero) {
    // Both sides of each band edge are listed, since 10,000 keeps its digits and 10,001 is the
    // first value to lose any. The smallest 64-bit value has no positive counterpart in its type,
    // so taking its absolute value to pick the band would overflow.
    const CountCase cases[] = {
        // Plain digits up to 10,000 either way.
        {0, "0"},
        {9'999, "9999"},
        {10'000, "10000"},
        {-10'000, "-10000"},
        // Whole thousands with groups.
        {10'001, "10,000"},
        {-10'001, "-10,000"},
        {12'345, "12,000"},
        {12'999, "12,000"},
        {999'999, "999,000"},
        {-999'999, "-999,000"},
        // Whole millions, no decimal ever shown.
        {1'000'000, "1M"},
        {2'345'678, "2M"},
        {-1'500'000, "-1M"},
        {999'999'999, "999M"},
        {-999'999'999, "-999M"},
        // Whole billions.
        {1'000'000'000, "1B"},
        {1'999'999'999, "1B"},
        {-1'999'999'999, "-1B"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036B"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036B"},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(FrameworkUtility::ToString(c.num), c.text) << c.num;
    }
}

TEST_F(TextTest, PercentIsInvariantRoundedAndHasNoSpace) {
    struct Case {
        float num;
        int digit;
        const char* text;
    };
    // The float nearest to 0.255 lies just below it, so widening it to double before multiplying
    // would give 25.4999995 and round to 25. The expected 26 needs the product to count as exactly
    // 25.5.
    const Case cases[] = {
        {0.5f, 0, "50%"},
        {0.256f, 1, "25.6%"},
        {0.255f, 0, "26%"},  // halves away from zero
        {0.005f, 0, "1%"},
        {-0.5f, 0, "-50%"},
        {-0.001f, 0, "0%"},  // no minus sign on a zero
        {1.0f, 2, "100.00%"},
        {12.345f, 1, "1,234.5%"},
        {-123456.0f, 0, "-12,345,600%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameworkUtility::ToPercent(c.num, c.digit), c.text) << c.num << " " << c.digit;
    }
    // Values that are not finite come back as bare words without a percent sign. These calls also
    // leave out the digit count and use its default.
    EXPECT_EQ(FrameworkUtility::ToPercent(std::nanf("")), "NaN");
    EXPECT_EQ(FrameworkUtility::ToPercent(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_THROW(FrameworkUtility::ToPercent(0.5f, -1), engine::ArgumentError);
}

TEST_F(TextTest, BinaryIsPaddedNeverCutAndNegativesShowAll32Bits) {
    struct Case {
        int input;
        int length;
        std::string text;
    };
    // The length is a minimum: 5 needs three digits, so lengths 0 and 2 leave it whole and 8 adds
    // five zeros. A negative number has its top bit set and so fills 32 digits even when 8 are
    // asked for.
    const Case cases[] = {
        {5, 8, "00000101"},
        {5, 0, "101"},
        {5, 2, "101"},
        {0, 0, "0"},
        {0, 4, "0000"},
        {-1, 8, std::string(32, '1')},
        {std::numeric_limits<int>::min(), 0, "1" + std::string(31, '0')},
        {std::numeric_limits<int>::max(), 33, "00" + std::string(31, '1')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameworkUtility::IntToBinaryString(c.input, c.length), c.text) << c.input;
    }
    EXPECT_THROW(FrameworkUtility::IntToBinaryString(5, -1), engine::ArgumentError);
}

TEST_F(TextTest, BytesClampTruncateAndTreatNanAsZero) {
    struct Case {
        float f;
        int byte;
    };
    // The value is scaled by 255 and the fraction dropped: 0.5 gives 127.5 and then 127, and 0.999
    // gives 254.745 and then 254. Only a full 1.0 or more reaches 255.
    const Case cases[] = {{1.0f, 255},        {0.5f, 127},
                          {0.0f, 0},          {-0.5f, 0},
                          {2.0f, 255},        {0.999f, 254},
                          {std::nanf(""), 0}, {std::numeric_limits<float>::infinity(), 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(FrameworkUtility::ToByte(c.f), c.byte) << c.f;
    }
}

TEST_F(TextTest, HexAndColourTagsIgnoreAlpha) {
    EXPECT_EQ(FrameworkUtility::ToHex({1, 0, 0, 1}), "#FF0000");
    EXPECT_EQ(FrameworkUtility::ToHex({1, 0, 0, 0}), "#FF0000");
    // Channels follow the same truncation as ToByte: 0.5 becomes 127, which is 7F. In the next
    // case 0.05 gives 12 or 0C, 0.7 gives 178 or B2, and 2.0 is held at FF.
    EXPECT_EQ(FrameworkUtility::ToHex({0, 0.5f, 1, 0.3f}), "#007FFF");
    EXPECT_EQ(FrameworkUtility::ToHex({0.05f, 0.7f, 2.0f, 1}), "#0CB2FF") << "upper case";

    // The 0.8 green gives 204, or CC. The alpha of 0.5 appears nowhere in the tags below.
    const glm::vec4 gold(1.0f, 0.8f, 0.0f, 0.5f);
    EXPECT_EQ(FrameworkUtility::ToColor("x2", gold), "<color=#FFCC00>x2</color>");
    // An empty text still yields a complete pair of tags.
    EXPECT_EQ(FrameworkUtility::ToColor("", gold), "<color=#FFCC00></color>");
    // Values other than text are turned into text first. A bool must come out as the word False,
    // not as the number 0.
    EXPECT_EQ(FrameworkUtility::ToColor(150, gold), "<color=#FFCC00>150</color>");
    EXPECT_EQ(FrameworkUtility::ToColor(7.5f, gold), "<color=#FFCC00>7.5</color>");
    EXPECT_EQ(FrameworkUtility::ToColor(false, gold), "<color=#FFCC00>False</color>");
}

TEST_F(TextTest, RoundToMultipleOfFiveRoundsUpAndLogsBadInput) {
    struct Case {
        int n;
        int result;
    };
    // Multiples of five stay as they are, except 0, which goes up to 5. The last value is the
    // largest multiple of five that fits an int, and adding 4 to it before dividing would
    // overflow.
    const Case cases[] = {{0, 5},  {1, 5},   {5, 5},   {6, 10},
                          {9, 10}, {10, 10}, {11, 15}, {2'147'483'645, 2'147'483'645}};
    for (const Case& c : cases) {
        EXPECT_EQ(FrameworkUtility::RoundToMultipleOfFive(c.n), c.result) << c.n;
    }
    // Checked before the bad inputs, so the counts of 1 below can only come from those calls.
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(FrameworkUtility::RoundToMultipleOfFive(-3), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "number is negative"), 1);
    // The next multiple above 2147483647 is 2147483650, which is out of range. The result is the
    // same -1 as for a negative number, and only the logged text tells the two apart.
    EXPECT_EQ(FrameworkUtility::RoundToMultipleOfFive(std::numeric_limits<int>::max()), -1)
        << "its multiple of five does not fit an int";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "number is too large"), 1);
}

}  // namespace
}  // namespace utiltest
