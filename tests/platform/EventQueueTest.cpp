/*
 * Checks when posted callbacks run: in a later frame, after their delay in real time, and in order
 * of due time, then of posting. Callbacks append to a shared list while frames are stepped, so the
 * list shows both timing and order. Cancelling, failing and replacing the services are tested for
 * what happens to the events still waiting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/Time.h"

namespace {

using platformtest::PlatformTest;

class EventQueueTest : public PlatformTest {
protected:
    // Fetched anew on each call, because Install replaces the queue together with the other
    // services.
    platform::EventQueue& Queue() { return platform::Services::Get().Queue(); }
    std::vector<std::string> order;
};

TEST_F(EventQueueTest, AZeroDelayEventWaitsForALaterFrame) {
    Step();
    Queue().Post(0.0, [this] { order.push_back("now"); });
    // A negative delay behaves like zero: it neither runs at once nor overtakes the event posted
    // before it.
    Queue().Post(-3.0, [this] { order.push_back("negative"); });
    // Delivering in the posting frame would let a caller see its answer before it returns.
    Queue().Deliver();
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"now", "negative"}));
}

// The delays are 15 and 30 frames long. A time scale of zero must not hold them back, and the two
// events due at 0.25 s keep their posting order.
TEST_F(EventQueueTest, EventsComeAfterTheirRealTimeDelayEvenWhileTheGameIsFrozen) {
    engine::Time::SetTimeScale(0.0f);
    Queue().Post(0.5, [this] { order.push_back("half"); });
    Queue().Post(0.25, [this] { order.push_back("quarter"); });
    Queue().Post(0.25, [this] { order.push_back("quarter again"); });
    Step(14);  // 0.233 s
    EXPECT_TRUE(order.empty());
    Step();  // 0.25 s
    EXPECT_EQ(order, (std::vector<std::string>{"quarter", "quarter again"}));
    // Now 29 frames have passed, or 0.483 s, so the last event must still be waiting.
    Step(14);
    EXPECT_EQ(order.size(), 2u);
    Step();  // 0.5 s: thirty frames of 1/60 s must count as half a second
    EXPECT_EQ(order.back(), "half");
}

// If new events joined the running delivery, a callback that posts itself again with no delay
// would keep the frame from ever ending.
TEST_F(EventQueueTest, AnEventPostedWhileDeliveringWaitsForTheNextFrame) {
    Queue().Post(0.0, [this] {
        order.push_back("first");
        Queue().Post(0.0, [this] { order.push_back("second"); });
    });
    Step();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

// The owner is just an address used as a tag. "owned" is due in the same frame in which "first"
// cancels it, so cancelling must also reach events whose delivery round has already begun.
TEST_F(EventQueueTest, CancellingAnOwnerDropsItsEventsAlsoLaterInTheSameFrame) {
    int owner = 0;
    const uint64_t cancelled = Queue().Post(0.0, [this] { order.push_back("cancelled by id"); });
    Queue().Cancel(cancelled);
    Queue().Post(0.0, [this, &owner] {
        order.push_back("first");
        Queue().CancelOwner(&owner);
    });
    Queue().Post(
        0.0, [this] { order.push_back("owned"); }, &owner);
    Queue().Post(0.0, [this] { order.push_back("unowned"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "unowned"}));
    // Cancelled events must not linger in the count.
    EXPECT_EQ(Queue().PendingCount(), 0);
}

// The exception must not leave the delivery loop, or "after" would be lost along with it.
TEST_F(EventQueueTest, AFailingEventIsLoggedAndTheOthersStillRun) {
    Queue().Post(0.0, [] { throw std::runtime_error("handler broke"); });
    Queue().Post(0.0, [this] { order.push_back("after"); });
    Step();
    EXPECT_EQ(order, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "handler broke"));
}

// The old initialization would have answered within the second stepped here. Its event goes away
// with the old services, so no callback reaches a subscriber of a replaced service.
TEST_F(EventQueueTest, InstallingNewServicesDropsTheOldServicesEvents) {
    int initialized = 0;
    platform::Services::Get().GetAdMediation().initialized.Subscribe([&] { ++initialized; });
    platform::Services::Get().GetAdMediation().InitializeSdk();
    Install();
    StepSeconds(1.0);
    EXPECT_EQ(initialized, 0);
    // This asks the new queue, which shows that the old events were not carried over into it.
    EXPECT_EQ(Queue().PendingCount(), 0);
}

}  // namespace
