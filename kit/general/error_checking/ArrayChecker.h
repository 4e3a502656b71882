#pragma once
// Throwing checks of an array: any sized range (std::vector, std::array, a span). The plain forms
// take an informative text that, when not empty, replaces the default message; the named forms
// take the array's name and always use the named message. All throw through
// Console::Logger::ThrowException and never log.
//
//   check           plain default message               named message
//   NoElements      "Array must have elements."         "Array '<name>' must have elements."
//   ElementIsNull   "Array cannot contain null          "Array '<name>' cannot contain null
//                    elements."                          elements."
//   IndexOverRange  "Index must be less than length     "Index must be less than length of
//                    of Array.\nIndex: <i>\nLength: <n>"  Array '<name>'.\nIndex: <i>\nLength: <n>"
//   IndexUnderZero  "Index for Array must not be less   "Index for Array '<name>' must not be
//                    than zero.\nIndex: <i>"             less than zero.\nIndex: <i>"
//
// Every check but NoElements first makes the no-elements check in its own form (plain with an
// empty informative text, or named with the same name), so an empty array always reports that it
// is empty. That inner check gets the source object and component but not the caller's
// instructive text, which says how to mend what the outer check is about.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/general/console/Logger.h"

namespace Torvane::Utilities::General::ErrorChecking {

// A range that knows its length. Texts are excluded so that a name given first always picks the
// named form.
template <class A>
concept CheckedArray =
    std::ranges::sized_range<const A> && !std::convertible_to<const A&, std::string_view>;

class ArrayChecker {
public:
    ArrayChecker() = delete;

    // Throws when the array has no elements.
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfNoElements(const A& array, std::string_view informativeText = "",
                                  std::string_view instructiveText = "",
                                  const engine::Object* sourceObject = nullptr,
                                  const T* component = nullptr) {
        if (std::ranges::empty(array)) {
            Throw<T>(Plain(informativeText, NoElementsMessage(nullptr)), instructiveText,
                     sourceObject, component);
        }
    }
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfNoElements(std::string_view arrayName, const A& array,
                                  std::string_view instructiveText = "",
                                  const engine::Object* sourceObject = nullptr,
                                  const T* component = nullptr) {
        if (std::ranges::empty(array)) {
            Throw<T>(NoElementsMessage(&arrayName), instructiveText, sourceObject, component);
        }
    }

    // After the no-elements check, throws at the first element that is null or destroyed. The
    // elements are engine object handles: raw pointers, engine::Ref<U> or std::shared_ptr<U>.
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfElementIsNull(const A& array, std::string_view informativeText = "",
                                     std::string_view instructiveText = "",
                                     const engine::Object* sourceObject = nullptr,
                                     const T* component = nullptr) {
        ThrowIfNoElements<T>(array, "", "", sourceObject, component);
        if (HasMissingElement(array)) {
            Throw<T>(Plain(informativeText, ElementIsNullMessage(nullptr)), instructiveText,
                     sourceObject, component);
        }
    }
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfElementIsNull(std::string_view arrayName, const A& array,
                                     std::string_view instructiveText = "",
                                     const engine::Object* sourceObject = nullptr,
                                     const T* component = nullptr) {
        ThrowIfNoElements<T>(arrayName, array, "", sourceObject, component);
        if (HasMissingElement(array)) {
            Throw<T>(ElementIsNullMessage(&arrayName), instructiveText, sourceObject, component);
        }
    }

    // After the no-elements check, throws when index >= the array's length.
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfIndexOverRange(const A& array, int index,
                                      std::string_view informativeText = "",
                                      std::string_view instructiveText = "",
                                      const engine::Object* sourceObject = nullptr,
                                      const T* component = nullptr) {
        ThrowIfNoElements<T>(array, "", "", sourceObject, component);
        if (IsOverRange(index, std::ranges::size(array))) {
            Throw<T>(
                Plain(informativeText, OverRangeMessage(nullptr, index, std::ranges::size(array))),
                instructiveText, sourceObject, component);
        }
    }
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfIndexOverRange(const A& array, std::string_view arrayName, int index,
                                      std::string_view instructiveText = "",
                                      const engine::Object* sourceObject = nullptr,
                                      const T* component = nullptr) {
        ThrowIfNoElements<T>(arrayName, array, "", sourceObject, component);
        if (IsOverRange(index, std::ranges::size(array))) {
            Throw<T>(OverRangeMessage(&arrayName, index, std::ranges::size(array)), instructiveText,
                     sourceObject, component);
        }
    }

    // After the no-elements check, throws when index < 0.
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfIndexUnderZero(const A& array, int index,
                                      std::string_view informativeText = "",
                                      std::string_view instructiveText = "",
                                      const engine::Object* sourceObject = nullptr,
                                      const T* component = nullptr) {
        ThrowIfNoElements<T>(array, "", "", sourceObject, component);
        if (index < 0) {
            Throw<T>(Plain(informativeText, UnderZeroMessage(nullptr, index)), instructiveText,
                     sourceObject, component);
        }
    }
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfIndexUnderZero(const A& array, std::string_view arrayName, int index,
                                      std::string_view instructiveText = "",
                                      const engine::Object* sourceObject = nullptr,
                                      const T* component = nullptr) {
        ThrowIfNoElements<T>(arrayName, array, "", sourceObject, component);
        if (index < 0) {
            Throw<T>(UnderZeroMessage(&arrayName, index), instructiveText, sourceObject, component);
        }
    }

    // The no-elements, over-range and under-zero checks, in that order. informativeText has no
    // default: it goes to the over-range and under-zero checks (empty keeps their defaults).
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfIndexOutOfRange(const A& array, int index, std::string_view informativeText,
                                       std::string_view instructiveText = "",
                                       const engine::Object* sourceObject = nullptr,
                                       const T* component = nullptr) {
        ThrowIfNoElements<T>(array, "", "", sourceObject, component);
        ThrowIfIndexOverRange<T>(array, index, informativeText, instructiveText, sourceObject,
                                 component);
        ThrowIfIndexUnderZero<T>(array, index, informativeText, instructiveText, sourceObject,
                                 component);
    }
    template <class T = engine::Component, CheckedArray A>
    static void ThrowIfIndexOutOfRange(const A& array, std::string_view arrayName, int index,
                                       std::string_view instructiveText = "",
                                       const engine::Object* sourceObject = nullptr,
                                       const T* component = nullptr) {
        ThrowIfNoElements<T>(arrayName, array, "", sourceObject, component);
        ThrowIfIndexOverRange<T>(array, arrayName, index, instructiveText, sourceObject, component);
        ThrowIfIndexUnderZero<T>(array, arrayName, index, instructiveText, sourceObject, component);
    }

private:
    template <class T>
    [[noreturn]] static void Throw(const std::string& message, std::string_view instructiveText,
                                   const engine::Object* sourceObject, const T* component) {
        Console::Logger::ThrowException<T>(message, instructiveText, sourceObject, component);
    }

    // The caller's text when it gave one, else the default message.
    static std::string Plain(std::string_view informativeText, std::string defaultMessage) {
        return informativeText.empty() ? std::move(defaultMessage) : std::string(informativeText);
    }

    // Compared wide, so that a negative index is never taken for a huge unsigned one.
    static bool IsOverRange(int index, std::size_t length) {
        return index >= 0 && static_cast<std::uint64_t>(index) >= length;
    }

    // An element counts as missing when it holds nothing or its object has been destroyed.
    template <class U>
    static bool IsMissing(U* element) {
        return !engine::IsAlive(element);
    }
    template <class U>
    static bool IsMissing(const engine::Ref<U>& element) {
        return element.IsMissing();
    }
    template <class U>
    static bool IsMissing(const std::shared_ptr<U>& element) {
        return !engine::IsAlive(element.get());
    }
    template <class A>
    static bool HasMissingElement(const A& array) {
        for (const auto& element : array) {
            if (IsMissing(element)) {
                return true;
            }
        }
        return false;
    }

    // The plain message when arrayName is null, else the named one.
    static std::string NoElementsMessage(const std::string_view* arrayName);
    static std::string ElementIsNullMessage(const std::string_view* arrayName);
    static std::string OverRangeMessage(const std::string_view* arrayName, int index,
                                        std::size_t length);
    static std::string UnderZeroMessage(const std::string_view* arrayName, int index);
};

}  // namespace Torvane::Utilities::General::ErrorChecking
