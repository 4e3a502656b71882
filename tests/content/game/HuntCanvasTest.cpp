// The hunt's HUD as the game builds it in a time-attack hunt: what the scene sets on the HUD's
// components, where the banners rest, and its controls clicked as a finger clicks them: each
// reaches the operation it is bound to, and in each state of the HUD the widgets a script presses
// are the topmost widget at their centre.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "content/scenes/HuntCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/data/DataManager.h"
#include "game/app/GameManager.h"
#include "game/app/SceneInfo.h"
#include "game/hud/Crosshair.h"
#include "game/hud/IngameUIManger.h"
#include "game/hud/UISettingIngame.h"
#include "game/hunt/UIScreenEndGame.h"
#include "game/hunt/UITimeAttack.h"
#include "kit/scripts/WeaponSystems.h"
#include "tests/content/game/HomeSceneFixture.h"

namespace contenttest {
namespace {

using engine::GameObject;

// Takes the game from the home screen into a time-attack hunt and checks the HUD there, by widget
// path, for wiring, first state, layout and response to presses. SetUp enters the hunt through
// ToHunt, and the two tests that walk through several states use Relaunch between them, so that
// each state starts from an untouched HUD. Pause, OpenSettings and ShowEndPanel bring the HUD into
// the state a case needs. Checks on reported events read the list of heard events, which therefore
// has to be emptied before the action under test.
class HuntCanvasTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        ToHunt();
    }

    // From the home screen into a time-attack hunt, its cover gone and its HUD started.
    void ToHunt() {
        // The mode change only starts the loading, so the wait for the scene's event comes before
        // anything looks up a widget of the hunt.
        GameManager::Instance().ChangeGameMode(GameMode::TIME_ATTACK);
        ASSERT_TRUE(
            RunUntilHeard("scene_loaded", {{"scene", std::string(SceneInfo::TIME_ATTACK)}}));
        Run(1.0);
        // Drops the load event just waited for, otherwise Loaded would take it for a later load of
        // the same scene.
        heard.clear();
    }
    // A fresh launch straight into the hunt.
    void Relaunch() {
        // Going through the home screen builds the scenes anew, so a widget pointer taken before
        // this call must not be used after it. Look widgets up again by path.
        ToHome();
        ToHunt();
    }

    static IngameUIManger& Hud() { return *ComponentAt<IngameUIManger>("HuntCanvas"); }
    static engine::CanvasGroup& SettingsGroup() {
        return *ComponentAt<engine::CanvasGroup>("HuntCanvas/SettingsPanel");
    }
    // The end panel opened as the round opens it, its fade done.
    void ShowEndPanel() {
        // The two numbers are sample results, and no test here reads them back from the panel.
        ComponentAt<UIScreenEndGame>("HuntCanvas/EndGame")->Show(7, 120);
        Run(0.6);
    }
    void Pause() {
        Click("HuntCanvas/Pause");
        // The press on Pause reports a placement of its own, which would otherwise count towards
        // the next action.
        heard.clear();
    }
    // The settings button lies on the pause panel, so the way to the settings leads through Pause,
    // and closing them comes back to a paused game.
    void OpenSettings() {
        Pause();
        Click("HuntCanvas/PausePanel/Settings");
    }
    // Answers for the time since the events were last cleared, not for what is loaded now. Clear
    // them before the action whose load is to be seen.
    bool Loaded(std::string_view scene) const {
        return Find("scene_loaded", {{"scene", std::string(scene)}}) != nullptr;
    }
};

TEST_F(HuntCanvasTest, EverySceneFieldPointsAtItsWidget) {
    const IngameUIManger& hud = Hud();
    const auto& arms = *ComponentAt<Crosshair>("HuntCanvas/Crosshair");
    const auto& round = *ComponentAt<UITimeAttack>("HuntCanvas/TimeAttack");
    const auto& end = *ComponentAt<UIScreenEndGame>("HuntCanvas/EndGame");
    const auto& settings = *ComponentAt<UISettingIngame>("HuntCanvas/SettingsPanel");
    struct Case {
        const char* path;
        GameObject* field;
    };
    // Some paths appear twice because two fields point at one object: the end panel is both the
    // HUD's screen and the object of its own canvas group, and the settings panel likewise. For
    // the three bonuses the field is the inner Banner, not the object around it.
    const Case cases[] = {
        {"HuntCanvas/Money", ObjectOf(hud.tmpMoney)},
        {"HuntCanvas/Ammo", ObjectOf(hud.tmpAmmo)},
        {"HuntCanvas/PausePanel", ObjectOf(hud.pause)},
        {"HuntCanvas/SettingsPanel", ObjectOf(hud.settingIngame)},
        {"HuntCanvas/Scope", ObjectOf(hud.scope)},
        {"HuntCanvas/TimeAttack", ObjectOf(hud.timeAttackModeGroup)},
        {"HuntCanvas/Survive", ObjectOf(hud.surviveModeGroup)},
        {"HuntCanvas/Freeze/Banner", ObjectOf(hud.freeze)},
        {"HuntCanvas/Frenzy/Banner", ObjectOf(hud.frenzy)},
        {"HuntCanvas/Bonus/Banner", ObjectOf(hud.bonus)},
        {"HuntCanvas/EndGame", ObjectOf(hud.screenEndGame)},
        {"HuntCanvas/Crosshair/Top", ObjectOf(arms.top)},
        {"HuntCanvas/Crosshair/Down", ObjectOf(arms.down)},
        {"HuntCanvas/Crosshair/Left", ObjectOf(arms.left)},
        {"HuntCanvas/Crosshair/Right", ObjectOf(arms.right)},
        {"HuntCanvas/TimeAttack/Countdown", ObjectOf(round.tmpCountdown)},
        {"HuntCanvas/TimeAttack/Timer", ObjectOf(round.tmpTimer)},
        {"HuntCanvas/TimeAttack/Duck", ObjectOf(round.tmpDuck)},
        {"HuntCanvas/TimeAttack/Clock", ObjectOf(round.imgClock)},
        {"HuntCanvas/TimeAttack/PauseClock", ObjectOf(round.imgPauseClock)},
        {"HuntCanvas/TimeAttack/FreezeScreen", ObjectOf(round.imgFreezeScreen)},
        {"HuntCanvas/EndGame/Kills", ObjectOf(end.tmpDuckKills)},
        {"HuntCanvas/EndGame/Coins", ObjectOf(end.tmpCoin)},
        {"HuntCanvas/EndGame", ObjectOf(end.cvg)},
        {"HuntCanvas/SettingsPanel", ObjectOf(settings.cvg)},
        {"HuntCanvas/SettingsPanel/Music", ObjectOf(settings.music)},
        {"HuntCanvas/SettingsPanel/Sound", ObjectOf(settings.sound)},
        {"HuntCanvas/SettingsPanel/Haptic", ObjectOf(settings.haptic)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // This check has to come first: with the widget missing and the field unset, both sides of
        // the comparison below would be null and it would pass.
        ASSERT_NE(At(c.path), nullptr);
        EXPECT_EQ(c.field, At(c.path));
    }
    // The label the time-attack scene binds to the round's kill counter.
    EXPECT_NE(ComponentAt<engine::Label>(content::kHuntKillLabelPath), nullptr);
    // The range from 0 to 1 is what lets a press at the middle of a slider stand for a stored
    // volume of 0.5 in the button test.
    for (const engine::Ref<engine::Slider>& slider : {settings.music, settings.sound}) {
        EXPECT_EQ(slider->GetMinValue(), 0.0f);
        EXPECT_EQ(slider->GetMaxValue(), 1.0f);
    }
}

TEST_F(HuntCanvasTest, TheHuntStartsWithOnlyTheModesWidgetsShown) {
    struct Case {
        const char* path;
        bool shown;
    };
    const Case cases[] = {
        {"HuntCanvas/Crosshair/Top", true}, {"HuntCanvas/TimeAttack", true},
        {"HuntCanvas/Survive", false},      {"HuntCanvas/Scope", false},
        {"HuntCanvas/PausePanel", false},   {"HuntCanvas/Freeze", false},
        {"HuntCanvas/Frenzy", false},       {"HuntCanvas/Bonus", false},
    };
    for (const Case& c : cases) {
        // Asks for the state in the hierarchy, so a widget whose own flag is on still counts as
        // hidden when a parent is off.
        EXPECT_EQ(At(c.path)->IsActiveInHierarchy(), c.shown) << c.path;
    }
    // The settings and end panels are missing from the table because they are hidden by a group
    // alpha of 0, so their active state would not tell whether they show.
    EXPECT_EQ(SettingsGroup().GetAlpha(), 0.0f);
    EXPECT_EQ(ComponentAt<engine::CanvasGroup>("HuntCanvas/EndGame")->GetAlpha(), 0.0f);
}

// A banner at rest is wholly above the canvas, out of sight; slid in, it lies wholly on it.
TEST_F(HuntCanvasTest, EachBannerRestsOutOfSightAndSlidesIntoView) {
    const engine::UiRect canvas = engine::RectTransform::Of(*At("HuntCanvas")).GetScreenRect();
    for (const char* name : {"Freeze", "Frenzy", "Bonus"}) {
        SCOPED_TRACE(name);
        engine::RectTransform& banner =
            engine::RectTransform::Of(*At(std::string("HuntCanvas/") + name + "/Banner"));
        EXPECT_EQ(banner.GetAnchoredPosition().y, IngameUIManger::kBannerHiddenY);
        // Screen y grows upwards, so a lower edge at or above the canvas's upper edge puts the
        // whole banner out of sight.
        EXPECT_GE(banner.GetScreenRect().min.y, canvas.max.y);

        // Sets the end position of the slide directly, so the layout is tested without starting a
        // bonus or waiting for the movement.
        banner.SetAnchoredPosition({0.0f, IngameUIManger::kBannerShownY});
        const engine::UiRect shown = banner.GetScreenRect();
        EXPECT_LE(shown.max.y, canvas.max.y);
        EXPECT_GE(shown.min.x, canvas.min.x);
        EXPECT_LE(shown.max.x, canvas.max.x);
    }
}

TEST_F(HuntCanvasTest, EachButtonReachesItsOperation) {
    // One press and its outcome: before brings up the panel that holds the widget and is left null
    // when the widget shows from the start, and check runs after the click. The functions look
    // widgets up when they run, since the table is built once while the scenes are rebuilt between
    // cases.
    struct Case {
        const char* path;
        std::function<void()> before;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"HuntCanvas/Pause", nullptr,
         [this] {
             EXPECT_EQ(AdPlacements(), std::vector<std::string>{"pause_game"});
             EXPECT_TRUE(At("HuntCanvas/PausePanel")->IsActiveInHierarchy());
             // A time scale of 0 is what halts the hunt, so Resume and Home below both have to
             // bring it back to 1.
             EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
         }},
        {"HuntCanvas/PausePanel/Resume", [this] { Pause(); },
         [this] {
             // The placement of the pause itself was cleared beforehand, so an empty list shows
             // that Resume reports none.
             EXPECT_TRUE(AdPlacements().empty());
             EXPECT_FALSE(At("HuntCanvas/PausePanel")->IsActiveInHierarchy());
             EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
         }},
        {"HuntCanvas/PausePanel/Settings", [this] { Pause(); },
         [] {
             EXPECT_EQ(SettingsGroup().GetAlpha(), 1.0f);
             // Blocking raycasts matters as much as the alpha: it makes the open panel catch
             // presses, and once closed it must let them through to the pause panel.
             EXPECT_TRUE(SettingsGroup().blocksRaycasts);
         }},
        {"HuntCanvas/SettingsPanel/Close", [this] { OpenSettings(); },
         [] {
             EXPECT_EQ(SettingsGroup().GetAlpha(), 0.0f);
             EXPECT_FALSE(SettingsGroup().blocksRaycasts);
             EXPECT_TRUE(At("HuntCanvas/PausePanel")->IsActiveInHierarchy());
         }},
        // A press at a slider's middle puts it half way; the panel stores what it is given.
        {"HuntCanvas/SettingsPanel/Music", [this] { OpenSettings(); },
         [] { EXPECT_NEAR(DataManager::Instance().GetMusic(), 0.5f, 0.01f); }},
        {"HuntCanvas/SettingsPanel/Sound", [this] { OpenSettings(); },
         [] { EXPECT_NEAR(DataManager::Instance().GetSound(), 0.5f, 0.01f); }},
        {"HuntCanvas/SettingsPanel/Haptic",
         [this] {
             // The click flips the toggle, so the stored setting is put to a known value before
             // the panel opens. Starting from true, one click has to store false.
             DataManager::Instance().SetHaptic(true);
             OpenSettings();
         },
         [] { EXPECT_FALSE(DataManager::Instance().GetHaptic()); }},
        {"HuntCanvas/PausePanel/Home", [this] { Pause(); },
         [this] {
             EXPECT_EQ(AdPlacements(), std::vector<std::string>{"back_home"});
             // Home is pressed while the game is paused, and a scale left at 0 would carry the
             // halt into the next scene.
             EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
             EXPECT_EQ(GameManager::Instance().CurrentMode(), GameMode::SIMULATION);
             // The mode changes with the click but the scene arrives later, so the load is waited
             // for while the mode is read at once.
             EXPECT_TRUE(RunUntil([this] { return Loaded(SceneInfo::SIMULATION); }));
         }},
        {"HuntCanvas/EndGame/Home", [this] { ShowEndPanel(); },
         [this] {
             EXPECT_EQ(AdPlacements(), std::vector<std::string>{"time_attack_home"});
             EXPECT_EQ(GameManager::Instance().CurrentMode(), GameMode::SIMULATION);
             EXPECT_TRUE(RunUntil([this] { return Loaded(SceneInfo::SIMULATION); }));
         }},
        {"HuntCanvas/EndGame/Replay", [this] { ShowEndPanel(); },
         [this] {
             EXPECT_EQ(AdPlacements(), std::vector<std::string>{"time_attack_replay"});
             // The mode is the same before and after a replay, so it is the load events below that
             // prove a new round began.
             EXPECT_EQ(GameManager::Instance().CurrentMode(), GameMode::TIME_ATTACK);
             EXPECT_TRUE(RunUntil([this] { return Loaded(SceneInfo::TIME_ATTACK); }));
             EXPECT_TRUE(Loaded(SceneInfo::ENVIRONMENT)) << "the field is not loaded afresh";
         }},
        {"HuntCanvas/Aim", nullptr,
         [] {
             EXPECT_TRUE(ComponentAt<Torvane::Scripts::WeaponSystems>(
                             "Player/Main Camera/WeaponSpaceOffset")
                             ->IsAiming());
         }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // SetUp has already entered the hunt for the first case. The later ones need a new launch,
        // as the case before may have left the game paused, a panel open or another scene loaded.
        if (!first) {
            Relaunch();
        }
        first = false;
        // Calling an empty std::function throws, so a case without preparation has to be skipped
        // here.
        if (c.before) {
            c.before();
        }
        // Comes after the preparation and right before the click, so that check sees only what
        // this press caused. Earlier, it would let in the placement of a pause or the load of the
        // hunt itself.
        heard.clear();
        Click(c.path);
        c.check();
    }
}

// In each state of the HUD, every widget that a script may press then is the topmost widget at
// its centre, inside the screen; and a modal panel keeps the controls under it from being pressed.
TEST_F(HuntCanvasTest, WhatAScriptPressesIsTopmostAtItsCentre) {
    // A state of the HUD with the function that enters it, the widgets that must take a press
    // there, and those that must not because a panel lies over them.
    struct Case {
        const char* state;
        std::function<void()> enter;
        std::vector<const char*> pressable;
        std::vector<const char*> covered;
    };
    // The controls of the running hunt serve both ways: they must take presses while hunting and
    // must not while paused.
    const std::vector<const char*> field = {"HuntCanvas/Fire", "HuntCanvas/Aim",
                                            "HuntCanvas/Reload", "HuntCanvas/Pause"};
    std::vector<const char*> ended = field;
    // The end panel is not modal: its two buttons join the field controls, which stay pressable
    // behind it, so that state lists nothing as covered.
    ended.insert(ended.end(), {"HuntCanvas/EndGame/Home", "HuntCanvas/EndGame/Replay"});
    const Case cases[] = {
        {"hunting", nullptr, field, {}},
        {"round over", [this] { ShowEndPanel(); }, ended, {}},
        {"paused",
         [this] { Pause(); },
         {"HuntCanvas/PausePanel/Resume", "HuntCanvas/PausePanel/Settings",
          "HuntCanvas/PausePanel/Home"},
         field},
        {"settings open",
         [this] { OpenSettings(); },
         {"HuntCanvas/SettingsPanel/Music", "HuntCanvas/SettingsPanel/Sound",
          "HuntCanvas/SettingsPanel/Haptic", "HuntCanvas/SettingsPanel/Close"},
         {"HuntCanvas/PausePanel/Resume", "HuntCanvas/PausePanel/Home", "HuntCanvas/Pause"}},
    };
    const glm::vec2 screen = engine::Canvas::GetScreenSize();
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (!first) {
            Relaunch();
        }
        first = false;
        if (c.enter) {
            c.enter();
        }
        for (const char* path : c.pressable) {
            GameObject* widget = At(path);
            ASSERT_NE(widget, nullptr) << path;
            const glm::vec2 centre = CentreOf(*widget);
            // The bounds are strict, so a centre exactly on the edge of the screen counts as off
            // it. This is asked apart from the press below to tell a misplaced widget from a
            // covered one.
            EXPECT_TRUE(centre.x > 0.0f && centre.x < screen.x && centre.y > 0.0f &&
                        centre.y < screen.y)
                << path << " lies off the screen";
            EXPECT_TRUE(TakesPressAtCentre(*widget)) << path << " is covered";
        }
        for (const char* path : c.covered) {
            // A covered widget may still be visible and active. What counts is that a press at its
            // centre goes to something else.
            EXPECT_FALSE(TakesPressAtCentre(*At(path))) << path << " can be pressed";
        }
    }
}

}  // namespace
}  // namespace contenttest
