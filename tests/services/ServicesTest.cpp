// The live-services stand-ins: how their managers register themselves, and the ad calls that run
// the caller's continuation at once.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"
#include "engine/setup/EngineSystems.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/analytics/RemoteConfigControl.h"

namespace {

// Checks two things: which copy of a manager owns its static `instance`, and what the ad calls do
// when no device services are installed. The fixture builds a runtime with the engine systems,
// loads "Home" and records the `ad_call` trace events. The typed tests run once for each type in
// `Managers` and expect the first copy to win, while `RemoteConfigControl` is held to the opposite
// rule. The ad tests share one table of calls, played once with a counting continuation and once
// with an empty one.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        engine::Log::SetStderrEnabled(false);
        engine::InstallEngineSystems();
        runtime.GetSceneManager().SetBuildList({{"Home", nullptr}, {"Hunt", nullptr}});
        runtime.GetSceneManager().LoadScene("Home");
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "ad_call") {
                    adCalls.push_back(fields);
                }
            });
    }
    // The listener captures `this`, so it has to be removed before the members it writes to are
    // destroyed.
    ~ServicesTest() override {
        engine::TraceBus::RemoveListener(listener_);
        engine::Log::SetStderrEnabled(true);
    }

    // Declared before `runtime`, so it is built first and destroyed last, and the capture spans
    // the runtime's whole life.
    engine::LogCapture log;
    engine::Runtime runtime;
    std::vector<nlohmann::json> adCalls;

private:
    int listener_ = 0;
};

template <class T>
class RegistrationTest : public ServicesTest {};

using Managers = ::testing::Types<AdsManager>;
TYPED_TEST_SUITE(RegistrationTest, Managers);

TYPED_TEST(RegistrationTest, FirstOneStaysAcrossLoadsAndALaterCopyRemovesItsObject) {
    const engine::Ref<TypeParam> first =
        engine::GameObject::Create("Services")->template AddComponent<TypeParam>();
    ASSERT_EQ(TypeParam::instance.Get(), first.Get());

    const engine::Ref<engine::GameObject> copyObject = engine::GameObject::Create("Services(2)");
    copyObject->template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance.Get(), first.Get());
    // One frame lets the copy's removal take effect; the Ref then tests false instead of dangling.
    // `this->` is needed because the base class depends on the type parameter.
    this->runtime.Step(1.0 / 60.0);
    EXPECT_FALSE(copyObject) << "the later copy kept its object";

    this->runtime.GetSceneManager().LoadScene("Hunt");
    EXPECT_TRUE(first) << "the registered manager went with the scene";
    EXPECT_EQ(TypeParam::instance.Get(), first.Get());
}

TYPED_TEST(RegistrationTest, TheNextOneRegistersOnceTheFirstIsGone) {
    auto* first = engine::GameObject::Create("Services")->template AddComponent<TypeParam>();
    // Destroyed without stepping a frame, so the slot has to be free by the time the next
    // component is added.
    engine::Object::DestroyImmediate(first->GetGameObject());
    auto* next = engine::GameObject::Create("Services")->template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance.Get(), next);
}

TEST_F(ServicesTest, RemoteValuesGoToTheLatestCopyWithoutRemovingAnyObject) {
    auto* first = engine::GameObject::Create("Services")->AddComponent<RemoteConfigControl>();
    const engine::Ref<engine::GameObject> copyObject = engine::GameObject::Create("Services(2)");
    auto* second = copyObject->AddComponent<RemoteConfigControl>();
    runtime.Step(1.0 / 60.0);
    // The latest copy takes over here, and the step before this gives any removal a frame in which
    // to show up.
    EXPECT_EQ(RemoteConfigControl::instance.Get(), second);
    EXPECT_TRUE(copyObject);
    EXPECT_FALSE(first->IsDestroyed());
}

// One ad call with the trace line it must give.
struct AdCase {
    std::string name;
    // Takes the continuation as a parameter, so one entry serves both the counting test and the
    // empty-function test.
    std::function<void(std::function<void()>)> call;
    nlohmann::json announced;
};

// The lambdas look up `AdsManager::instance` only when called, so a test must create the manager
// before it plays an entry.
std::vector<AdCase> AdCases() {
    return {
        {"interstitial",
         [](std::function<void()> done) {
             AdsManager::instance->ShowAdUnit(std::move(done), "tap_to_play");
         },
         {{"kind", "interstitial"}, {"placement", "tap_to_play"}, {"ignore_ads_interval", false}}},
        {"interstitial without the wait",
         [](std::function<void()> done) {
             AdsManager::instance->ShowAdUnit(std::move(done), "end_panel", true);
         },
         {{"kind", "interstitial"}, {"placement", "end_panel"}, {"ignore_ads_interval", true}}},
        {"rewarded",
         [](std::function<void()> done) {
             AdsManager::instance->ShowRewardVideo(std::move(done), "equip_gun_home");
         },
         {{"kind", "rewarded"}, {"placement", "equip_gun_home"}}},
        {"app open",
         [](std::function<void()> done) {
             AppOpenAdManager::Instance().ShowAdIfAvailable(std::move(done));
         },
         {{"kind", "app_open"}}},
    };
}

TEST_F(ServicesTest, AdCallsRunTheContinuationOnceInsideTheCall) {
    engine::GameObject::Create("Services")->AddComponent<AdsManager>();
    for (const AdCase& c : AdCases()) {
        SCOPED_TRACE(c.name);
        adCalls.clear();
        int runs = 0;
        c.call([&runs] { ++runs; });
        EXPECT_EQ(runs, 1);
        ASSERT_EQ(adCalls.size(), 1u);
        EXPECT_EQ(adCalls[0], c.announced);
        runtime.Step(1.0 / 60.0);
        // The count was already 1 before the frame; checking again afterwards catches a second,
        // deferred run.
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(ServicesTest, AdCallsRefuseAMissingContinuation) {
    engine::GameObject::Create("Services")->AddComponent<AdsManager>();
    for (const AdCase& c : AdCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(nullptr), engine::ArgumentError);
    }
    // The refusal must come before the announcement, so a rejected call leaves no trace line.
    EXPECT_TRUE(adCalls.empty());
}

}  // namespace
