#pragma once
// Throwing checks of a float against a limit. The plain forms take an informative text that, when
// not empty, replaces the default message; the named forms take the variable's name and always
// use the named message. Both throw through Console::Logger::ThrowException and never log.
//
//   condition     plain default message                      named message
//   Equal         "Variable cannot be equal to <v>."         "Variable '<name>' cannot be ..."
//   OverMaximum   "Variable cannot be more than <v>."        ...
//   UnderMimimum  "Variable cannot be less than <v>."        ...
// <v> is the comparing value with up to 7 significant digits, '.' as the decimal point whatever
// the locale, and the exponent form from 1E+07 up ("1E+08").

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "kit/general/console/Logger.h"

namespace Torvane::Utilities::General::ErrorChecking {

class NumericChecker {
public:
    NumericChecker() = delete;

    // Equal throws when variable == value, OverMaximum when variable > value, UnderMimimum when
    // variable < value; any other value never throws.
    enum class ThrowCondition : int { Equal = 0, OverMaximum = 1, UnderMimimum = 2 };

    template <class T = engine::Component>
    static void ThrowIf(ThrowCondition throwCondition, float variableToCheck, float comparingValue,
                        std::string_view informativeText = "",
                        std::string_view instructiveText = "",
                        const engine::Object* sourceObject = nullptr,
                        const T* component = nullptr) {
        if (Holds(throwCondition, variableToCheck, comparingValue)) {
            Console::Logger::ThrowException<T>(
                informativeText.empty() ? Message(throwCondition, nullptr, comparingValue)
                                        : std::string(informativeText),
                instructiveText, sourceObject, component);
        }
    }
    template <class T = engine::Component>
    static void ThrowIf(ThrowCondition throwCondition, float variableToCheck,
                        std::string_view variableName, float comparingValue,
                        std::string_view instructiveText = "",
                        const engine::Object* sourceObject = nullptr,
                        const T* component = nullptr) {
        if (Holds(throwCondition, variableToCheck, comparingValue)) {
            Console::Logger::ThrowException<T>(
                Message(throwCondition, &variableName, comparingValue), instructiveText,
                sourceObject, component);
        }
    }

    template <class T = engine::Component>
    static void ThrowIfEqual(float variableToCheck, float disallowedValue,
                             std::string_view informativeText = "",
                             std::string_view instructiveText = "",
                             const engine::Object* sourceObject = nullptr,
                             const T* component = nullptr) {
        ThrowIf<T>(ThrowCondition::Equal, variableToCheck, disallowedValue, informativeText,
                   instructiveText, sourceObject, component);
    }
    template <class T = engine::Component>
    static void ThrowIfEqual(float variableToCheck, std::string_view variableName,
                             float disallowedValue, std::string_view instructiveText = "",
                             const engine::Object* sourceObject = nullptr,
                             const T* component = nullptr) {
        ThrowIf<T>(ThrowCondition::Equal, variableToCheck, variableName, disallowedValue,
                   instructiveText, sourceObject, component);
    }
    template <class T = engine::Component>
    static void ThrowIfOverMaximum(float variableToCheck, float maximumValueAllowed,
                                   std::string_view informativeText = "",
                                   std::string_view instructiveText = "",
                                   const engine::Object* sourceObject = nullptr,
                                   const T* component = nullptr) {
        ThrowIf<T>(ThrowCondition::OverMaximum, variableToCheck, maximumValueAllowed,
                   informativeText, instructiveText, sourceObject, component);
    }
    template <class T = engine::Component>
    static void ThrowIfOverMaximum(float variableToCheck, std::string_view variableName,
                                   float maximumValueAllowed, std::string_view instructiveText = "",
                                   const engine::Object* sourceObject = nullptr,
                                   const T* component = nullptr) {
        ThrowIf<T>(ThrowCondition::OverMaximum, variableToCheck, variableName, maximumValueAllowed,
                   instructiveText, sourceObject, component);
    }
    template <class T = engine::Component>
    static void ThrowIfUnderMimimum(float variableToCheck, float minimumValueAllowed,
                                    std::string_view informativeText = "",
                                    std::string_view instructiveText = "",
                                    const engine::Object* sourceObject = nullptr,
                                    const T* component = nullptr) {
        ThrowIf<T>(ThrowCondition::UnderMimimum, variableToCheck, minimumValueAllowed,
                   informativeText, instructiveText, sourceObject, component);
    }
    template <class T = engine::Component>
    static void ThrowIfUnderMimimum(float variableToCheck, std::string_view variableName,
                                    float minimumValueAllowed,
                                    std::string_view instructiveText = "",
                                    const engine::Object* sourceObject = nullptr,
                                    const T* component = nullptr) {
        ThrowIf<T>(ThrowCondition::UnderMimimum, variableToCheck, variableName, minimumValueAllowed,
                   instructiveText, sourceObject, component);
    }

private:
    static bool Holds(ThrowCondition throwCondition, float variableToCheck, float comparingValue);
    // The plain message when variableName is null, else the named one.
    static std::string Message(ThrowCondition throwCondition, const std::string_view* variableName,
                               float comparingValue);
};

}  // namespace Torvane::Utilities::General::ErrorChecking
