// The end panel of a time-attack round: its fade, and its home and replay buttons carried through
// the scene flow (the hunting field with the HUD, the round's scene added on top, the home scene).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/SceneInfo.h"
#include "game/app/SceneTransition.h"
#include "services/ads/AdsManager.h"
#include "tests/game/hunt/TimeAttackFixture.h"

namespace hunttest {
namespace {

// Plays a time-attack round through to its end panel, then checks the panel's fade, what its
// buttons change at once and which scene follows. The constructor registers what loading the
// hunting field or the round builds, so a reload gives the tests a new HUD or round to look at.
// Time scale, ad request and mode are read straight after a press, while the scene change needs
// frames to run. Heard events pile up across steps, so the button and replay tests clear them
// before the part they count.
class UIScreenEndGameTest : public TimeAttackTest {
protected:
    UIScreenEndGameTest() {
        systems->AddComponent<AdsManager>();
        systems->AddComponent<Vorn::Prefab::Manager::PrefabManager>();
        auto* transition = systems->AddComponent<SceneTransition>();
        systems->AddComponent<engine::Canvas>();
        auto* cover = systems->AddComponent<engine::CanvasGroup>();
        cover->SetAlpha(0.0f);
        cover->blocksRaycasts = false;
        transition->loadingScreen = cover;
        auto& scenes = runtime.GetSceneManager();
        // The scene transition and its cover sit on this object, so it has to survive the very
        // load that the transition carries out.
        scenes.KeepAcrossLoads(systems);
        // The builders capture the fixture and run again on each load of their scene. The home
        // scene has none, as only its name is checked.
        scenes.SetBuildList({
            {std::string(SceneInfo::SIMULATION), nullptr},
            {std::string(SceneInfo::ENVIRONMENT),
             [this](engine::Scene&) {
                 GameObject::Create("Spawner")->AddComponent<EnemySpawner>();
                 BuildHud();
             }},
            {std::string(SceneInfo::TIME_ATTACK),
             [this](engine::Scene&) {
                 AddRound(2);
                 round->tmpKill->SetText("0");
                 ++roundsBuilt;
             }},
        });
    }

    // A round played to its end panel, with one duck shot.
    void PlayToThePanel() {
        auto& scenes = runtime.GetSceneManager();
        // The field goes first because this load replaces whatever an earlier case left; the
        // additive load after it keeps the HUD in place for the round.
        scenes.LoadScene(SceneInfo::ENVIRONMENT);
        scenes.LoadScene(SceneInfo::TIME_ATTACK, engine::LoadSceneMode::Additive);
        Run(3.5);
        round->UpdateKill(1);
        // With the 3.5 above this makes 7.1 in all; the closing 0.6 leaves room for the
        // half-second fade, so the alpha below is exactly 1.
        Run(1.5 + 1.5 + 0.6);
        ASSERT_FLOAT_EQ(panel->cvg->GetAlpha(), 1.0f);
        ASSERT_EQ(panel->tmpDuckKills->GetText(), "1");
    }

    // Goes up each time the round's scene is built: 1 after PlayToThePanel, 2 once a replay has
    // loaded it again.
    int roundsBuilt = 0;

    std::vector<std::string> Placements() const {
        std::vector<std::string> placements;
        for (const auto& a : Heard("ad_call")) {
            placements.push_back(a.fields.at("placement"));
        }
        return placements;
    }
};

TEST_F(UIScreenEndGameTest, ShowFadesInOverHalfASecondOfRealTimeAndCatchesTouchesAtOnce) {
    Step();  // the HUD's start hides the panel
    // With scaled time stopped, only a fade that counts real time can move.
    engine::Time::SetTimeScale(0.0f);
    panel->Show(7, 140);
    EXPECT_TRUE(panel->cvg->blocksRaycasts);
    EXPECT_EQ(panel->tmpDuckKills->GetText(), "7");
    EXPECT_EQ(panel->tmpCoin->GetText(), "140");
    Run(0.25);
    EXPECT_GT(panel->cvg->GetAlpha(), 0.0f);
    EXPECT_LT(panel->cvg->GetAlpha(), 1.0f);
    // 0.25 + 0.3 = 0.55, just past the half second. Hide is then read with no frame between, so it
    // has to take effect at once.
    Run(0.3);
    EXPECT_FLOAT_EQ(panel->cvg->GetAlpha(), 1.0f);
    panel->Hide();
    EXPECT_FLOAT_EQ(panel->cvg->GetAlpha(), 0.0f);
    EXPECT_FALSE(panel->cvg->blocksRaycasts);
    // The trace tells a shown panel; the hide at the HUD's start was of a panel never shown.
    for (const char* event : {"screen_shown", "screen_hidden"}) {
        ASSERT_EQ(Heard(event).size(), 1u) << event;
        EXPECT_EQ(Heard(event)[0].fields.at("screen"), "UIScreenEndGame") << event;
    }
}

TEST_F(UIScreenEndGameTest, ButtonsRestoreTheTimeScaleThenGoHomeOrReplayBehindAnAd) {
    struct Case {
        const char* name;
        std::function<void(UIScreenEndGame&)> press;
        const char* placement;
        GameMode mode;
        std::string_view scene;  // the active scene afterwards
    };
    const Case cases[] = {
        {"home", [](UIScreenEndGame& p) { p.OnClicked_BtnHome(); }, "time_attack_home",
         GameMode::SIMULATION, SceneInfo::SIMULATION},
        {"replay", [](UIScreenEndGame& p) { p.OnClicked_BtnReplay(); }, "time_attack_replay",
         GameMode::TIME_ATTACK, SceneInfo::ENVIRONMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one world, and the home case leaves the mode at SIMULATION, so it is
        // set again here.
        game->SetCurrentMode(GameMode::TIME_ATTACK);
        heard.clear();
        PlayToThePanel();
        engine::Time::SetTimeScale(0.0f);  // paused from the HUD behind the panel
        c.press(*panel);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        // The events were cleared before the round was played, so this also shows that playing to
        // the panel asks for no ad.
        EXPECT_EQ(Placements(), std::vector<std::string>{c.placement});
        EXPECT_EQ(game->CurrentMode(), c.mode);
        Run(3.0);
        // After a replay the active scene is the hunting field, not the round, because the round
        // is only added on top of it.
        EXPECT_EQ(runtime.GetSceneManager().GetActiveScene()->GetName(), c.scene);
    }
}

TEST_F(UIScreenEndGameTest, ReplayStartsANewRoundFromZeroWithTheGetReadyCount) {
    PlayToThePanel();
    heard.clear();
    panel->OnClicked_BtnReplay();
    // Stops on the frame that builds the second round, so the zeros below are read before it can
    // play on. The time limit turns a replay that never loads into a failure instead of an endless
    // loop.
    while (roundsBuilt < 2) {
        Step();
        ASSERT_LT(Now(), 60.0) << "the round's scene never came back";
    }
    EXPECT_EQ(round->Kills(), 0);
    EXPECT_EQ(round->Money(), 0);
    EXPECT_EQ(round->tmpKill->GetText(), "0");
    std::vector<std::string> counts;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        // Keeps a text only when it differs from the last one kept, so a number shown for many
        // frames is listed once; the empty check must come first, as back() needs an element.
        if (Active(ui->tmpCountdown.Get()) &&
            (counts.empty() || counts.back() != ui->tmpCountdown->GetText())) {
            counts.push_back(ui->tmpCountdown->GetText());
        }
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(Heard("round_started").size(), 1u);
}

}  // namespace
}  // namespace hunttest
