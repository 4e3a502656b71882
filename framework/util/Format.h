#pragma once
// Number text for messages and labels, the same on every device whatever its language settings:
// '.' as the decimal point, ',' between groups of three digits, "NaN", "Infinity" and
// "-Infinity" for the values that are not numbers.

#include <cstdint>
#include <string>

// The shortest text that reads back as the same value: 30 -> "30", 7.5 -> "7.5", 0.1f -> "0.1".
// Very large and very small magnitudes use the exponent form: 1e20 -> "1E+20", 1e-5 -> "1E-05".
std::string FormatFloat(float value);
std::string FormatFloat(double value);

// Exactly `decimals` digits after the point, no group separators: (27.96, 1) -> "28.0",
// (35.7, 0) -> "36". Halves round away from zero. The value is first cut to the digits its type
// carries (7 for float, 15 for double), so binary noise never decides a half: 0.15 -> "0.2".
// A result that shows as zero has no minus sign. ArgumentError when decimals is negative.
std::string FormatFixed(float value, int decimals);
std::string FormatFixed(double value, int decimals);

// A whole number with group separators: 12345 -> "12,345", -1234567 -> "-1,234,567".
std::string FormatGrouped(std::int64_t value);
