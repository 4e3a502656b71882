// FrameworkUtility's list helpers: in-place and lazy shuffles, random picks, chunking and the
// enumeration helpers. The shared random stream is seeded, so every expectation is repeatable;
// the odds checks allow about five standard deviations either way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "framework/util/FrameworkUtility.h"

namespace utiltest {
namespace {
// The values are neither consecutive nor in order, and one is negative, so code that mistakes a
// member's position for its value gets caught.
enum class Fruit { Apple = 1, Pear = 5, Plum = -2 };
}  // namespace
}  // namespace utiltest

// A specialisation has to sit in a namespace that encloses its template, so utiltest is closed
// before it and reopened after it. It must also come before the first use of the enumeration
// helpers with Fruit.
template <>
struct EnumMembers<utiltest::Fruit> {
    // Ends up in the parse error, as in "'3' is not a member of Fruit".
    static constexpr std::string_view name = "Fruit";
    // The table has to be kept in step with the enumeration by hand, count included. A member left
    // out here would be unknown to the parsing helpers.
    static constexpr std::array<std::pair<std::string_view, utiltest::Fruit>, 3> members{{
        {"Apple", utiltest::Fruit::Apple},
        {"Pear", utiltest::Fruit::Pear},
        {"Plum", utiltest::Fruit::Plum},
    }};
};

namespace utiltest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Gives 0 to n - 1, distinct and ascending. The pick test relies on both.
std::vector<int> Iota(int n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Walks the range once per call. On a shuffled view every call is therefore a new enumeration with
// its own order.
template <class R>
std::vector<int> Collect(R&& range) {
    std::vector<int> out;
    for (int x : range) {
        out.push_back(x);
    }
    return out;
}

// --- In-place shuffle ----------------------------------------------------------------------------

TEST(ShuffleTest, IsAPermutationRepeatableFromTheSeed) {
    const std::vector<int> original = Iota(20);
    // Starts from a fresh copy and seeds again each time, so the seed alone decides the order.
    auto shuffled = [&](uint32_t seed) {
        std::vector<int> v = original;
        engine::Random::InitState(seed);
        FrameworkUtility::Shuffle(v);
        return v;
    };
    const std::vector<int> a = shuffled(7);
    EXPECT_THAT(a, UnorderedElementsAreArray(original));
    // A random order of 20 could in principle equal the original, but with a fixed seed the
    // outcome is the same on every run.
    EXPECT_NE(a, original);
    EXPECT_EQ(shuffled(7), a);
    EXPECT_NE(shuffled(8), a);
}

TEST(ShuffleTest, EveryOrderIsEquallyLikely) {
    // A draw from the wrong range (never keeping an element in place, or favouring the start)
    // leaves some of the six orders of three out or skews them.
    engine::Random::InitState(11);
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> order{0, 1, 2};
        FrameworkUtility::Shuffle(order);
        ++seen[order];
    }
    // The map holds only orders that came up, so a missing one shows in the size and not in the
    // loop below.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // 6000 shuffles over six orders give 1000 each with a standard deviation of about 29, so
        // 150 is a little over five of them.
        EXPECT_NEAR(count, 1000, 150) << order[0] << order[1] << order[2];
    }
}

TEST(ShuffleTest, EmptyAndSingleListsStayAsTheyAre) {
    std::vector<int> none;
    std::vector<int> one{42};
    FrameworkUtility::Shuffle(none);
    FrameworkUtility::Shuffle(one);
    EXPECT_THAT(none, IsEmpty());
    EXPECT_THAT(one, ElementsAre(42));
}

// --- Lazy shuffle and picks ----------------------------------------------------------------------

TEST(ShuffledTest, DrawsNothingUntilEnumeratedThenANewOrderEachTime) {
    std::vector<int> source = Iota(10);
    engine::Random::InitState(3);
    // Notes the first number of the seed's stream, then rewinds. If making the view took a draw,
    // the next number would no longer match.
    const uint32_t firstDraw = engine::Random::NextUInt();
    engine::Random::InitState(3);

    auto view = FrameworkUtility::Shuffled(source);
    EXPECT_EQ(engine::Random::NextUInt(), firstDraw) << "making the view drew nothing";

    source.push_back(10);  // seen: the view reads the source when enumerated
    const std::vector<int> a = Collect(view);
    // The stream has moved on since the first walk, so the same view yields a second order of the
    // same eleven elements.
    const std::vector<int> b = Collect(view);
    EXPECT_THAT(a, UnorderedElementsAreArray(Iota(11)));
    EXPECT_THAT(b, UnorderedElementsAreArray(Iota(11)));
    EXPECT_NE(a, b);
}

TEST(ShuffledTest, TemporarySourceIsKeptByTheView) {
    // The vector is a temporary that is gone after this statement, so the view has to own it. A
    // named source, as in the test above, is read in place.
    auto view = FrameworkUtility::Shuffled(Iota(5));
    EXPECT_THAT(Collect(view), UnorderedElementsAreArray(Iota(5)));
}

TEST(PickRandomTest, CountPicksDistinctElementsUpToTheWholeSource) {
    engine::Random::InitState(5);
    const std::vector<int> source = Iota(5);
    struct Case {
        int count;
        std::size_t size;
    };
    // Asking for 9 out of 5 gives the whole source and no error.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{9, 5}}) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        std::vector<int> picked = Collect(FrameworkUtility::PickRandom(source, c.count));
        EXPECT_EQ(picked.size(), c.size);
        // adjacent_find shows repeats only when equal values are neighbours, and includes needs
        // both ranges sorted.
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end()) << "distinct";
        EXPECT_TRUE(std::includes(source.begin(), source.end(), picked.begin(), picked.end()));
    }
    try {
        // The result is never walked, so the error has to come from the call and not from the
        // first element taken.
        FrameworkUtility::PickRandom(source, -1);
        ADD_FAILURE() << "a negative count must raise";
    } catch (const engine::ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("-1"));
    }
}

TEST(PickRandomTest, SinglePickIsUniformAndNeedsAnElement) {
    engine::Random::InitState(9);
    const std::list<int> source{10, 20, 30};  // a range that only walks forward
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[FrameworkUtility::PickRandom(source)];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [value, count] : seen) {
        // 3000 picks over three values give 1000 each with a standard deviation of about 26, so
        // 130 is about five of them.
        EXPECT_NEAR(count, 1000, 130) << value;
    }

    EXPECT_EQ(FrameworkUtility::PickRandom(std::vector<int>{7}), 7);
    EXPECT_THROW(FrameworkUtility::PickRandom(std::vector<int>{}), engine::ArgumentError);
}

// --- Chunking ------------------------------------------------------------------------------------

TEST(ChunkByTest, ConsecutiveChunksWithTheRemainderLast) {
    struct Case {
        int count;
        int size;
        std::vector<std::vector<int>> chunks;
    };
    // The last chunk takes what is left: 10 by 3 gives three full chunks and one of 1. A size
    // above the count gives a single short chunk, and an empty source gives no chunk at all, not
    // one empty chunk.
    const Case cases[] = {
        {10, 7, {{0, 1, 2, 3, 4, 5, 6}, {7, 8, 9}}},
        {10, 10, {Iota(10)}},
        {10, 3, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}}},
        {3, 5, {{0, 1, 2}}},
        {4, 1, {{0}, {1}, {2}, {3}}},
        {0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " by " + std::to_string(c.size));
        const std::vector<int> source = Iota(c.count);
        EXPECT_EQ(FrameworkUtility::ChunkBy(source, c.size), c.chunks);
        // Chunking copies the elements out and leaves the source as it was.
        EXPECT_EQ(source, Iota(c.count));
    }
}

TEST(ChunkByTest, SizeBelowOneIsAnErrorNamingIt) {
    for (int size : {0, -3}) {
        try {
            FrameworkUtility::ChunkBy(Iota(4), size);
            // Reached only if nothing was thrown. The try block is used instead of EXPECT_THROW so
            // that the message can be read as well.
            ADD_FAILURE() << "chunk size " << size << " must raise";
        } catch (const engine::ArgumentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("chunk size"));
            EXPECT_THAT(e.what(), HasSubstr(std::to_string(size)));
        }
    }
}

// --- Enumerations --------------------------------------------------------------------------------

TEST(EnumTest, ParsesNamesIgnoringCaseAndMemberNumbers) {
    struct Case {
        const char* text;
        Fruit fruit;
    };
    // A number is matched against the members' values, not their positions: "5" is Pear, although
    // the table has only three entries.
    const Case cases[] = {{"Apple", Fruit::Apple}, {"apple", Fruit::Apple}, {"PEAR", Fruit::Pear},
                          {"pLuM", Fruit::Plum},   {"5", Fruit::Pear},      {"-2", Fruit::Plum}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both entry points get the same texts, here and in the error test, so that they cannot
        // drift apart.
        EXPECT_EQ(FrameworkUtility::ParseEnum<Fruit>(c.text), c.fruit);
        EXPECT_EQ(FrameworkUtility::ToEnum<Fruit>(c.text), c.fruit);
    }
}

TEST(EnumTest, TextThatNamesNoMemberIsAnError) {
    // Near misses: a bare prefix, a trailing space, a number no member has, and text that is only
    // partly a decimal number. The input is neither trimmed nor cut short to make it fit.
    for (const char* text : {"Banana", "Appl", "Apple ", "", "3", "5x", "0x5"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        try {
            FrameworkUtility::ParseEnum<Fruit>(text);
            ADD_FAILURE() << "must raise";
        } catch (const engine::ArgumentError& e) {
            EXPECT_THAT(e.what(),
                        HasSubstr(std::string("'") + text + "' is not a member of Fruit"));
        }
        EXPECT_THROW(FrameworkUtility::ToEnum<Fruit>(text), engine::ArgumentError);
    }
}

TEST(EnumTest, RandomValueIsAlwaysAMemberAndReachesEach) {
    engine::Random::InitState(2);
    std::map<Fruit, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[FrameworkUtility::GetRandomEnumValue<Fruit>()];
    }
    // Three distinct keys alone do not prove that every draw was a member; the counts below have
    // to hold for each key too.
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [fruit, count] : seen) {
        // 300 draws over three members give 100 each with a standard deviation of about 8, so 45
        // allows a little more than five. The cast is there because a scoped enumeration has no
        // stream output of its own.
        EXPECT_NEAR(count, 100, 45) << static_cast<int>(fruit);
    }
}

}  // namespace
}  // namespace utiltest
