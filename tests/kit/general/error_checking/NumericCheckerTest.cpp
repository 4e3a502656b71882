// When the float checks throw, and how their messages print the limit: up to 7 significant
// digits, no trailing zeros, '.' as the point whatever the process locale.

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <string>

#include "kit/general/error_checking/NumericChecker.h"
#include "tests/kit/general/CheckerSupport.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::ErrorChecking::NumericChecker;
using Condition = NumericChecker::ThrowCondition;

TEST(NumericCheckerTest, EachConditionThrowsOnlyWhenItHolds) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Condition condition;
        float variable;
        float limit;
        bool throws;
    };
    const Case cases[] = {
        {Condition::Equal, 2.0f, 2.0f, true},
        {Condition::Equal, 2.0f, 2.5f, false},
        {Condition::OverMaximum, 2.5f, 2.0f, true},
        {Condition::OverMaximum, 2.0f, 2.0f, false},
        {Condition::UnderMimimum, 1.5f, 2.0f, true},
        {Condition::UnderMimimum, 2.0f, 2.0f, false},
        {Condition::OverMaximum, kNaN, 2.0f, false},
        {static_cast<Condition>(3), 2.0f, 2.0f, false},
        {static_cast<Condition>(-1), 1.0f, 2.0f, false},
    };
    for (const Case& c : cases) {
        const bool plainThrew = ThrownText([&] {
                                    NumericChecker::ThrowIf(c.condition, c.variable, c.limit);
                                }) != "(no throw)";
        const bool namedThrew = ThrownText([&] {
                                    NumericChecker::ThrowIf(c.condition, c.variable, "v", c.limit);
                                }) != "(no throw)";
        EXPECT_EQ(plainThrew, c.throws) << static_cast<int>(c.condition) << " " << c.variable;
        EXPECT_EQ(namedThrew, c.throws) << static_cast<int>(c.condition) << " " << c.variable;
    }
}

// The limit as the message prints it.
std::string LimitText(float limit) {
    const std::string text = ThrownText([&] { NumericChecker::ThrowIfEqual(limit, limit); });
    const std::size_t start = std::string("Torvane Console:\nVariable cannot be equal to ").size();
    if (text.size() < start + 2) {
        return text;
    }
    return text.substr(start, text.size() - start - 2);  // without ".\n"
}

TEST(NumericCheckerTest, LimitsPrintWithUpToSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {30.0f, "30"},
        {7.5f, "7.5"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {3.14159265f, "3.141593"},
        {1234567.0f, "1234567"},
        {0.0001f, "0.0001"},
        // Exponent forms, written as the framework's number text writes them.
        {12345678.0f, "1.234568E+07"},
        {1e8f, "1E+08"},
        {1e-5f, "1E-05"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LimitText(c.value), c.text) << c.text;
    }
}

// A C++ locale that writes a decimal comma and groups thousands with '.'.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumericCheckerTest, LimitsIgnoreTheProcessLocale) {
    const std::locale previousGlobal =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // The C locale too, where the machine has one with a decimal comma (LOCPATH may name a folder
    // of locales built with localedef); printf-style formatting would write "10,5" there.
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            break;
        }
    }
    const std::string half = LimitText(10.5f);
    const std::string large = LimitText(1234567.0f);
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previousGlobal);

    EXPECT_EQ(half, "10.5");
    EXPECT_EQ(large, "1234567");
}

}  // namespace
}  // namespace kittest
