// The per-frame array tests of the weapon hub's path, and the two converters.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "kit/general/array/BoolChecker.h"
#include "kit/general/array/Converter.h"
#include "kit/general/array/NumericChecker.h"

namespace kittest {
namespace {

using Torvane::Utilities::General::Array::BoolChecker;
using Torvane::Utilities::General::Array::Converter;
using Torvane::Utilities::General::Array::IMemberAccessibleToArray;
using Torvane::Utilities::General::Array::NumericChecker;

// Calls the array checks and converters on small fixed inputs and compares the answers. The checks
// run while the table is being built, and the loop below it just compares the stored results. An
// empty array satisfies the "are all" checks, whatever the limit, and counts 0 states. Without the
// equal flag the limit itself fails: 0 is not less than 0, so {0, -1} passes against 0 only with
// the flag.
TEST(ArrayTest, BoolAndNumericTests) {
    const std::vector<bool> none;
    const std::vector<bool> mixed{true, false, true};
    const std::vector<bool> allFalse{false, false};
    const std::vector<float> empty;
    const std::vector<float> zeroAndMinusOne{0.0f, -1.0f};
    const std::vector<float> twos{2.0f, 2.0f};
    // Ordered comparisons with NaN are false, so a check written as "no element is above the
    // limit" would wrongly accept this array.
    const std::vector<float> withNaN{1.0f, std::numeric_limits<float>::quiet_NaN()};

    struct Case {
        const char* what;
        // An int holds both the yes or no answers, as 1 and 0, and the counts, so one table serves
        // both.
        int result;
        int expected;
    };
    const Case cases[] = {
        {"AreAllOfState(false, {false, false})", BoolChecker::AreAllOfState(false, allFalse), 1},
        {"AreAllOfState(false, {true, false, true})", BoolChecker::AreAllOfState(false, mixed), 0},
        {"AreAllOfState(true, {})", BoolChecker::AreAllOfState(true, none), 1},
        {"NumberOfStates(true, {true, false, true})", BoolChecker::NumberOfStates(true, mixed), 2},
        {"NumberOfStates(false, {true, false, true})", BoolChecker::NumberOfStates(false, mixed),
         1},
        {"NumberOfStates(true, {})", BoolChecker::NumberOfStates(true, none), 0},
        // The fire step's test of its countdowns: all at or below 0.
        {"AreAllLessThan(0, {0, -1}, equal accepted)",
         NumericChecker::AreAllLessThan(0.0f, zeroAndMinusOne, true), 1},
        {"AreAllLessThan(0, {0, -1})", NumericChecker::AreAllLessThan(0.0f, zeroAndMinusOne), 0},
        {"AreAllLessThan(0, {})", NumericChecker::AreAllLessThan(0.0f, empty), 1},
        {"AreAllMoreThan(-1, {0, -1}, equal accepted)",
         NumericChecker::AreAllMoreThan(-1.0f, zeroAndMinusOne, true), 1},
        {"AreAllMoreThan(-1, {0, -1})", NumericChecker::AreAllMoreThan(-1.0f, zeroAndMinusOne), 0},
        {"AreAllMoreThan(5, {})", NumericChecker::AreAllMoreThan(5.0f, empty), 1},
        {"AreAllEqualTo(2, {2, 2})", NumericChecker::AreAllEqualTo(2.0f, twos), 1},
        {"AreAllEqualTo(0, {0, -1})", NumericChecker::AreAllEqualTo(0.0f, zeroAndMinusOne), 0},
        {"AreAllEqualTo(2, {})", NumericChecker::AreAllEqualTo(2.0f, empty), 1},
        {"AreAllLessThan(5, {1, NaN}, equal accepted)",
         NumericChecker::AreAllLessThan(5.0f, withNaN, true), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
}

// "Pistol" stands at 0 and 2, and the search must stop at 0. The template argument is spelled out
// so that the literals convert to std::string.
TEST(ArrayTest, ElementToIndexGivesTheFirstMatchOrMinusOne) {
    const std::vector<std::string> names{"Pistol", "Rifle", "Pistol"};
    EXPECT_EQ(Converter::ElementToIndex<std::string>("Pistol", names), 0);
    EXPECT_EQ(Converter::ElementToIndex<std::string>("Rifle", names), 1);
    EXPECT_EQ(Converter::ElementToIndex<std::string>("Sniper", names), -1);
    EXPECT_EQ(Converter::ElementToIndex<std::string>("Pistol", std::vector<std::string>{}), -1);
}

// The smallest type the converter can read: it hands out its number through the interface's one
// accessor.
class Entry : public IMemberAccessibleToArray<int> {
public:
    explicit Entry(int member) : member_(member) {}
    int GetMemberForArray() const override { return member_; }

private:
    int member_;
};

TEST(ArrayTest, ApplyMembersToArrayKeepsTheOrder) {
    const std::array<Entry, 4> entries{Entry(3), Entry(1), Entry(4), Entry(1)};
    // The parentheses around the expected vector are needed: the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces. The repeated 1 shows that
    // duplicates are kept.
    EXPECT_EQ(Converter::ApplyMembersToArray<int>(entries), (std::vector<int>{3, 1, 4, 1}));
    EXPECT_TRUE(Converter::ApplyMembersToArray<int>(std::vector<Entry>{}).empty());
}

}  // namespace
}  // namespace kittest
