// JsonAsset and JsonField: the typed readers' values and problems (file, JSON path, reason), the
// fallbacks of optional fields, problems of the whole file, and no cascades of follow-up problems.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "content/assets/JsonAsset.h"

namespace contenttest {
namespace {

using content::JsonAsset;
using content::JsonField;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

enum class Shape { Cube, Sphere };
// The order of the pairs matters: the error for an unknown name lists them as "Cube, Sphere".
constexpr std::array<std::pair<std::string_view, Shape>, 2> kShapeNames{{
    {"Cube", Shape::Cube},
    {"Sphere", Shape::Sphere},
}};

// The odd members each serve a row below: whole is a fraction by its spelling although its value
// is 3, and huge is the largest unsigned 64-bit number, beyond any signed type. No member may be
// called "absent", since the tests use that name for a missing one.
constexpr const char* kDocument = R"({
    "count": 3, "ratio": 0.5, "flag": true, "name": "Duck", "shape": "Sphere",
    "whole": 3.0, "huge": 18446744073709551615, "nested": {"deep": 7}, "list": [1, 2]
})";

// Turns a reader's result into text, so that ints, floats, bools, strings and enums can share one
// table with a string for the expected value. An empty optional, which is what a Require reader
// gives on a problem, becomes "none".
template <class T>
std::string Show(const std::optional<T>& value) {
    if (!value) {
        return "none";
    }
    // The branches must be chosen at compile time: std::to_string accepts neither a string nor a
    // Shape, so an ordinary if would not compile for those types.
    if constexpr (std::is_same_v<T, std::string>) {
        return *value;
    } else if constexpr (std::is_same_v<T, Shape>) {
        return *value == Shape::Cube ? "Cube" : "Sphere";
    } else {
        // std::to_string writes a float with six decimals, so the integer 3 read as a float shows
        // as "3.000000", and a true bool shows as "1".
        return std::to_string(*value);
    }
}

TEST(JsonAssetTest, TypedReadersGiveValuesOrProblemsWithPathAndReason) {
    struct Case {
        const char* what;
        // Gets the document's root field and returns the value as text; a problem is not returned
        // but collected in the asset.
        std::function<std::string(const JsonField&)> read;
        std::string value;
        std::string field;  // of the one problem; empty: no problem
        std::string reason;
    };
    // The optional rows come in two sorts: an absent member gives the fallback silently, while a
    // member of the wrong type gives the fallback and a problem too. OptionalInt(9) returns 9 both
    // for "absent" and for "name", but only "name" is reported.
    const Case cases[] = {
        {"int", [](const JsonField& r) { return Show(r["count"].RequireInt()); }, "3", "", ""},
        {"int out of range", [](const JsonField& r) { return Show(r["count"].RequireInt(0, 2)); },
         "none", "count", "must be between 0 and 2, got 3"},
        {"int written as a fraction",
         [](const JsonField& r) { return Show(r["whole"].RequireInt()); }, "none", "whole",
         "expected an integer, got 3.0"},
        {"int beyond 64 bits", [](const JsonField& r) { return Show(r["huge"].RequireInt()); },
         "none", "huge", "must be between -2147483648 and 2147483647, got 18446744073709551615"},
        {"missing int", [](const JsonField& r) { return Show(r["absent"].RequireInt()); }, "none",
         "absent", "is missing"},
        {"absent optional int",
         [](const JsonField& r) { return std::to_string(r["absent"].OptionalInt(9)); }, "9", "",
         ""},
        {"optional int of the wrong type",
         [](const JsonField& r) { return std::to_string(r["name"].OptionalInt(9)); }, "9", "name",
         "expected an integer, got \"Duck\""},
        {"float from an integer",
         [](const JsonField& r) { return Show(r["count"].RequireFloat()); }, "3.000000", "", ""},
        {"float out of range",
         [](const JsonField& r) { return Show(r["ratio"].RequireFloat(1.0f, 2.0f)); }, "none",
         "ratio", "must be between 1.0 and 2.0, got 0.5"},
        {"bool of the wrong type", [](const JsonField& r) { return Show(r["name"].RequireBool()); },
         "none", "name", "expected true or false, got \"Duck\""},
        {"optional bool",
         [](const JsonField& r) { return std::to_string(r["flag"].OptionalBool(false)); }, "1", "",
         ""},
        {"string", [](const JsonField& r) { return Show(r["name"].RequireString()); }, "Duck", "",
         ""},
        {"absent optional string",
         [](const JsonField& r) { return r["absent"].OptionalString("fallback"); }, "fallback", "",
         ""},
        {"enum", [](const JsonField& r) { return Show(r["shape"].RequireEnum(kShapeNames)); },
         "Sphere", "", ""},
        {"unknown enum name",
         [](const JsonField& r) { return Show(r["name"].RequireEnum(kShapeNames)); }, "none",
         "name", "unknown name \"Duck\"; expected one of Cube, Sphere"},
        {"absent optional enum",
         [](const JsonField& r) {
             // OptionalEnum returns a plain Shape, as it always has a fallback, so it is wrapped
             // to suit Show.
             return Show(std::optional(r["absent"].OptionalEnum(kShapeNames, Shape::Cube)));
         },
         "Cube", "", ""},
        {"nested member", [](const JsonField& r) { return Show(r["nested"]["deep"].RequireInt()); },
         "7", "", ""},
        {"array element",
         [](const JsonField& r) { return Show(r["list"].RequireArray().at(1).RequireInt(0, 1)); },
         "none", "list[1]", "must be between 0 and 1, got 2"},
        {"array of the wrong type",
         [](const JsonField& r) { return std::to_string(r["count"].RequireArray().size()); }, "0",
         "count", "expected an array, got 3"},
        {"absent optional array",
         [](const JsonField& r) { return std::to_string(r["absent"].OptionalArray().size()); }, "0",
         "", ""},
        {"members of a non-object, reported once",
         [](const JsonField& r) {
             // Both reads treat the array as an object and fail, hence "none" twice, yet the one
             // problem names the list itself and not its members a and b.
             return Show(r["list"]["a"].RequireInt()) + Show(r["list"]["b"].RequireInt());
         },
         "nonenone", "list", "expected an object, got an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Problems pile up in an asset, so each row parses a fresh one; a shared asset would carry
        // one row's problem into the next row's count.
        JsonAsset asset = JsonAsset::Parse(kDocument, "test.json");
        // The read has to come before the checks of Errors, because reading is what records the
        // problem.
        EXPECT_EQ(c.read(asset.Root()), c.value);
        if (c.field.empty() && c.reason.empty()) {
            EXPECT_THAT(asset.Errors(), IsEmpty());
        } else {
            // Stops before indexing an empty list. It also ends the whole test, so later rows do
            // not run after a wrong count.
            ASSERT_THAT(asset.Errors(), SizeIs(1));
            EXPECT_EQ(asset.Errors()[0].file, "test.json");
            EXPECT_EQ(asset.Errors()[0].field, c.field);
            EXPECT_EQ(asset.Errors()[0].reason, c.reason);
        }
    }
}

TEST(JsonAssetTest, UnusableFilesAreOneProblemOfTheWholeFile) {
    JsonAsset broken = JsonAsset::Parse("{\n  \"rows\": [1,\n}", "broken.json");
    EXPECT_THAT(broken.Root()["rows"].RequireArray(), IsEmpty());
    ASSERT_THAT(broken.Errors(), SizeIs(1)) << "no follow-up problem for the missing rows";
    EXPECT_EQ(broken.Errors()[0].field, "");
    EXPECT_THAT(broken.Errors()[0].Message(),
                HasSubstr("broken.json: is not valid JSON: parse error at line 3, column 1"));

    // Loading a file that is not there still gives an asset that can be read; the problem waits in
    // Errors. Its message has no field part, only the file and the reason.
    JsonAsset missing = JsonAsset::Load("/nonexistent/wingshot/table.json");
    missing.Root()["rows"].RequireArray();
    ASSERT_THAT(missing.Errors(), SizeIs(1));
    EXPECT_EQ(missing.Errors()[0].Message(), "/nonexistent/wingshot/table.json: does not exist");

    // This text is valid JSON, but the root must be an object, so the complaint is about the root
    // and nothing is said of rows.
    JsonAsset list = JsonAsset::Parse("[1, 2]", "list.json");
    list.Root()["rows"].RequireArray();
    ASSERT_THAT(list.Errors(), SizeIs(1));
    EXPECT_EQ(list.Errors()[0].Message(), "list.json: expected an object, got an array");
}

TEST(JsonAssetTest, FinishGivesTheValueOnlyWithoutProblems) {
    JsonAsset good = JsonAsset::Parse(kDocument, "test.json");
    // The argument is evaluated before Finish runs, so a problem met while reading the count is
    // already recorded when Finish decides. The value_or(0) only supplies something to build the
    // value from in that case.
    const auto kept =
        good.Finish(std::make_shared<int>(good.Root()["count"].RequireInt().value_or(0)));
    ASSERT_TRUE(kept.Ok());
    EXPECT_EQ(*kept.value, 3);

    JsonAsset bad = JsonAsset::Parse(kDocument, "test.json");
    bad.Root()["absent"].RequireInt();
    // A field keeps only its first problem: the second Fail on name leaves no trace in the text
    // checked below.
    bad.Root()["name"].Fail("is taken");
    bad.Root()["name"].Fail("is taken twice");
    // The value handed in is fine in itself; the problems recorded in the asset are what make the
    // result a refusal.
    const auto refused = bad.Finish(std::make_shared<int>(1));
    EXPECT_FALSE(refused.Ok());
    // The problems stand one per line in the order they were recorded, each as file, field and
    // reason.
    EXPECT_EQ(refused.ErrorText(), "test.json: absent: is missing\ntest.json: name: is taken");
}

}  // namespace
}  // namespace contenttest
