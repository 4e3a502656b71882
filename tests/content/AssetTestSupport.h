#pragma once
// What the asset-loader tests share: spoiling a good document one way at a time and checking that
// the loader refuses it with one error naming the file, the field and the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/assets/AssetResult.h"
#include "engine/core/Log.h"

namespace contenttest {

// One way to spoil a good document, and the error it must give.
struct SpoiledCase {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    std::string field;
    std::string reason;  // a part of the error's reason
};

// Parses each spoiled copy of `good` through `parse(text, fileName)` and checks the single error
// and its one log line; then checks that `good` itself loads.
template <class Parse>
void ExpectEachSpoilRefused(const nlohmann::json& good, const std::vector<SpoiledCase>& cases,
                            const std::string& fileName, Parse parse, engine::LogCapture& log) {
    for (const SpoiledCase& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        nlohmann::json document = good;
        c.spoil(document);

        const auto result = parse(document.dump(), fileName);

        EXPECT_FALSE(result.Ok());
        ASSERT_THAT(result.errors, ::testing::SizeIs(1)) << result.ErrorText();
        const content::AssetError& error = result.errors.front();
        EXPECT_EQ(error.file, fileName);
        EXPECT_EQ(error.field, c.field);
        EXPECT_THAT(error.reason, ::testing::HasSubstr(c.reason));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, error.Message()), 1);
    }
    EXPECT_TRUE(parse(good.dump(), fileName).Ok());
}

}  // namespace contenttest
