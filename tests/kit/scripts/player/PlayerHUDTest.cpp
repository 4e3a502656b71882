// The player's HUD: the health number, the held gun's crosshair and ammunition, the crosshair
// giving way to aiming and to the death menu, the two overlays, and the HUD hiding for good once
// the game has ended.

#include "kit/scripts/player/PlayerHUD.h"

#include <string>

#include "kit/scripts/ui/DeathMenu.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "tests/kit/scripts/player/PlayerRigFixture.h"

namespace kittest {
namespace {

using Torvane::Scripts::Player::PlayerHUD;
using Torvane::Scripts::UI::DeathMenu;
using Torvane::Scripts::UI::EndGameMenu;

// The HUD is built over the whole player rig and polls it: a test changes health, weapons or a
// menu, steps the engine, and reads the widgets. Changes show only after a frame, so each check
// follows a Step.
class PlayerHUDTest : public PlayerRigTest {
protected:
    void SetUp() override {
        PlayerRigTest::SetUp();
        BuildPlayer();
        // The pistol's look is set before the HUD's first frame, so that frame already draws these
        // values.
        pistol->CrosshairSprite = "crosshair_dot";
        pistol->CrosshairColour = {1.0f, 0.5f, 0.0f, 0.8f};
        pistol->AmmoProperty->AmmoIcon = "icon_9mm";

        root = engine::GameObject::Create("HUD");
        crosshair = Widget<engine::Image>("Crosshair");
        ammoIcon = Widget<engine::Image>("AmmoIcon");
        magazine = Widget<engine::Label>("Magazine");
        reserve = Widget<engine::Label>("Reserve");
        healthText = Widget<engine::Label>("Health");
        lowHealth = Widget<engine::Image>("LowHealth");
        damage = Widget<engine::Image>("Damage");
        // On an object of its own, as in the scene: hiding the HUD root does not stop it.
        hud = engine::GameObject::Create("PlayerHUD")->AddComponent<PlayerHUD>();
        hud->_HUDGameObject = root;
        hud->_CrosshairSpace = crosshair;
        hud->_AmmoIconSpace = ammoIcon;
        hud->_WeaponAmmoCountSpace = magazine;
        hud->_TotalAmmoCountSpace = reserve;
        hud->_HealthText = healthText;
        hud->_LowHealthOverlay = lowHealth;
        hud->_DamageOverlay = damage;
        hud->_CharacterWeaponSystems = weapons;
        hud->_CharacterHealth = health;
        // This frame fills the widgets from the current health and held gun, so tests can read
        // them at once.
        Step();
    }

    template <class W>
    W* Widget(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Each widget hangs under the HUD root, so hiding the root hides them all. The root must
        // exist before the first call.
        go->GetTransform()->SetParent(root->GetTransform(), false);
        return go->AddComponent<W>();
    }
    // A death menu over the rig's player death, with its panel, texts and button.
    void AddDeathMenu() {
        engine::GameObject* panel = engine::GameObject::Create("DeathPanel");
        auto* menu = engine::GameObject::Create("DeathMenu")->AddComponent<DeathMenu>();
        menu->_DeathMenu = panel;
        menu->_RespawnTimeMessage =
            engine::GameObject::Create("Message")->AddComponent<engine::Label>();
        menu->_RespawnTime = engine::GameObject::Create("Time")->AddComponent<engine::Label>();
        menu->_RespawnButton =
            engine::GameObject::Create("Respawn")->AddComponent<engine::Button>();
        // The menu follows the rig's own death component, so this may be called only after
        // BuildPlayer.
        menu->_PlayerDeath = death;
    }

    engine::GameObject* root = nullptr;
    engine::Image* crosshair = nullptr;
    engine::Image* ammoIcon = nullptr;
    engine::Label* magazine = nullptr;
    engine::Label* reserve = nullptr;
    engine::Label* healthText = nullptr;
    engine::Image* lowHealth = nullptr;
    engine::Image* damage = nullptr;
    PlayerHUD* hud = nullptr;
};

TEST_F(PlayerHUDTest, TheHealthNumberDropsTheFractionTowardZero) {
    struct Case {
        float health;
        const char* shown;
    };
    // The negative rows tell truncation from rounding down: -7.9 shows as -7, not -8, and -0.5
    // shows as 0 without a minus sign.
    const Case cases[] = {{100.0f, "100"}, {99.9f, "99"}, {0.4f, "0"}, {-0.5f, "0"}, {-7.9f, "-7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        health->SetHealth(c.health);
        Step();
        EXPECT_EQ(healthText->GetText(), c.shown);
    }
}

TEST_F(PlayerHUDTest, ItShowsTheHeldGunsCrosshairIconAndRounds) {
    EXPECT_EQ(crosshair->sprite, "crosshair_dot");
    EXPECT_EQ(crosshair->GetColor(), glm::vec4(1.0f, 0.5f, 0.0f, 0.8f));
    EXPECT_EQ(ammoIcon->sprite, "icon_9mm");
    EXPECT_EQ(magazine->GetText(), "12");
    EXPECT_EQ(reserve->GetText(), "30");
    // One frame between Fire and StopFire lets off a single round: the magazine goes from 12 to 11
    // and the reserve stays at 30.
    weapons->Fire();
    Step();
    weapons->StopFire();
    Step();
    EXPECT_EQ(magazine->GetText(), "11");
    EXPECT_EQ(reserve->GetText(), "30");
}

TEST_F(PlayerHUDTest, TheCrosshairFadesOutAsSoonAsAimingBegins) {
    weapons->SetAim();
    Step(2);
    // Aiming must have begun, or the check on the crosshair's alpha would have no cause to test.
    // Any value above zero is enough, as the crosshair does not wait for the aim to finish.
    ASSERT_GT(weapons->WeaponSpaceManager->AimManager().CurrentAimingInterpolation(), 0.0f);
    // Aiming only takes the alpha to 0 and leaves the object active and its colour as it was; the
    // death menu, by contrast, switches the object off.
    EXPECT_TRUE(crosshair->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(crosshair->GetColor(), glm::vec4(1.0f, 0.5f, 0.0f, 0.0f));
}

TEST_F(PlayerHUDTest, TheCrosshairHidesWhileTheDeathMenuShowsAndComesBackAfter) {
    AddDeathMenu();
    death->EnableDeath();
    // Two frames allow the menu to show and the HUD to notice it, in whatever order they update.
    Step(2);
    ASSERT_TRUE(DeathMenu::IsDeathMenuShown());
    EXPECT_FALSE(crosshair->GetGameObject()->IsActiveSelf());
    death->DisableDeath();
    Step(3);
    EXPECT_FALSE(DeathMenu::IsDeathMenuShown());
    EXPECT_TRUE(crosshair->GetGameObject()->IsActiveSelf());
}

TEST_F(PlayerHUDTest, TheLowHealthOverlayGrowsOpaqueAsHealthFalls) {
    struct Case {
        float health;
        float alpha;
    };
    // The alpha is 1 minus health over 100, held between 0 and 1. Health 25 gives 0.75; -50 would
    // give 1.5 and is held at 1; 150 would give -0.5 and is held at 0.
    const Case cases[] = {
        {100.0f, 0.0f}, {25.0f, 0.75f}, {0.0f, 1.0f}, {-50.0f, 1.0f}, {150.0f, 0.0f}};
    const glm::vec3 tint(0.8f, 0.0f, 0.0f);
    // The tint is set here to show that the HUD changes only the alpha and keeps the overlay's own
    // colour.
    lowHealth->SetColor(glm::vec4(tint, 0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        health->SetHealth(c.health);
        Step();
        EXPECT_NEAR(lowHealth->GetAlpha(), c.alpha, 1e-5f);
        EXPECT_EQ(glm::vec3(lowHealth->GetColor()), tint);
    }
}

TEST_F(PlayerHUDTest, TheDamageFlashFadesByOnePerFadeDuration) {
    hud->PlayDamageEffects();
    EXPECT_FLOAT_EQ(hud->CurrentDamageOverlayOpacity(), 0.3f);
    Step(3);
    // Three frames of 1/60 s with a fade duration of 0.5 s take off 0.1, leaving 0.2.
    EXPECT_NEAR(damage->GetAlpha(), 0.3f - 3.0f / 60.0f / 0.5f, 1e-4f);
    // 0.3 at 2 per second is gone in 0.15 s: 9 frames, and never below 0.
    Step(6);
    // After nine float subtractions a tiny remainder may be left, hence the tolerance. One frame
    // later the value must be exactly 0.
    EXPECT_NEAR(damage->GetAlpha(), 0.0f, 1e-4f);
    Step();
    EXPECT_EQ(damage->GetAlpha(), 0.0f);
    EXPECT_EQ(hud->CurrentDamageOverlayOpacity(), 0.0f);
}

TEST_F(PlayerHUDTest, AtTheEndOfTheGameTheHUDHidesAndStaysHidden) {
    engine::GameObject* panel = engine::GameObject::Create("EndPanel");
    engine::GameObject* endObject = engine::GameObject::Create("End");
    // The end menu stays inactive until its panel is set, so it is created with the field filled
    // in.
    endObject->SetActive(false);
    auto* end = endObject->AddComponent<EndGameMenu>();
    end->_Menu = panel;
    endObject->SetActive(true);
    Step();
    // An end menu that merely exists must not hide the HUD; only the ended game does.
    EXPECT_TRUE(root->IsActiveSelf());
    end->EnableEndGame();
    Step();
    EXPECT_FALSE(root->IsActiveSelf());
    // Half a second more shows that no later frame brings the root back.
    Step(30);
    EXPECT_FALSE(root->IsActiveSelf());
}

}  // namespace
}  // namespace kittest
