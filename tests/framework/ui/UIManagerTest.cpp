// UIManager with ScreenBase and PopupBase: registration, switching screens with their fades on
// their time bases, the state errors, popups, and the back key.
//
// Index
//  - registration
//  - switching screens
//  - screen state errors and the by-name paths
//  - popups
//  - back key

#include <memory>

#include "MenuFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace menutest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Level = engine::LogLevel;

// An animator that shows which of the "Show" and "Hide" triggers was set last.
engine::Animator* AddShowHideAnimator(engine::GameObject& object) {
    // The states carry no clips, because the tests read only the name of the current state.
    auto controller = std::make_shared<engine::AnimatorController>("Panel");
    controller->AddTrigger("Show");
    controller->AddTrigger("Hide");
    controller->AddState("Idle", nullptr);
    controller->AddState("Shown", nullptr);
    controller->AddState("Hidden", nullptr);
    // Transitions from any state let each trigger work wherever the animator stands, so the
    // state's name always tells which trigger came last.
    controller->AddAnyStateTransition("Shown", {engine::AnimatorCondition::If("Show")});
    controller->AddAnyStateTransition("Hidden", {engine::AnimatorCondition::If("Hide")});
    return object.AddComponent<engine::Animator>(controller);
}

// --- registration --------------------------------------------------------------------------------

TEST_F(MenuTest, RegistrationHidesEachPanelOnceAndSkipsARepeatedClass) {
    auto* home = Add<HomeScreen>("Home");
    auto* settings = Add<SettingsScreen>("Settings");
    auto* homeCopy = Add<HomeScreen>("Home Copy");
    auto* rate = Add<RatePopup>("Rate");
    auto* rateCopy = Add<RatePopup>("Rate Copy");
    // The copies differ from the originals only in their object names. Registration goes by class,
    // so the second HomeScreen and the second RatePopup are refused.
    ui->arrScreens = {home, settings, homeCopy};
    ui->arrPopups = {rate, rateCopy};

    ui->OnInit();

    EXPECT_TRUE(ui->isInitiated);
    // This message is logged at error level although nothing has failed, so a test that expects no
    // errors must clear the log after OnInit().
    EXPECT_TRUE(log.Contains(Level::Error, "UIManager OnInit"));
    EXPECT_EQ(log.Count(Level::Error, "Invalid screen name UIScreenHome of gameObject Home Copy"),
              1);
    EXPECT_EQ(log.Count(Level::Error, "Invalid popup name UIPopupRate of gameObject Rate Copy"), 1);
    EXPECT_EQ(ui->GetScreen<HomeScreen>(), home) << "the first of a class wins";
    EXPECT_EQ(ui->GetPopup<RatePopup>(), rate);
    // The panel's name is its class name, not the name "Home" of its object. The by-name calls and
    // the log texts use this name.
    EXPECT_EQ(home->GetName(), "UIScreenHome");
    EXPECT_THAT(journal, ElementsAre("Home:init", "Settings:init", "Rate:init"));
    // The hidden state is set at once, while OnHide() waits for the fade, which is why no "hidden"
    // entry is in the journal yet.
    EXPECT_TRUE(home->IsHide() && settings->IsHide() && rate->IsHide());
    // A panel starts as neither shown nor hidden and gets its first state from registration.
    EXPECT_FALSE(homeCopy->IsHide() || homeCopy->IsShow()) << "a skipped screen is untouched";
    EXPECT_FALSE(Blocks(*home));

    Run(0.25);
    // A popup's hide fade is the shorter one.
    EXPECT_THAT(journal, ElementsAre("Home:init", "Settings:init", "Rate:init", "Rate:hidden",
                                     "Home:hidden", "Settings:hidden"));
}

// --- switching screens ---------------------------------------------------------------------------

TEST_F(MenuTest, ShowingAScreenFadesItInOnRealTimeWhileTheOldOneFadesOutOnScaledTime) {
    auto* home = Add<HomeScreen>("Home");
    auto* settings = Add<SettingsScreen>("Settings");
    engine::Animator* homeAnimator = AddShowHideAnimator(*home->GetGameObject());
    home->animator = homeAnimator;
    ui->arrScreens = {home, settings};
    ui->OnInit();
    // Lets the fades started by registration finish, so their late "hidden" entries cannot land in
    // the journal checked below.
    Run(0.25);
    EXPECT_EQ(homeAnimator->GetCurrentStateName(), "Hidden");
    ui->ShowScreen<HomeScreen>();
    Run(0.25);
    EXPECT_EQ(homeAnimator->GetCurrentStateName(), "Shown");
    EXPECT_EQ(Alpha(*home), 1.0f);
    journal.clear();

    // Paused: the new screen still fades in; the old one stops taking touches but stays visible.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(ui->ShowScreen<SettingsScreen>(), settings);

    // The old screen's hook is missing here because "hidden" is written only once its fade has
    // finished.
    EXPECT_THAT(journal, ElementsAre("Settings:show")) << "OnShow runs at once";
    EXPECT_EQ(ui->GetCurrentScreen(), settings);
    EXPECT_EQ(ui->GetLastScreen(), home);
    // Both states change at once, before either fade has moved.
    EXPECT_TRUE(settings->IsShow() && home->IsHide());
    EXPECT_TRUE(Blocks(*settings));
    EXPECT_FALSE(Blocks(*home));

    Run(0.1);
    EXPECT_GT(Alpha(*settings), 0.0f);
    EXPECT_LT(Alpha(*settings), 1.0f);
    // A quarter of a second has now passed in real time, which completes the fade in and brings
    // OnShowDone().
    Run(0.15);
    EXPECT_EQ(Alpha(*settings), 1.0f);
    EXPECT_THAT(journal, ElementsAre("Settings:show", "Settings:shown"));
    // Scaled time has not moved during the pause, so the old screen's fade has not even begun to
    // show.
    EXPECT_EQ(Alpha(*home), 1.0f);

    engine::Time::SetTimeScale(1.0f);
    // With scaled time running again, the waiting fade completes and only then writes
    // "Home:hidden".
    Run(0.25);
    EXPECT_EQ(Alpha(*home), 0.0f);
    EXPECT_THAT(journal, ElementsAre("Settings:show", "Settings:shown", "Home:hidden"));
    EXPECT_EQ(homeAnimator->GetCurrentStateName(), "Hidden");
}

TEST_F(MenuTest, HidingAScreenMakesItTheLastOneAndLeavesTheCurrentOne) {
    auto* home = Add<HomeScreen>("Home");
    auto* settings = Add<SettingsScreen>("Settings");
    ui->arrScreens = {home, settings};
    ui->OnInit();
    ui->ShowScreen<HomeScreen>();
    ui->ShowScreen<SettingsScreen>();

    ui->HideScreen<SettingsScreen>();
    // Hiding does not clear the current screen, so for a moment Settings is both the current and
    // the last one.
    EXPECT_EQ(ui->GetCurrentScreen(), settings);
    EXPECT_EQ(ui->GetLastScreen(), settings);
    EXPECT_TRUE(settings->IsHide());

    // Back to the last screen swaps the two roles.
    ui->ShowScreen<HomeScreen>();
    // Showing Home made Home current and left Settings as the last screen. Going back shows
    // Settings and makes Home the last, so a further call would return to Home.
    ui->BackToLastScreen();
    EXPECT_EQ(ui->GetCurrentScreen(), settings);
    EXPECT_EQ(ui->GetLastScreen(), home);
    EXPECT_TRUE(settings->IsShow() && home->IsHide());
}

// --- screen state errors and the by-name paths ---------------------------------------------------

TEST_F(MenuTest, RepeatedShowOrHideOnlyLogsAndUnknownScreensFailByType) {
    auto* home = Add<HomeScreen>("Home");
    auto* settings = Add<SettingsScreen>("Settings");
    ui->arrScreens = {home, settings};
    ui->OnInit();
    // Showing both in this order leaves Home current and Settings hidden as the last screen, which
    // sets up both kinds of repeat below.
    ui->ShowScreen<SettingsScreen>();
    ui->ShowScreen<HomeScreen>();
    journal.clear();
    log.Clear();

    ui->ShowScreen<HomeScreen>();
    ui->ShowScreenByName("UIScreenHome");
    // The call by type and the call by name log the same text, hence two.
    EXPECT_EQ(log.Count(Level::Error, "UIScreenHome has been shown already!"), 2);
    ui->HideScreen<SettingsScreen>();
    EXPECT_EQ(log.Count(Level::Error, "UIScreenSettings has been hide already!"), 1);
    // A refused call changes neither role and runs no hook, so the journal stays empty.
    EXPECT_EQ(ui->GetCurrentScreen(), home);
    EXPECT_EQ(ui->GetLastScreen(), settings);
    EXPECT_THAT(journal, IsEmpty());

    // An unknown name is simply ignored, with no exception. The calls by type below throw, because
    // their caller expects a panel of that class.
    ui->ShowScreenByName("UIScreenNowhere");
    ui->HideScreenByName("UIScreenNowhere");
    EXPECT_THROW(ui->ShowScreen<ShopScreen>(), engine::NullReferenceError);
    EXPECT_THROW(ui->HideScreen<ShopScreen>(), engine::NullReferenceError);
    // Asking for a screen is the gentler path by type: it gives null and does not throw, so
    // callers have to check the result.
    EXPECT_EQ(ui->GetScreen<ShopScreen>(), nullptr);
    EXPECT_EQ(ui->GetCurrentScreen(), home);
}

TEST_F(MenuTest, ScreensShowAndHideThemselvesThroughTheManager) {
    auto* home = Add<HomeScreen>("Home");
    auto* settings = Add<SettingsScreen>("Settings");
    ui->arrScreens = {home, settings};
    ui->OnInit();
    ui->ShowScreen<HomeScreen>();

    // The screen's own call goes through the manager, so the current and last roles change as with
    // ShowScreen().
    settings->ShowSelf();
    EXPECT_EQ(ui->GetCurrentScreen(), settings);
    EXPECT_EQ(ui->GetLastScreen(), home);

    settings->HideSelf();
    EXPECT_TRUE(settings->IsHide());
    EXPECT_EQ(ui->GetLastScreen(), settings);
}

TEST_F(MenuTest, ScreenWithoutCanvasGroupFailsWithItsNameAndKeepsItsState) {
    auto* home = Add<HomeScreen>("Home");
    // The builder always attaches a canvas group, so it is removed here. Show() is then called
    // directly, with no registration needed.
    home->canvasGroup = nullptr;

    try {
        home->Show();
        // Reached only if Show() returns normally. Without this line a missing exception would
        // pass unnoticed.
        ADD_FAILURE() << "showed";
    } catch (const engine::NullReferenceError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("UIScreenHome"));
    }
    // The failure must come before the state changes, or the panel would count as shown although
    // nothing appeared.
    EXPECT_FALSE(home->IsShow());
}

// --- popups --------------------------------------------------------------------------------------

TEST_F(MenuTest, PopupsShowWithABoardPunchAndHideOnRealTime) {
    auto* rate = Add<RatePopup>("Rate");
    auto* notice = Add<NoticePopup>("Notice");
    engine::GameObject* board = engine::GameObject::Create("Board");
    board->GetTransform()->SetParent(rate->GetTransform(), false);
    // Any scale other than 1 would do. It makes a punch that started from the old scale easy to
    // tell from one that starts at 1.
    board->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    rate->boardTf = board->GetTransform();
    ui->arrPopups = {rate, notice};
    ui->OnInit();
    // Outlasts the 0.1 s hide fade from registration, so "Rate:hidden" is written before the
    // journal is cleared.
    Run(0.2);
    journal.clear();

    EXPECT_EQ(ui->ShowPopup<RatePopup>(), rate);
    EXPECT_THAT(journal, ElementsAre("Rate:show"));
    EXPECT_TRUE(Blocks(*rate));
    EXPECT_EQ(ui->GetCurrentPopup(), rate);
    Step();
    // Read one frame into the punch, when the board is slightly above 1. A punch from the old
    // scale would give a value around 2.
    const glm::vec3 punched = board->GetTransform()->GetLocalScale();
    EXPECT_GT(punched.x, 1.0f);
    EXPECT_LT(punched.x, 1.2f) << "the punch starts from scale 1, not from the old scale";
    Run(0.3);
    EXPECT_EQ(board->GetTransform()->GetLocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Alpha(*rate), 1.0f);

    // Showing a second popup does not hide the first. Rate stays shown, which is why showing it
    // again further down is refused as a repeat.
    ui->ShowPopup<NoticePopup>();
    EXPECT_EQ(ui->GetLastPopup(), rate);
    EXPECT_EQ(ui->GetCurrentPopup(), notice);
    Run(0.25);

    // Hiding takes 0.1 s of real time, so it completes while paused too.
    engine::Time::SetTimeScale(0.0f);
    journal.clear();
    ui->HidePopup<NoticePopup>();
    EXPECT_FALSE(Blocks(*notice));
    // Hiding a popup clears the current one, whereas hiding a screen leaves the current screen in
    // place.
    EXPECT_EQ(ui->GetCurrentPopup(), nullptr);
    Run(0.15);
    EXPECT_THAT(journal, ElementsAre("Notice:hidden"));
    EXPECT_EQ(Alpha(*notice), 0.0f);

    log.Clear();
    ui->ShowPopup<RatePopup>();
    ui->HidePopup<NoticePopup>();
    // Rate was never hidden after it was shown, and Notice was hidden just above, so each call
    // repeats the state its popup already has.
    EXPECT_EQ(log.Count(Level::Error, "UIPopupRate has been shown already!"), 1);
    EXPECT_EQ(log.Count(Level::Error, "UIPopupNotice has been hide already!"), 1);
}

TEST_F(MenuTest, UnregisteredPopupFailsByType) {
    // Both lists are empty, so initialisation succeeds but registers nothing.
    ui->OnInit();
    EXPECT_EQ(ui->GetPopup<RatePopup>(), nullptr);
    EXPECT_THROW(ui->ShowPopup<RatePopup>(), engine::NullReferenceError);
    EXPECT_THROW(ui->HidePopup<RatePopup>(), engine::NullReferenceError);
}

// --- back key ------------------------------------------------------------------------------------

TEST_F(MenuTest, BackKeyIsOfferedToPopupsThenScreensFromTheLastUntilOneTakesIt) {
    struct Case {
        const char* what;
        bool popupsTake[2];
        bool screensTake[2];
        // The exact order of the calls. In the second case P2 refuses and P1 accepts, so the
        // screens are not asked although both would take the key.
        Journal offered;
    };
    const Case cases[] = {
        {"last popup takes it", {true, true}, {true, true}, {"P2:back"}},
        {"first popup takes it", {true, false}, {true, true}, {"P2:back", "P1:back"}},
        {"last screen takes it", {false, false}, {true, true}, {"P2:back", "P1:back", "S2:back"}},
        {"nobody takes it",
         {false, false},
         {false, false},
         {"P2:back", "P1:back", "S2:back", "S1:back"}},
    };
    auto* p1 = Add<RatePopup>("P1");
    auto* p2 = Add<NoticePopup>("P2");
    auto* s1 = Add<HomeScreen>("S1");
    auto* s2 = Add<SettingsScreen>("S2");
    // The list order matters, because each list is asked from its end: P2 before P1, then S2
    // before S1.
    ui->arrPopups = {p1, p2};
    ui->arrScreens = {s1, s2};
    ui->OnInit();
    // All panels are now hidden and their fade entries written. None is shown again, so the key
    // reaches panels whether or not they are visible.
    Run(0.25);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p1->takesBack = c.popupsTake[0];
        p2->takesBack = c.popupsTake[1];
        s1->takesBack = c.screensTake[0];
        s2->takesBack = c.screensTake[1];
        journal.clear();
        engine::Input::Get().QueueKey(engine::KeyCode::Escape, true);
        Step();
        // The release lets the next case count as a new press and not as a key still held down.
        engine::Input::Get().QueueKey(engine::KeyCode::Escape, false);
        Step(2);
        // Compared after the release and two further frames, so this also shows that one press is
        // offered only once.
        EXPECT_EQ(journal, c.offered);
    }
}

}  // namespace
}  // namespace menutest
