#include "kit/general/error_checking/NumericChecker.h"

#include <cstdio>

namespace Torvane::Utilities::General::ErrorChecking {

namespace {

// Up to 7 significant digits, no trailing zeros, '.' as the point whatever the locale.
std::string GeneralFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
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
