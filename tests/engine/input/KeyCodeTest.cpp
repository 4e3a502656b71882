/*
 * Checks that key names and key codes convert into each other without loss.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyCodeTest, NamesRoundTripAndDigitsNameTheDigitRow) {
    for (std::size_t i = 1; i < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<engine::KeyCode>(i);
        EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key) << i;
    }
    EXPECT_EQ(engine::KeyCodeFromName("7"), engine::KeyCode::Alpha7);
    EXPECT_EQ(engine::KeyCodeName(engine::KeyCode::F12), "F12");
    // Names must match in full and in case; a failed lookup gives an empty optional, not
    // KeyCode::None.
    for (const char* bad : {"", "None", "escape", "10", "Hyper"}) {
        EXPECT_FALSE(engine::KeyCodeFromName(bad).has_value()) << bad;
    }
}

}  // namespace
