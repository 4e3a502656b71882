/*
 * Converts a value held as a number, a flag or text into whichever type the caller asks for.
 * Unusable text turns into zero or false instead of raising an error. LongValue builds on
 * DoubleValue and so shares its parsing and its precision.
 */
#include "platform/RemoteConfigService.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

double ConfigValue::DoubleValue() const {
    if (const double* number = std::get_if<double>(&value)) {
        return *number;
    }
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag ? 1.0 : 0.0;
    }
    const std::string& text = std::get<std::string>(value);
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // A leading number is enough: "12abc" gives 12, while "abc", "true" and empty text give 0.
    return end == text.c_str() ? 0.0 : parsed;
}

long long ConfigValue::LongValue() const {
    const double number = DoubleValue();
    // Only NaN differs from itself. Text such as "nan" can produce it, and casting it to an
    // integer is undefined.
    if (!(number == number)) {
        return 0;
    }
    // The largest long long rounds up to 2^63 as a double, so equality must be caught too; casting
    // that value would overflow.
    if (number >= static_cast<double>(std::numeric_limits<long long>::max())) {
        return std::numeric_limits<long long>::max();
    }
    if (number <= static_cast<double>(std::numeric_limits<long long>::min())) {
        return std::numeric_limits<long long>::min();
    }
    // Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<long long>(number);
}

bool ConfigValue::BooleanValue() const {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        // An exact, case-sensitive match: "TRUE" and "2" are false, although the number 2 is true.
        return *text == "true" || *text == "1";
    }
    return DoubleValue() != 0.0;
}

std::string ConfigValue::StringValue() const {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    // Shortest text that reads back as the same number, '.' as decimal point: 30 -> "30".
    char buffer[32];
    // The shortest form of a double needs at most 24 characters, so the buffer suffices. No
    // terminator is written, hence the explicit end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value));
    return std::string(buffer, result.ptr);
}

}  // namespace platform
