#pragma once
// A test fixture for local dates and hours: it runs in a pinned time zone, so local hours are
// predictable, and gives the process its own zone back afterwards. POSIX zone strings need no
// zone database: "XST-2" is two hours ahead of UTC all year.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace enginetest {

class ZonedDateTest : public ::testing::Test {
protected:
    explicit ZonedDateTest(const char* zone) {
        if (const char* tz = std::getenv("TZ")) {
            savedTz_ = tz;
        }
        UseZone(zone);
    }
    ~ZonedDateTest() override {
        if (savedTz_) {
            ::setenv("TZ", savedTz_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    static void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // The date and time `text` gives; a failure when it does not parse.
    static engine::DateTime At(const char* text) {
        const std::optional<engine::DateTime> parsed = engine::DateTime::Parse(text);
        EXPECT_TRUE(parsed.has_value()) << text;
        return parsed.value_or(engine::DateTime());
    }

private:
    std::optional<std::string> savedTz_;
};

}  // namespace enginetest
