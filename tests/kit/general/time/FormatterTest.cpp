// The minutes-and-seconds clock text, from whole seconds and from float seconds that are narrowed
// with a clamp (a broken or huge count gives an end of the range, never a wrapped clock).

#include <gtest/gtest.h>

#include <limits>

#include "kit/general/time/Formatter.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::Time::Formatter;

TEST(FormatterTest, MinuteSecondTime) {
    struct Case {
        short total;
        bool leadingZero;
        const char* text;
    };
    const Case cases[] = {
        {65, true, "1:05"},
        {65, false, "1:5"},
        {0, true, "0:00"},
        {59, true, "0:59"},
        {600, true, "10:00"},
        {600, false, "10:0"},
        {-5, true, "0:00"},
        {-5, false, "0:0"},
        {std::numeric_limits<short>::max(), true, "546:07"},
        {std::numeric_limits<short>::min(), true, "0:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Formatter::GetMinuteSecondTime(c.total, c.leadingZero), c.text)
            << c.total << (c.leadingZero ? "" : " without zeros");
    }
}

TEST(FormatterTest, FloatSecondsAreClampedAndNaNIsZero) {
    struct Case {
        float total;
        const char* text;
    };
    const Case cases[] = {
        {65.9f, "1:05"},  // the fraction is dropped
        {std::numeric_limits<float>::quiet_NaN(), "0:00"},
        {1e9f, "546:07"},
        {std::numeric_limits<float>::infinity(), "546:07"},
        {-1e9f, "0:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Formatter::GetMinuteSecondTime(c.total), c.text) << c.total;
    }
}

}  // namespace
}  // namespace kittest
