// Start-up as a player meets it: the persistent objects and the record before the first scene, the
// loading scene's wait in real time, the home scene and its screen, the first-run tutorial, and
// what the next launch makes of the saved record.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "framework/audio/SoundManager.h"
#include "framework/data/DataManager.h"
#include "framework/pool/PrefabManager.h"
#include "framework/ui/UIManager.h"
#include "game/app/SystemManager.h"
#include "game/app/TutorialManager.h"
#include "services/ads/AdsManager.h"
#include "tests/content/game/GameFixture.h"

namespace contenttest {
namespace {

using StartupTest = GameTest;

// These patterns name only the fields that matter: a heard event matches though it carries more,
// as the home scene's scene_loaded also holds a mode.
const nlohmann::json kHomeScene = {{"scene", "SimulationScene"}};
const nlohmann::json kHomeScreen = {{"screen", "UIScreenHome"}};
// Both fades are the same event on the same object, so only the active flag tells the overlay
// coming in from it going out.
const nlohmann::json kOverlayIn = {{"object", "TutorialOverlay"}, {"active", true}};
const nlohmann::json kOverlayOut = {{"object", "TutorialOverlay"}, {"active", false}};

TEST_F(StartupTest, BootMakesTheKeptObjectsAndSavesAFreshRecordBeforeTheLoadingScene) {
    Launch();

    ASSERT_TRUE(RemoteConfigControl::instance);
    ASSERT_TRUE(AdsManager::instance);
    // Held as a Ref because it is tested again after the loading scene has gone: a Ref turns false
    // when its object is destroyed, where a raw pointer would dangle.
    const engine::Ref<SystemManager> systems = engine::FindFirstObjectByType<SystemManager>();
    ASSERT_TRUE(systems);
    // Instance ids stand in for the order of creation, the lower id being the object made earlier.
    EXPECT_LT(AdsManager::instance->GetGameObject()->GetInstanceID(),
              systems->GetGameObject()->GetInstanceID())
        << "Services is made before Systems";
    const DataManager& data = DataManager::Instance();
    EXPECT_EQ(data.GetWeaponConfigs().size(), 20u);
    EXPECT_FALSE(data.GetIsCompletedTutorial());
    EXPECT_FALSE(SoundManager::Instance().GetAudioAsset()->dicClips.empty());
    EXPECT_GT(Vorn::Prefab::Manager::PrefabManager::Instance().CountAllPooled(), 0);

    const int saved = IndexOf("save_written");
    const int loading = IndexOf("scene_loaded", {{"scene", "LoadingScene"}});
    ASSERT_GE(saved, 0) << "a fresh record is saved at once";
    // An event that was not heard has a negative index, so this also fails if the loading scene
    // never loaded.
    EXPECT_LT(saved, loading);
    EXPECT_EQ(heard[saved].fields["path"], (dataDir / "DATA_SAVE").string());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "DATA_SAVE"));

    ASSERT_TRUE(RunUntilHeard("screen_shown", kHomeScreen));
    EXPECT_TRUE(systems) << "Systems went with the loading scene";
    EXPECT_TRUE(RemoteConfigControl::instance) << "Services went with the loading scene";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "only works for root objects"), 0);
}

TEST_F(StartupTest, LoadingSceneWaitsSixRealSecondsThenOpensTheHomeSceneAndItsScreen) {
    // The second pass at half speed tells real time from game time: the six-second wait must not
    // stretch, while the home screen's short delay must double.
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        Launch();
        runtime->GetClock().SetTimeScale(timeScale);
        ASSERT_TRUE(RunUntilHeard("screen_shown", kHomeScreen, 10.0));

        const Heard* ad = Find("ad_call", {{"kind", "app_open"}});
        const Heard* cover = Find("overlay_fade", {{"object", "LoadingCover"}, {"active", true}});
        const Heard* home = Find("scene_loaded", kHomeScene);
        const Heard* menus = Find("screen_hidden", kHomeScreen);  // registration hides screens
        const Heard* screen = Find("screen_shown", kHomeScreen);
        ASSERT_TRUE(ad && cover && home && menus && screen);
        // The wait may not end early, but it can only end on a frame, hence the two frames of
        // slack above six seconds.
        EXPECT_GE(ad->time, 6.0);
        EXPECT_LT(ad->time, 6.0 + 2 * kFrame);
        EXPECT_EQ(cover->frame, ad->frame) << "the home scene's load starts with the ad offer";
        // A requested load takes effect one frame later, so the scene arrives in the frame after
        // the ad offer.
        EXPECT_EQ(home->frame, ad->frame + 1);
        EXPECT_EQ(home->fields["mode"], "single");
        EXPECT_EQ(menus->frame, home->frame) << "the menus initialise as the home scene starts";
        // This delay runs in scaled time: 0.1 s at scale 1, 0.1 / 0.5 = 0.2 s at scale 0.5. The
        // 1e-9 absorbs rounding when the difference is exactly one frame.
        EXPECT_NEAR(screen->time - home->time, 0.1 / timeScale, kFrame + 1e-9);
        EXPECT_TRUE(AdsManager::instance->canShowAppOpenAds);
    }
}

TEST_F(StartupTest, WithoutTheAppOpenSwitchTheHomeSceneLoadsAtOnce) {
    // 2 is tried beside 0 to show that a non-zero value alone does not switch the offer on.
    for (const int appOpenAds : {0, 2}) {
        SCOPED_TRACE(appOpenAds);
        // The edit goes in with Launch so that the value is in place before the first frame is
        // stepped.
        Launch([appOpenAds] {
            EditRemoteValues(
                [appOpenAds](RemoteConfigControl& values) { values.appOpenAds = appOpenAds; });
        });
        Step(2);
        const Heard* home = Find("scene_loaded", kHomeScene);
        ASSERT_NE(home, nullptr);
        // Frame 2 fits a load requested in frame 1, with the same one-frame gap as after the full
        // wait.
        EXPECT_EQ(home->frame, 2);
        EXPECT_EQ(Find("ad_call"), nullptr);
    }
}

TEST_F(StartupTest, FirstRunShowsTheTutorialASecondAfterTheMenusAndCountsDown) {
    Launch();
    ASSERT_TRUE(RunUntilHeard("scene_loaded", kHomeScene));
    const double menusReady = Find("scene_loaded", kHomeScene)->time;
    const engine::Label& label = *TutorialManager::Instance().tmpCountDown;
    EXPECT_FALSE(DataManager::Instance().GetIsCompletedTutorial());

    ASSERT_TRUE(RunUntilHeard("overlay_fade", kOverlayIn));
    // Copied rather than kept as a pointer, since the countdown below records more events and its
    // times are measured from this one.
    const Heard overlay = *Find("overlay_fade", kOverlayIn);
    EXPECT_NEAR(overlay.time - menusReady, 1.0, kFrame + 1e-9);
    EXPECT_DOUBLE_EQ(overlay.fields["duration"].get<double>(), 0.5);
    EXPECT_TRUE(DataManager::Instance().GetIsCompletedTutorial())
        << "the tutorial counts as done from the moment the overlay shows";
    EXPECT_EQ(label.GetText(), "10") << "the authored text stays for the first second";

    // The countdown reaches 0 ten seconds after the overlay shows, so twelve leaves a margin.
    ASSERT_TRUE(RunUntilHeard("overlay_fade", kOverlayOut, 12.0));
    const std::vector<Heard> counts = All("label_set", {{"object", "CountDown"}});
    std::vector<std::string> texts;
    for (size_t i = 0; i < counts.size(); ++i) {
        texts.push_back(counts[i].fields["text"]);
        // The first change, to 9, is due at 1 s and the tenth, to 0, at 10 s. The tolerance stays
        // at one frame throughout, so a lag that added up from tick to tick would fail.
        EXPECT_NEAR(counts[i].time - overlay.time, static_cast<double>(i + 1), kFrame + 1e-9);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(label.GetText(), "0");
    const Heard* out = Find("overlay_fade", kOverlayOut);
    EXPECT_EQ(out->frame, counts.back().frame) << "the fade-out starts as 0 shows";
    EXPECT_DOUBLE_EQ(out->fields["duration"].get<double>(), 0.2);
}

TEST_F(StartupTest, NextLaunchShowsTheTutorialUnlessTheRecordWasSavedCompleted) {
    struct Case {
        const char* name;
        std::function<void()> endFirstRun;
        bool tutorialAgain;
    };
    const Case cases[] = {
        {"paused during the countdown, which saves",
         [this] {
             // At 5 the overlay has been up for five seconds, so the tutorial is already marked
             // completed in memory; the cases differ in whether that mark reaches the disk.
             ASSERT_TRUE(RunUntilHeard("label_set", {{"text", "5"}}));
             runtime->SetApplicationPaused(true);
         },
         false},
        {"killed during the countdown, unsaved",
         [this] {
             // With neither a pause nor a quit after this, the mark is lost with the process and
             // the next launch reads the earlier, uncompleted record.
             ASSERT_TRUE(RunUntilHeard("label_set", {{"text", "5"}}));
         },
         true},
        {"quit before the overlay showed",
         [this] {
             // The home screen shows 0.1 s after the scene loads and the overlay after 1 s, so
             // this quit falls between them, while the tutorial is still uncompleted.
             ASSERT_TRUE(RunUntilHeard("screen_shown", kHomeScreen));
             runtime->Quit();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old runtime goes first, so no running game is using the data directory when it is
        // deleted. Each case then begins as a true first run.
        runtime.reset();
        std::filesystem::remove_all(dataDir);
        Launch();
        c.endFirstRun();

        // The data directory is left alone this time: what the first run saved is what this launch
        // reads.
        Launch();
        ASSERT_TRUE(RunUntilHeard("screen_shown", kHomeScreen, 10.0));
        // The overlay is due about 0.9 s after the home screen, so 1.5 s is long enough for its
        // absence to mean that the tutorial was skipped.
        Run(1.5);
        EXPECT_EQ(Find("overlay_fade", kOverlayIn) != nullptr, c.tutorialAgain);
        EXPECT_GE(Find("ad_call", {{"kind", "app_open"}})->time, 6.0)
            << "the loading scene waits as on the first run";
        EXPECT_NEAR(
            Find("screen_shown", kHomeScreen)->time - Find("scene_loaded", kHomeScene)->time, 0.1,
            kFrame + 1e-9);
    }
}

}  // namespace
}  // namespace contenttest
