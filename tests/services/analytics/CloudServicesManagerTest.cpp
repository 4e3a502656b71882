// CloudServicesManager: the dependency poll, once a second of scaled time, that sets up the remote
// values on every check that answers "available" and gives up after its allowed checks.

#include "services/analytics/CloudServicesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/Services.h"
#include "services/analytics/RemoteConfigControl.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

// The desktop remote configuration whose dependency checks answer the given statuses in turn (the
// last one repeats), each after `latency` seconds.
class ScriptedChecks : public platform::DesktopRemoteConfig {
public:
    // `answers` must hold at least one status, since the last one is repeated once the list runs
    // out.
    ScriptedChecks(platform::Services& services, std::vector<platform::DependencyStatus> answers,
                   double latency)
        : DesktopRemoteConfig(services.Config(), services.Queue()),
          queue_(services.Queue()),
          answers_(std::move(answers)),
          latency_(latency) {}
    // Drops answers still waiting in the queue, so none reaches the poll after this service is
    // gone.
    ~ScriptedChecks() override { queue_.CancelOwner(this); }

    void CheckAndFixDependencies(std::function<void(platform::DependencyStatus)> done) override {
        // Chosen when the check is made, not when it answers, so overlapping checks each keep
        // their own status. With three answers, the fourth check takes index min(3, 2) = 2, the
        // last one again.
        const platform::DependencyStatus status = answers_[std::min(next_, answers_.size() - 1)];
        ++next_;
        queue_.Post(
            latency_, [done = std::move(done), status] { done(status); }, this);
    }

private:
    platform::EventQueue& queue_;
    std::vector<platform::DependencyStatus> answers_;
    double latency_;
    std::size_t next_ = 0;
};

class CloudServicesManagerTest : public servicestest::AnalyticsTest {
protected:
    // The "Services" object with the poll and the remote values, over checks that answer in turn.
    void Start(std::vector<platform::DependencyStatus> answers, double latency = 0.2) {
        platform::ServicesConfig config;
        // Different from the 20 and 45 that the remote values hold before a fetch, so a test can
        // see whether one took place.
        config.remoteValues = {{"ads_interval", 7.0}, {"ads_inters_loop", 8.0}};
        platform::Services& services = Install(config);
        // Installed before the poll is added, so that its first check already gets a scripted
        // answer.
        services.SetRemoteConfig(std::make_unique<ScriptedChecks>(services, answers, latency));
        checks = &static_cast<ScriptedChecks&>(services.GetRemoteConfig());
        auto* root = engine::GameObject::Create("Services");
        remote = root->AddComponent<RemoteConfigControl>();
        manager = root->AddComponent<CloudServicesManager>();
    }
    // Counts by the start of the line only, whatever follows it. Every check that answers with a
    // missing dependency adds one.
    int NotReadyLogs() const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.message.rfind("Cloud services not ready", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    ScriptedChecks* checks = nullptr;
    RemoteConfigControl* remote = nullptr;
    CloudServicesManager* manager = nullptr;
};

constexpr platform::DependencyStatus kAvailable = platform::DependencyStatus::Available;
constexpr platform::DependencyStatus kMissing = platform::DependencyStatus::UnavailableMissing;

TEST_F(CloudServicesManagerTest, AServiceNeverReadyIsCheckedOnceASecondOfGameTimeAndGivenUp) {
    Start({kMissing});
    Run(0.5);
    EXPECT_EQ(NotReadyLogs(), 1) << "the first check starts with the manager";
    // That makes 1.3 seconds in all. Checks start at about 0 and 1 second and answer 0.2 later, so
    // the second answer is in and the third check is not yet due.
    Run(0.8);
    EXPECT_EQ(NotReadyLogs(), 2);

    // Five seconds with game time stopped would bring five more checks if the poll counted real
    // time.
    engine::Time::SetTimeScale(0.0f);
    Run(5.0);
    EXPECT_EQ(NotReadyLogs(), 2) << "the poll runs on while the game is paused";
    engine::Time::SetTimeScale(1.0f);

    // Twice as long as sixty checks need, so the count of 60 is the poll's own limit and not the
    // end of the run.
    Run(120.0);
    EXPECT_EQ(NotReadyLogs(), 60);
    EXPECT_FALSE(manager->isInitialized);
    EXPECT_EQ(remote->ads_interval, 20);
    EXPECT_EQ(remote->ads_inters_loop, 45);
    EXPECT_EQ(Logged("Fetching data..."), 0);
}

TEST_F(CloudServicesManagerTest, TheFirstAvailableCheckEndsThePollAndFetches) {
    Start({kMissing, kMissing, kAvailable});
    // The answers arrive at about 0.2, 1.2 and 2.2 seconds. The rest of the ten seconds leaves
    // time for the fetch, and for further checks if the poll did not stop.
    Run(10.0);
    EXPECT_EQ(NotReadyLogs(), 2);
    EXPECT_TRUE(manager->isInitialized);
    EXPECT_EQ(Logged("Cloud services ready"), 1) << "the poll went on after the service was ready";
    EXPECT_EQ(Logged("Fetching data..."), 1);
    EXPECT_EQ(remote->ads_interval, 7);
    EXPECT_EQ(remote->ads_inters_loop, 8);
}

TEST_F(CloudServicesManagerTest, EveryCheckThatAnswersAvailableSetsTheValuesUpAgain) {
    // Answers slower than the poll: the second check starts before the first one answers.
    Start({kAvailable}, 1.5);
    // Checks start at about 0 and 1 second and answer at 1.5 and 2.5. The first answer ends the
    // poll before a third check at 2 seconds, but the second check is already under way and sets
    // the values up once more, hence two of each line.
    Run(5.0);
    EXPECT_EQ(Logged("Cloud services ready"), 2);
    EXPECT_EQ(Logged("RemoteConfig configured and ready!"), 2);
    EXPECT_EQ(Logged("Fetching data..."), 2);
    EXPECT_EQ(remote->ads_interval, 7);
}

}  // namespace
