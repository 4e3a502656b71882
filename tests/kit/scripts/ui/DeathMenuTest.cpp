// The death menu over a whole player: hidden while the player lives, the respawn countdown with
// one decimal, then the respawn button or the return by itself, and what pause, a delayed end
// and the end of the game do to it.

#include "kit/scripts/ui/DeathMenu.h"

#include <string>
#include <vector>

#include "engine/core/TraceBus.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/PauseMenu.h"
#include "tests/kit/scripts/player/PlayerRigFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using Torvane::Scripts::UI::DeathMenu;
using Torvane::Scripts::UI::EndGameMenu;
using Torvane::Scripts::UI::PauseMenu;

// Each test wires a real DeathMenu to a player's death component, calls EnableDeath or
// DisableDeath on that component, and steps frames to see which of the panel, message and button
// are active. Control runs one way: the death state, the pause flag and the end flags change
// first, and the menu reacts when a later frame runs. SetUp starts listening for "menu_shown"
// before the player is built. AddMenu has to run before a test touches the panel, labels, button
// or menu, which are null until then.
class DeathMenuTest : public PlayerRigTest {
protected:
    void SetUp() override {
        PlayerRigTest::SetUp();
        traceId = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "menu_shown") {
                    shown.push_back(fields.at("name").get<std::string>());
                }
            });
        BuildPlayer();
    }
    void TearDown() override {
        // The listener captured a pointer to this fixture, so it has to go before the fixture
        // does; a later trace event would otherwise write into a destroyed vector.
        engine::TraceBus::RemoveListener(traceId);
        PlayerRigTest::TearDown();
    }

    // The object is already active when its fields are assigned, so no frame may run in between.
    // The closing Step gives the menu one frame with everything wired before the test acts.
    void AddMenu(bool willRespawnAfterButtonPress) {
        panel = engine::GameObject::Create("DeathPanel");
        message = engine::GameObject::Create("Message")->AddComponent<engine::Label>();
        time = engine::GameObject::Create("Time")->AddComponent<engine::Label>();
        button = engine::GameObject::Create("Respawn")->AddComponent<engine::Button>();
        menu = engine::GameObject::Create("DeathMenu")->AddComponent<DeathMenu>();
        menu->_DeathMenu = panel;
        menu->_RespawnTimeMessage = message;
        menu->_RespawnTime = time;
        menu->_RespawnButton = button;
        menu->_WillRespawnAfterButtonPress = willRespawnAfterButtonPress;
        menu->_PlayerDeath = death;
        Step();
    }
    // Both helpers read the object's own active flag. The message and button are not parented to
    // the panel here, so a hidden panel does not make them false.
    bool MessageShown() const { return message->GetGameObject()->IsActiveSelf(); }
    bool ButtonShown() const { return button->GetGameObject()->IsActiveSelf(); }

    int traceId = 0;
    std::vector<std::string> shown;
    engine::GameObject* panel = nullptr;
    engine::Label* message = nullptr;
    engine::Label* time = nullptr;
    engine::Button* button = nullptr;
    DeathMenu* menu = nullptr;
};

TEST_F(DeathMenuTest, WhileThePlayerLivesTheMenuIsHidden) {
    AddMenu(true);
    Step(5);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_FALSE(DeathMenu::IsDeathMenuShown());
    EXPECT_TRUE(shown.empty());
}

TEST_F(DeathMenuTest, ADeathShowsTheCountdownWithOneDecimalThenTheButton) {
    AddMenu(true);
    death->EnableDeath();
    Step();
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_TRUE(DeathMenu::IsDeathMenuShown());
    EXPECT_TRUE(MessageShown());
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(time->GetText(), "3.0");
    Step(60);
    EXPECT_EQ(time->GetText(), "2.0");
    Step(30);
    EXPECT_EQ(time->GetText(), "1.5");
    // This makes 1 + 60 + 30 + 95 = 186 frames since the death, against the 180 that three seconds
    // take, which leaves six frames for float rounding and for the change to the button.
    Step(95);
    EXPECT_FALSE(MessageShown());
    EXPECT_TRUE(ButtonShown());
    // Reaching zero only offers the button; the player stays dead until DisableDeath is called.
    // The single trace entry after 186 frames shows that the name is sent once per showing, not
    // once per frame.
    EXPECT_TRUE(death->IsDead());
    EXPECT_THAT(shown, ElementsAre("DeathMenu"));

    // The button is bound in the scene to the player's return.
    death->DisableDeath();
    Step();
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_FALSE(DeathMenu::IsDeathMenuShown());
}

TEST_F(DeathMenuTest, WithoutAButtonThePlayerReturnsWhenTheCountdownEnds) {
    AddMenu(false);
    death->EnableDeath();
    int frames = 0;
    // The bound of 400 ends the loop if the player never returns, and the upper limit below then
    // fails instead of the test hanging.
    while (death->IsDead() && frames < 400) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 183);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(player->GetTransform()->GetPosition(), kRespawnPosition);
    Step();
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(DeathMenuTest, PauseAndADelayedEndHideTheMessageAndTheButton) {
    AddMenu(true);
    death->EnableDeath();
    Step();
    // No Flags object is ever created. Deriving from both menus only gives these static functions
    // access to the setters, so a flag changes alone, without a panel or a menu's own frame.
    struct Flags : PauseMenu, EndGameMenu {
        static void Pause(bool on) { SetIsGamePaused(on); }
        static void DelayedEnd(bool on) { SetHasGameEndedWithDelayRemaining(on); }
    };
    Flags::Pause(true);
    Step();
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(ButtonShown());
    Flags::Pause(false);
    Step();
    EXPECT_TRUE(MessageShown());
    Flags::DelayedEnd(true);
    // 200 frames outlast the 180-frame countdown, so the button would be due by now; the delayed
    // end keeps it hidden while the death menu still counts as shown.
    Step(200);
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(DeathMenu::IsDeathMenuShown());
}

TEST_F(DeathMenuTest, AtTheEndOfTheGameTheMenuHides) {
    AddMenu(true);
    death->EnableDeath();
    Step();
    engine::GameObject* endObject = engine::GameObject::Create("End");
    // Kept inactive so that creation, which hides the panel, runs at SetActive(true) with _Menu
    // already assigned.
    endObject->SetActive(false);
    auto* end = endObject->AddComponent<EndGameMenu>();
    end->_Menu = engine::GameObject::Create("EndPanel");
    endObject->SetActive(true);
    end->EnableEndGame();
    Step();
    EXPECT_FALSE(panel->IsActiveSelf());
}

}  // namespace
}  // namespace kittest
