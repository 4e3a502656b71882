// The scene-bound event: synchronous calls in order, exceptions reaching the raiser, and a list
// that listeners may change (or whose owner they may destroy) while it is being called.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Event.h"

namespace {

using ::testing::ElementsAre;

TEST(EventTest, CallsListenersInOrderAndStopsFollowingRemovals) {
    engine::Event event;
    std::vector<std::string> heard;
    event.AddListener([&] { heard.push_back("a"); });
    const int b = event.AddListener([&] { heard.push_back("b"); });
    event.Invoke();
    event.RemoveListener(b);
    event.RemoveListener(999);
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("a", "b", "a"));
    EXPECT_EQ(event.GetListenerCount(), 1);
    EXPECT_THROW(event.AddListener(nullptr), engine::ArgumentError);
}

TEST(EventTest, AListenersExceptionReachesTheCallerAndEndsTheCall) {
    engine::Event event;
    std::vector<std::string> heard;
    event.AddListener([&] { heard.push_back("first"); });
    event.AddListener([] { throw std::runtime_error("listener failed"); });
    event.AddListener([&] { heard.push_back("after"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_THAT(heard, ElementsAre("first"));
}

TEST(EventTest, ChangesMadeDuringACallCountFromTheNextCall) {
    engine::Event event;
    std::vector<std::string> heard;
    int second = 0;
    event.AddListener([&] {
        heard.push_back("first");
        event.RemoveListener(second);
        event.AddListener([&] { heard.push_back("added"); });
    });
    second = event.AddListener([&] { heard.push_back("second"); });
    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("first", "second"));
    heard.clear();
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_TRUE(heard.empty());
}

TEST(EventTest, AListenerMayFreeTheEventsOwner) {
    struct Owner {
        engine::Event event;
        std::string name = "owner";
    };
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> heard;
    // The capture is freed with the owner; the running listener must stay intact until it returns.
    owner->event.AddListener([&, text = std::string("freed")] {
        owner.reset();
        heard.push_back(text);
    });
    owner->event.AddListener([&] { heard.push_back("next"); });
    Owner* raw = owner.get();
    raw->event.Invoke();
    EXPECT_THAT(heard, ElementsAre("freed", "next"));
    EXPECT_EQ(owner, nullptr);
}

}  // namespace
