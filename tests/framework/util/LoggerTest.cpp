// The coloured console logger: its tags, and that its output step writes nothing.

#include <stdexcept>
#include <string>

#include "UtilFixture.h"
#include "framework/util/Logger.h"

namespace utiltest {
namespace {

TEST(Logger, ColourTagsWrapTheText) {
    EXPECT_EQ(Logger::Color("<!>", "red"), "<color=red><!></color>");
    EXPECT_EQ(Logger::Color("", "#FF0000"), "<color=#FF0000></color>");
}

class LoggerTest : public RuntimeTest {};

TEST_F(LoggerTest, WritesNothingAtAnyLevel) {
    engine::GameObject* source = engine::GameObject::Create("Source");
    Logger::Log(source, "loaded", 3, 2.5f);
    Logger::LogError(source, std::string("failed"));
    Logger::LogWarning(nullptr, "low ammo");
    Logger::LogSuccess(source);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace utiltest
