#include "kit/general/error_checking/NumericChecker.h"

#include <charconv>
#include <cmath>

namespace Torvane::Utilities::General::ErrorChecking {

namespace {

// Up to 7 significant digits, no trailing zeros, the same on every device: std::to_chars reads
// no locale, where printf would take the decimal comma of a German process. The exponent form
// (from 1E+07 up and below 1E-04) is written as framework/util/Format.h writes its own, capital E
// and a two-digit exponent ("1E+08"), and so are "NaN", "Infinity" and "-Infinity".
std::string GeneralFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    char buffer[32];
    char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7).ptr;
    std::string text(buffer, end);
    if (const std::size_t e = text.find('e'); e != std::string::npos) {
        text[e] = 'E';
    }
    return text;
}

}  // namespace

bool NumericChecker::Holds(ThrowCondition throwCondition, float variableToCheck,
                           float comparingValue) {
    switch (throwCondition) {
        case ThrowCondition::Equal:
            return variableToCheck == comparingValue;
        case ThrowCondition::OverMaximum:
            return variableToCheck > comparingValue;
        case ThrowCondition::UnderMimimum:
            return variableToCheck < comparingValue;
    }
    return false;
}

std::string NumericChecker::Message(ThrowCondition throwCondition,
                                    const std::string_view* variableName, float comparingValue) {
    std::string text = "Variable ";
    if (variableName != nullptr) {
        text.append("'").append(*variableName).append("' ");
    }
    switch (throwCondition) {
        case ThrowCondition::Equal:
            text += "cannot be equal to ";
            break;
        case ThrowCondition::OverMaximum:
            text += "cannot be more than ";
            break;
        case ThrowCondition::UnderMimimum:
            text += "cannot be less than ";
            break;
    }
    return text + GeneralFloat(comparingValue) + ".";
}

}  // namespace Torvane::Utilities::General::ErrorChecking
