/*
 * Checks that a listener that throws on the trace bus neither keeps the other one from hearing the
 * event nor lets its exception reach the emitter.
 */
#include "engine/core/TraceBus.h"

#include "RuntimeFixture.h"

namespace enginetest {
namespace {

TEST(TraceBusTest, ListenersHearEventsInOrderAndAThrowingOneIsContained) {
    engine::LogCapture log;
    std::vector<std::string> heard;
    // Puts the event name in its error text, so the log check at the end can recognise this very
    // exception.
    const int a = engine::TraceBus::AddListener([&](std::string_view e, const nlohmann::json&) {
        throw std::runtime_error("bad " + std::string(e));
    });
    const int b = engine::TraceBus::AddListener([&](std::string_view e, const nlohmann::json& f) {
        heard.push_back(std::string(e) + ":" + f.value("screen", ""));
    });
    EXPECT_TRUE(engine::TraceBus::HasListeners());
    engine::TraceBus::Emit("screen_shown", {{"screen", "UIScreenHome"}});
    engine::TraceBus::RemoveListener(a);
    engine::TraceBus::RemoveListener(b);
    // Sent after both removals, so `heard` must still hold the first event alone.
    engine::TraceBus::Emit("screen_shown", {{"screen", "ignored"}});
    EXPECT_FALSE(engine::TraceBus::HasListeners());
    EXPECT_EQ(heard, std::vector<std::string>{"screen_shown:UIScreenHome"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad screen_shown"));
}

}  // namespace
}  // namespace enginetest
