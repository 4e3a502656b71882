/*
 * Composes the default messages for the array checks; the templates in the header decide when to
 * throw them. Each function serves both the plain and the named form through ArrayWord.
 */
#include "kit/general/error_checking/ArrayChecker.h"

namespace Torvane::Utilities::General::ErrorChecking {

namespace {

// "Array" alone, or "Array 'name'".
std::string ArrayWord(const std::string_view* arrayName) {
    // Only a null pointer selects the plain form; an empty name still prints as "Array ''".
    std::string text = "Array";
    if (arrayName != nullptr) {
        text.append(" '").append(*arrayName).append("'");
    }
    return text;
}

}  // namespace

std::string ArrayChecker::NoElementsMessage(const std::string_view* arrayName) {
    return ArrayWord(arrayName) + " must have elements.";
}

std::string ArrayChecker::ElementIsNullMessage(const std::string_view* arrayName) {
    return ArrayWord(arrayName) + " cannot contain null elements.";
}

// Index and length go on separate lines, so index 5 in an array of 3 ends with "Index: 5" and
// "Length: 3".
std::string ArrayChecker::OverRangeMessage(const std::string_view* arrayName, int index,
                                           std::size_t length) {
    return "Index must be less than length of " + ArrayWord(arrayName) +
           ".\nIndex: " + std::to_string(index) + "\nLength: " + std::to_string(length);
}

std::string ArrayChecker::UnderZeroMessage(const std::string_view* arrayName, int index) {
    return "Index for " + ArrayWord(arrayName) +
           " must not be less than zero.\nIndex: " + std::to_string(index);
}

}  // namespace Torvane::Utilities::General::ErrorChecking
