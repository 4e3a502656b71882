#pragma once
// Fixture for the ad managers: a fresh runtime at 60 Hz with the engine systems and a fresh data
// folder; desktop device services with the ad-mediation service replaced by a fake the test drives
// (readiness set by hand, events raised by hand); the "Services" managers; and a record of the
// analytics details, toasts and app-open calls on the trace.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "engine/setup/EngineSystems.h"
#include "framework/data/DataManager.h"
#include "platform/AdMediation.h"
#include "platform/Services.h"
#include "platform/ServicesConfig.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/RemoteConfigControl.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/core/TestDataFolder.h"

namespace adstest {

// What one format of the fake holds: whether an ad is ready, and the scaled times of its loads.
struct FakeFormat {
    bool ready = false;
    int shows = 0;
    std::vector<double> loads;
};

class FakeMediation final : public platform::AdMediation {
public:
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override { ++initCalls; }
    bool IsInitialized() const override { return sdkReady; }

    void LoadInterstitial(const std::string&) override {
        inter.loads.push_back(engine::Time::CurrentTime());
    }
    bool IsInterstitialReady(const std::string&) const override { return inter.ready; }
    void ShowInterstitial(const std::string&, const std::string&) override {
        ++inter.shows;
        inter.ready = false;
    }
    void LoadRewardedAd(const std::string&) override {
        reward.loads.push_back(engine::Time::CurrentTime());
    }
    bool IsRewardedAdReady(const std::string&) const override { return reward.ready; }
    void ShowRewardedAd(const std::string&, const std::string&) override {
        ++reward.shows;
        reward.ready = false;
    }
    void CreateBanner(const std::string&, platform::BannerPosition) override {
        bannerCreates.push_back(engine::Time::CurrentTime());
    }
    void SetBannerExtraParameter(const std::string&, const std::string& key,
                                 const std::string& value) override {
        bannerParameters[key] = value;
    }
    void ShowBanner(const std::string&) override { bannerShown = true; }
    void HideBanner(const std::string&) override { bannerShown = false; }

    // The SDK finishes initialising.
    void CompleteInit() {
        sdkReady = true;
        initialized.Raise();
    }

    std::string sdkKey;
    int initCalls = 0;
    bool sdkReady = false;
    FakeFormat inter;
    FakeFormat reward;
    std::vector<double> bannerCreates;
    std::map<std::string, std::string> bannerParameters;
    bool bannerShown = false;
};

class AdsTest : public enginetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallEngineSystems();
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "analytics") {
                    details.push_back(fields["parameters"].value("placement", ""));
                    errors.push_back(fields["parameters"].value("error", ""));
                } else if (event == "platform_toast") {
                    toasts.push_back(fields.value("text", ""));
                } else if (event == "ad_call" && fields.value("kind", "") == "app_open") {
                    ++appOpenCalls;
                }
            });
        DataManager::Instance().SetIsCompletedTutorial(true);
    }
    void TearDown() override {
        engine::TraceBus::RemoveListener(listener_);
        RuntimeTest::TearDown();
    }

    // Desktop services from `config` with the fake mediation in place, then the "Services"
    // managers. `adsInterval` and `loop` are the remote values the ad manager reads.
    AdsManager& MakeAds(int adsInterval = 20, int loop = 45,
                        platform::ServicesConfig config = platform::ServicesConfig{}) {
        platform::Services& services = platform::Services::Install(config);
        auto fake = std::make_unique<FakeMediation>();
        sdk = fake.get();
        services.SetAdMediation(std::move(fake));
        engine::GameObject* root = engine::GameObject::Create("Services");
        RemoteConfigControl* remote = root->AddComponent<RemoteConfigControl>();
        remote->ads_interval = adsInterval;
        remote->ads_inters_loop = loop;
        root->AddComponent<AnalyticsManager>();
        return *root->AddComponent<AdsManager>();
    }
    // MakeAds with the SDK initialised and the loads of its initialisation done.
    AdsManager& ReadyAds(int adsInterval = 20, int loop = 45) {
        AdsManager& ads = MakeAds(adsInterval, loop);
        sdk->CompleteInit();
        Run(1.0);
        details.clear();
        return ads;
    }

    // Whole frames adding up to `seconds`.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    int Logged(std::string_view text) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.message == text ? 1 : 0;
        }
        return count;
    }

    // A fresh data folder (empty preferences) for each test.
    enginetest::TestDataFolder folder_{"ads"};
    FakeMediation* sdk = nullptr;
    // The "placement" and "error" parameters of each analytics event.
    std::vector<std::string> details;
    std::vector<std::string> errors;
    std::vector<std::string> toasts;
    int appOpenCalls = 0;

private:
    int listener_ = 0;
};

}  // namespace adstest
