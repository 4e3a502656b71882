#pragma once
// The one way game code turns a floating-point value into a narrower integer: the fraction is
// dropped (toward zero), values beyond the integer type's range give its nearest end instead of
// wrapping, and NaN gives 0. (int)(0.7f * 1e10f) would be undefined; ClampCast<int> is INT_MAX.

#include <concepts>
#include <limits>
#include <type_traits>

template <std::integral To, std::floating_point From>
requires(!std::same_as<To, bool>) constexpr To ClampCast(From value) {
    if (value != value) {  // NaN; std::isnan is not constexpr yet
        return 0;
    }
    // The type's ends as From: the lower one is exact (0 or a power of two), the upper one is
    // exact or rounds up to the next power of two, so every value below it truncates in range.
    constexpr From kLow = static_cast<From>(std::numeric_limits<To>::min());
    constexpr From kHigh = static_cast<From>(std::numeric_limits<To>::max());
    if (value >= kHigh) {
        return std::numeric_limits<To>::max();
    }
    if (value <= kLow) {
        return std::numeric_limits<To>::min();
    }
    return static_cast<To>(value);
}
