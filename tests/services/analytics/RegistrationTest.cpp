// The analytics managers register the way every live-services manager does: the first one stays
// across scene loads, and a copy made beside it removes its object without doing the first one's
// work, even in the frame before it is gone.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"
#include "platform/Services.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/CloudServicesManager.h"
#include "services/analytics/RemoteConfigControl.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

// The work only the registered manager may do, counted after both copies had their first frame.
struct Poll {
    using Manager = CloudServicesManager;
    // Counts the checks made so far from the log. This relies on the dependencies being
    // unavailable, as only such checks leave this line.
    static int Work(engine::Runtime& runtime, const engine::LogCapture& log) {
        (void)runtime;
        int checks = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            checks += entry.message.rfind("Cloud services not ready", 0) == 0 ? 1 : 0;
        }
        return checks;
    }
};

struct FirstPause {
    using Manager = AnalyticsManager;
    // Listens only around one pause and counts the play-time events it causes. That event is
    // logged once per install, so a second call in the same test would find none.
    static int Work(engine::Runtime& runtime, const engine::LogCapture& log) {
        (void)log;
        int events = 0;
        const int listener = engine::TraceBus::AddListener([&events](std::string_view event,
                                                                     const nlohmann::json& fields) {
            events += event == "analytics" && fields.value("name", "") == "times_per_first_section"
                          ? 1
                          : 0;
        });
        runtime.SetApplicationPaused(true);
        runtime.SetApplicationPaused(false);
        // The listener refers to the local counter, so it must be removed before returning.
        engine::TraceBus::RemoveListener(listener);
        return events;
    }
};

template <class T>
class AnalyticsRegistrationTest : public servicestest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        platform::ServicesConfig config;
        // Every check then logs a line that Poll can count, and the poll does not end on a ready
        // service.
        config.dependenciesAvailable = false;
        Install(config);
        runtime.GetSceneManager().SetBuildList({{"Home", nullptr}, {"Hunt", nullptr}});
        // A scene must be current before the objects are made, so that loading the next one would
        // take them along unless they are kept.
        runtime.GetSceneManager().LoadScene("Home");
    }
    engine::GameObject* MakeServices(const char* name) {
        auto* root = engine::GameObject::Create(name);
        root->AddComponent<RemoteConfigControl>();
        root->template AddComponent<typename T::Manager>();
        return root;
    }
};

using Kinds = ::testing::Types<Poll, FirstPause>;
TYPED_TEST_SUITE(AnalyticsRegistrationTest, Kinds);

TYPED_TEST(AnalyticsRegistrationTest, TheFirstStaysAndALaterCopyGoesWithoutDoingItsWork) {
    using Manager = typename TypeParam::Manager;
    // References that turn false once their object is destroyed, so they can be tested after the
    // copy has gone. The order of these two lines decides which manager is registered.
    const engine::Ref<engine::GameObject> first = this->MakeServices("Services");
    const engine::Ref<engine::GameObject> copy = this->MakeServices("Services(2)");
    // Checked with both objects still present: the copy must not take over the registration even
    // for a moment.
    ASSERT_EQ(Manager::instance.Get(), first->template GetComponent<Manager>());

    // Shorter than the one-second poll, so the registered manager has made one check. A copy that
    // started polling in its last frame would bring the count to two.
    this->Run(0.5);
    EXPECT_FALSE(copy) << "the later copy kept its object";
    EXPECT_EQ(TypeParam::Work(this->runtime, this->log), 1);

    this->runtime.GetSceneManager().LoadScene("Hunt");
    EXPECT_TRUE(first) << "the registered manager went with the scene";
}

}  // namespace
