// FrameworkUtility: number and colour texts.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "framework/util/ClampCast.h"
#include "framework/util/Format.h"
#include "framework/util/FrameworkUtility.h"

namespace {

// Where the short count text changes band (each bound is the last value of its band).
constexpr std::int64_t kPlainUpTo = 10'000;
constexpr std::int64_t kThousandsUpTo = 999'999;
constexpr std::int64_t kMillionsUpTo = 999'999'999;

// Puts ',' between groups of three digits in the whole part of a plain decimal text.
std::string Grouped(const std::string& text) {
    // A sign before the first digit is copied as it is. For "-1234.50" first is 1 and point is 5,
    // so the comma lands at i = 2, where three digits remain, giving "-1,234.50".
    const std::size_t first = text.find_first_of("0123456789");
    // With no '.', find returns npos; the minimum turns that into the text's end, so the substr
    // below appends nothing instead of throwing.
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string out = text.substr(0, first);
    for (std::size_t i = first; i < point; ++i) {
        // The i > first test keeps a comma from leading a whole part of exactly three, six or more
        // such digits, as in "123".
        if (i > first && (point - i) % 3 == 0) {
            out += ',';
        }
        out += text[i];
    }
    out += text.substr(point);
    return out;
}

}  // namespace

std::string FrameworkUtility::ToString(std::int64_t num) {
    // Integer division cuts toward zero, as every band asks.
    if (num >= -kPlainUpTo && num <= kPlainUpTo) {
        return std::to_string(num);
    }
    if (num >= -kThousandsUpTo && num <= kThousandsUpTo) {
        // Dividing and multiplying back clears the last three digits: 12345 is formatted as 12000.
        return FormatGrouped(num / 1'000 * 1'000);
    }
    if (num >= -kMillionsUpTo && num <= kMillionsUpTo) {
        // Cut, not rounded: 1999999 gives "1M" and -1999999 gives "-1M".
        return std::to_string(num / 1'000'000) + "M";
    }
    return std::to_string(num / 1'000'000'000) + "B";
}

// Takes a fraction, so 0.5 stands for 50 percent.
std::string FrameworkUtility::ToPercent(float num, int digit) {
    if (digit < 0) {
        throw engine::ArgumentError("ToPercent needs 0 or more decimals, got " +
                                    std::to_string(digit));
    }
    const float percent = num * 100.0f;
    // Tested after the multiplication, so a finite num that overflows here, such as 1e37, is
    // caught too. Such a value has no digits to group and gets no percent sign.
    if (!std::isfinite(percent)) {
        return FormatFixed(percent, 0);
    }
    return Grouped(FormatFixed(percent, digit)) + "%";
}

// stringLength is a minimum: 5 with length 8 gives "00000101", while a longer number is not cut.
std::string FrameworkUtility::IntToBinaryString(int input, int stringLength) {
    if (stringLength < 0) {
        throw engine::ArgumentError("IntToBinaryString needs a length of 0 or more, got " +
                                    std::to_string(stringLength));
    }
    // Unsigned, so the right shift brings in zeros and the loop ends; -1 comes out as 32 ones.
    auto bits = static_cast<std::uint32_t>(input);
    std::string digits;
    // Testing at the end gives 0 its one digit.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + (bits & 1u)));
        bits >>= 1;
    } while (bits != 0);
    if (digits.size() < static_cast<std::size_t>(stringLength)) {
        digits.insert(0, static_cast<std::size_t>(stringLength) - digits.size(), '0');
    }
    return digits;
}

std::uint8_t FrameworkUtility::ToByte(float f) {
    // std::clamp passes NaN through; ClampCast turns it into 0.
    return static_cast<std::uint8_t>(ClampCast<int>(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

std::string FrameworkUtility::ToHex(glm::vec4 c) {
    // Exactly '#', six hexadecimal digits and the terminator; ToByte keeps each channel to two
    // digits. Alpha is left out.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return text;
}

std::string FrameworkUtility::ToColor(std::string_view text, glm::vec4 color) {
    std::string out = "<color=" + ToHex(color) + ">";
    out += text;
    out += "</color>";
    return out;
}

// Rounds up, so 7 gives 10 and 10 stays 10, but 0 gives 5. A result of -1 means the input was
// refused.
int FrameworkUtility::RoundToMultipleOfFive(int n) {
    if (n < 0) {
        engine::Log::Error("number is negative");
        return -1;
    }
    if (n == 0) {
        return 5;
    }
    const int remainder = n % 5;
    if (remainder == 0) {
        return n;
    }
    const int step = 5 - remainder;
    // Compared by subtracting from the maximum, because n + step itself could overflow: 2147483646
    // would need a step of 4 and is refused.
    if (n > std::numeric_limits<int>::max() - step) {
        engine::Log::Error("number is too large");
        return -1;
    }
    return n + step;
}
