// The offline cover: shown while the network is down, hidden when it returns (the ads asked to
// reconnect each time), and the OK button opening the Wi-Fi settings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "platform/DesktopDeviceBridge.h"
#include "platform/Reachability.h"
#include "services/ads/AdsManager.h"
#include "services/popups/PanelNoInternet.h"
#include "tests/services/popups/PopupFixture.h"

namespace servicestest {
namespace {

// A network the test switches by hand.
class HandNetwork : public platform::Reachability {
public:
    platform::NetworkReachability state =
        platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    platform::NetworkReachability GetReachability() const override { return state; }
};

class PanelNoInternetTest : public PopupFixture {
protected:
    // Built as a scene holds it: the cover hidden, the button set before the panel is created.
    PanelNoInternet* MakePanel() {
        engine::GameObject* root = engine::GameObject::Create("PanelNoInternet");
        root->SetActive(false);
        auto* panel = root->AddComponent<PanelNoInternet>();
        engine::GameObject* cover = engine::GameObject::Create("Content");
        cover->GetTransform()->SetParent(root->GetTransform());
        cover->SetActive(false);
        engine::GameObject* ok = engine::GameObject::Create("BtnOk");
        ok->GetTransform()->SetParent(cover->GetTransform());
        panel->_content = cover;
        panel->btnOk = ok->AddComponent<engine::Button>();
        root->SetActive(true);
        return panel;
    }
    HandNetwork& UseHandNetwork() {
        auto network = std::make_unique<HandNetwork>();
        HandNetwork& ref = *network;
        platform::Services::Get().SetReachability(std::move(network));
        return ref;
    }
    // The ads on their persistent object, with an SDK that did not come up while offline, so
    // each reconnect of the ads asks it to initialise again.
    void MakeAds() {
        config.sdkInitLatency = std::nullopt;
        InstallServices();
        AdsManager::instance = nullptr;
        engine::GameObject::Create("Services")->AddComponent<AdsManager>();
        Step();
    }
    // Steps one frame; true when the ads asked the SDK to initialise in it.
    bool StepAndSeeAdsReconnect() {
        const size_t before = trace.size();
        Step();
        for (size_t i = before; i < trace.size(); ++i) {
            if (trace[i].name == "ad_request" && trace[i].fields.value("kind", "") == "sdk") {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PanelNoInternetTest, CoversTheScreenWhileOfflineAndReconnectsTheAdsOnReturn) {
    config.networkReachable = false;
    config.networkChanges = {{1.0, true}, {2.0, false}, {3.0, true}};
    MakeAds();
    PanelNoInternet* panel = MakePanel();

    Step();
    EXPECT_TRUE(panel->IsShown()) << "offline from the first frame";
    EXPECT_TRUE(panel->_content->IsActiveSelf());

    // The network returns at 1 s and 3 s of the run and goes at 2 s.
    for (const double change : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(change);
        const bool returns = change != 2.0;
        const size_t changes = Events("network").size();
        while (Events("network").size() == changes && runtime.GetClock().GetUnscaledTime() < 5) {
            Step();
        }
        ASSERT_NEAR(runtime.GetClock().GetUnscaledTime(), change, 2 * kFrame);
        ASSERT_EQ(panel->IsShown(), returns) << "the panel looks in the next frame";
        EXPECT_EQ(StepAndSeeAdsReconnect(), returns) << "the ads reconnect when it returns";
        EXPECT_EQ(panel->IsShown(), !returns);
        EXPECT_EQ(panel->_content->IsActiveSelf(), !returns);
    }
}

TEST_F(PanelNoInternetTest, EitherKindOfNetworkCountsAsReachable) {
    MakeAds();
    HandNetwork& network = UseHandNetwork();
    PanelNoInternet* panel = MakePanel();
    Step();
    EXPECT_FALSE(panel->IsShown());

    for (const auto kind : {platform::NetworkReachability::ReachableViaLocalAreaNetwork,
                            platform::NetworkReachability::ReachableViaCarrierDataNetwork}) {
        network.state = platform::NetworkReachability::NotReachable;
        Step();
        ASSERT_TRUE(panel->IsShown());
        network.state = kind;
        EXPECT_TRUE(StepAndSeeAdsReconnect());
        EXPECT_FALSE(panel->IsShown());
        EXPECT_FALSE(panel->_content->IsActiveSelf());
    }
}

// A bridge whose settings screen cannot be opened.
class BrokenBridge : public platform::DesktopDeviceBridge {
public:
    using DesktopDeviceBridge::DesktopDeviceBridge;
    void StartActivity(const std::string&) override {
        throw std::runtime_error("no activity to start");
    }
};

TEST_F(PanelNoInternetTest, OkOpensTheWifiSettingsAndAFailureIsOnlyLogged) {
    config.networkReachable = false;
    InstallServices();
    PanelNoInternet* panel = MakePanel();
    Step();
    panel->btnOk->OnPointerClick(engine::PointerEventData{});
    ASSERT_EQ(Events("device_intent").size(), 1u);
    EXPECT_EQ(Events("device_intent")[0]["action"], "android.settings.WIFI_SETTINGS");

    platform::Services::Get().SetDeviceBridge(std::make_unique<BrokenBridge>(config));
    panel->btnOk->OnPointerClick(engine::PointerEventData{});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no activity to start"), 1);
    Step();
    EXPECT_TRUE(panel->IsShown());
}

}  // namespace
}  // namespace servicestest
