#include "framework/util/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Errors.h"

namespace {

// Decimal digits that each type carries faithfully.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A finite value as its sign, its significant digits and the power of ten of the first digit:
// -123.4 is {true, "1234", 2}.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Reads the scientific form that std::to_chars writes ("-1.234e+02").
Decimal Parse(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') {
            d.digits += text[i];
        }
    }
    ++i;  // the 'e'
    const bool negativeExponent = text[i] == '-';
    ++i;  // its sign, always written
    std::from_chars(text.data() + i, text.data() + text.size(), d.exponent);
    if (negativeExponent) {
        d.exponent = -d.exponent;
    }
    return d;
}

// The shortest digits that read back as `value`.
template <class T>
Decimal ShortestDigits(T value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    return Parse({buffer, static_cast<std::size_t>(end - buffer)});
}

// `value` correctly rounded to `significant` digits.
template <class T>
Decimal RoundedDigits(T value, int significant) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, significant - 1)
                         .ptr;
    return Parse({buffer, static_cast<std::size_t>(end - buffer)});
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::nullopt;
}

// The digits written out around the point with exactly `decimals` fraction digits; places that
// the digits do not reach are zeros.
std::string Positional(const Decimal& d, int decimals) {
    const int count = static_cast<int>(d.digits.size());
    auto digitAt = [&](int index) { return index >= 0 && index < count ? d.digits[index] : '0'; };
    std::string text = d.negative ? "-" : "";
    if (d.exponent < 0) {
        text += '0';
    } else {
        for (int i = 0; i <= d.exponent; ++i) {
            text += digitAt(i);
        }
    }
    if (decimals > 0) {
        text += '.';
        for (int j = 1; j <= decimals; ++j) {
            text += digitAt(d.exponent + j);
        }
    }
    return text;
}

template <class T>
std::string ShortestText(T value, int typeDigits) {
    if (auto special = NonFinite(value)) {
        return *special;
    }
    const Decimal d = ShortestDigits(value);
    const int count = static_cast<int>(d.digits.size());
    // Positional while the integer part fits the digits shown (or the type's own digits) and
    // the value does not start further right than the fourth decimal.
    if (d.exponent + 1 <= std::max(count, typeDigits) && d.exponent >= -4) {
        return Positional(d, std::max(0, count - 1 - d.exponent));
    }
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (count > 1) {
        text += '.';
        text += d.digits.substr(1);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

template <class T>
std::string FixedText(T value, int decimals, int typeDigits) {
    if (decimals < 0) {
        throw engine::ArgumentError("FormatFixed needs 0 or more decimals, got " +
                                    std::to_string(decimals));
    }
    if (auto special = NonFinite(value)) {
        return *special;
    }
    Decimal d = RoundedDigits(value, typeDigits);
    // Digits at or above the last place shown; the next one decides the rounding.
    const int keep = d.exponent + 1 + decimals;
    if (keep < 0) {
        d.digits.clear();
    } else if (keep < static_cast<int>(d.digits.size())) {
        const bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d.digits[i] == '9') {
                d.digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            }
        }
    }
    if (std::all_of(d.digits.begin(), d.digits.end(), [](char c) { return c == '0'; })) {
        d = Decimal{false, "0", 0};
    }
    return Positional(d, decimals);
}

}  // namespace

std::string FormatFloat(float value) {
    return ShortestText(value, kFloatDigits);
}
std::string FormatFloat(double value) {
    return ShortestText(value, kDoubleDigits);
}

std::string FormatFixed(float value, int decimals) {
    return FixedText(value, decimals, kFloatDigits);
}
std::string FormatFixed(double value, int decimals) {
    return FixedText(value, decimals, kDoubleDigits);
}

std::string FormatGrouped(std::int64_t value) {
    // Through the unsigned magnitude so that the most negative value has one too.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}
