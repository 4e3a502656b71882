// The weapon component: aiming and firing through the game's hooks (recording hook components
// stand in for the game's crosshair and HUD), the commands before the hub's first frame, the
// "[Flash]" point's rotation, the frozen frame under the kit's pause and end flags, and the
// rebuild.

#include "kit/scripts/WeaponSystems.h"

#include "engine/input/Input.h"
#include "kit/hooks/CrosshairHook.h"
#include "kit/hooks/IngameUIHook.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/PauseMenu.h"
#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two recording components turn hook calls into short journal entries such as "crosshair:0" or
// "ammo:7", so the order of calls across both hooks can be compared as one list. The tests build
// the weapon rig, usually run its first frame with a chosen gun, then add the recorders and give
// commands to the weapon component. Results are read from that journal, the hub's input flags, the
// loaded models and the log. The pause and end flags are shared by the whole program, so the
// fixture resets them after each test.
class RecordingCrosshair : public engine::Component, public CrosshairHook {
public:
    ENGINE_TYPE_NAME("Test.RecordingCrosshair")
    explicit RecordingCrosshair(enginetest::Journal* journal) : journal_(journal) {}
    void SetActive(bool active) override {
        // The bool is promoted to int here, so the entry ends in 0 or 1, not in a word.
        journal_->push_back("crosshair:" + std::to_string(active));
    }
    void OnFire() override { journal_->push_back("crosshair:fire"); }

private:
    enginetest::Journal* journal_;
};

class RecordingHud : public engine::Component, public IngameUIHook {
public:
    ENGINE_TYPE_NAME("Test.RecordingHud")
    explicit RecordingHud(enginetest::Journal* journal) : journal_(journal) {}
    void SetScope(bool active) override { journal_->push_back("scope:" + std::to_string(active)); }
    void UpdateAmmo(int ammo) override { journal_->push_back("ammo:" + std::to_string(ammo)); }

private:
    enginetest::Journal* journal_;
};

// Sets the kit's flags as the kit's pause and end menus do.
struct KitFlags : Torvane::Scripts::UI::PauseMenu, Torvane::Scripts::UI::EndGameMenu {
    // Both setters can be called without a menu object, because KitFlags derives from the two
    // menus and the flags are static.
    static void Pause(bool on) { SetIsGamePaused(on); }
    static void End(bool on) { SetHasGameEnded(on); }
};

class WeaponSystemsTest : public WeaponRigTest {
protected:
    void TearDown() override {
        // The flags outlive the test's objects; one left on would freeze the frames of whichever
        // test runs next.
        KitFlags::Pause(false);
        KitFlags::End(false);
        WeaponRigTest::TearDown();
    }

    // The rig over the pistol and the sniper, started and one frame run, holding gun `id`.
    void StartHolding(int id) {
        // The id has to be in place before the component is built and started, as the start picks
        // the held gun from it.
        data->currentID = id;
        BuildComponent(TwoGuns());
        Step();
        ASSERT_EQ(weapons->WeaponSpaceManager->SelectedWeapon()->ID, id);
    }
    void AddHooks() {
        // Called after StartHolding, this keeps anything the rig does in its first frame out of
        // the journal.
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        hud->AddComponent<RecordingCrosshair>(&journal);
        hud->AddComponent<RecordingHud>(&journal);
    }
    // Fetched from the component at each call, so it follows the hub that is current at that
    // moment.
    WS::Input::Manager& Input() const { return weapons->WeaponSpaceManager->InputManager(); }
    void Press(engine::KeyCode key) {
        // The key-down is handled in the Step below, while the release is only queued and waits
        // for the caller's next frame.
        engine::Input::Get().QueueKey(key, true);
        Step();
        engine::Input::Get().QueueKey(key, false);
    }
};

TEST_F(WeaponSystemsTest, AimWithAPistolTogglesTheCrosshairButNeverTheScope) {
    StartHolding(1);
    AddHooks();
    weapons->SetAim();
    EXPECT_TRUE(weapons->IsAiming());
    EXPECT_TRUE(Input().IsAimDetected);
    weapons->SetAim();
    EXPECT_FALSE(Input().IsAimDetected);
    EXPECT_THAT(journal, ElementsAre("crosshair:0", "crosshair:1"));
}

TEST_F(WeaponSystemsTest, FireWithAnAimedSniperLeavesTheScopeInTheSameCall) {
    StartHolding(2);
    AddHooks();
    weapons->SetAim();
    EXPECT_THAT(journal, ElementsAre("crosshair:0", "scope:1"));

    journal.clear();
    weapons->Fire();
    // Firing undoes the aim completely: the crosshair comes back first, then the scope goes, the
    // reverse of "crosshair:0", "scope:1" above.
    EXPECT_THAT(journal, ElementsAre("crosshair:1", "scope:0"));
    EXPECT_FALSE(weapons->IsAiming());
    EXPECT_FALSE(Input().IsAimDetected);
    EXPECT_TRUE(Input().IsFireDetected);
    EXPECT_TRUE(Input().IsAutoFireDetected);

    // Not aimed: firing only sets the flags; releasing clears them.
    journal.clear();
    weapons->Fire();
    weapons->StopFire();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(Input().IsFireDetected);
    EXPECT_FALSE(Input().IsAutoFireDetected);
}

TEST_F(WeaponSystemsTest, WithoutTheGamesHooksAimWarnsAndDoesNothingElse) {
    // The sniper is needed here: its aim reaches for both the crosshair and the scope, so both
    // warnings can be expected. A pistol would never ask for the scope.
    StartHolding(2);
    // Drops whatever the start logged, so that the messages below can only come from SetAim.
    log.Clear();
    weapons->SetAim();
    EXPECT_TRUE(Input().IsAimDetected);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "No instance of Crosshair, a temporary one is created."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "No instance of IngameUIManger, a temporary one is created."));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_EQ(engine::GameObject::Find("Temp Instance of Crosshair"), nullptr);
}

TEST_F(WeaponSystemsTest, CommandsBeforeTheFirstFrameChangeTheirFlagsThenThrow) {
    BuildComponent(TwoGuns());  // created, not started: no gun is held yet
    AddHooks();
    // The two fire flags are set before the held gun is looked up, so they stay set although the
    // call throws.
    EXPECT_THROW(weapons->Fire(), engine::NullReferenceError);
    EXPECT_TRUE(Input().IsFireDetected);
    EXPECT_TRUE(Input().IsAutoFireDetected);

    // This gets one step further than Fire: the aim flags change and the crosshair is hidden
    // before the missing gun stops it.
    EXPECT_THROW(weapons->SetAim(), engine::NullReferenceError);
    EXPECT_TRUE(weapons->IsAiming());
    EXPECT_TRUE(Input().IsAimDetected);
    EXPECT_THAT(journal, ElementsAre("crosshair:0")) << "the scope needs the held gun's type";

    // Reloading only switches its flag and needs no held gun, so neither call throws.
    weapons->Reload();
    EXPECT_TRUE(Input().IsReloadDetected);
    weapons->EndReload();
    EXPECT_FALSE(Input().IsReloadDetected);
}

TEST_F(WeaponSystemsTest, FlashPointIsStraightenedWhileAimingAndRestoredAfter) {
    StartHolding(1);
    AddHooks();
    engine::GameObject* flash = weapons->Flash().Get();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetTransform()->GetParent(),
              weapons->WeaponSpaceManager->InstantiatedWeaponObject()->GetTransform());

    const glm::quat start = flash->GetTransform()->GetLocalRotation();
    // For two unit quaternions a dot product of 1 means the same rotation; the tolerance allows
    // for rounding.
    EXPECT_NEAR(glm::dot(start, kFlashRotation), 1.0f, 1e-5f) << "the model's own turn";

    weapons->SetAim();
    // The constructor takes w first, so this is the identity: no turn relative to the gun model.
    EXPECT_EQ(flash->GetTransform()->GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    weapons->SetAim();
    // Compared exactly, so the original rotation must be put back as it was, not worked out again.
    EXPECT_EQ(flash->GetTransform()->GetLocalRotation(), start);

    // Once the point is gone the rotation step is skipped.
    engine::Object::DestroyImmediate(flash);
    weapons->SetAim();
    EXPECT_TRUE(Input().IsAimDetected);
}

TEST_F(WeaponSystemsTest, EitherKitFlagFreezesTheWholeFrame) {
    for (auto* freeze : {&KitFlags::Pause, &KitFlags::End}) {
        SCOPED_TRACE(freeze == &KitFlags::Pause ? "paused" : "ended");
        StartHolding(1);

        // A switch in progress stands still: the pistol's 1 s switch-out is half done.
        Press(engine::KeyCode::Q);
        // With the frame that Press runs this makes 30 frames, 0.5 s at 60 frames a second.
        Step(29);
        freeze(true);
        // 200 frames are over 3 s, far more than the half second left, so a timer that kept
        // running would have changed the model.
        Step(200);
        EXPECT_THAT(Models(), ElementsAre("PistolModel"));
        // No input step either: a switch press while frozen is never seen.
        freeze(false);
        // 40 frames are about 0.67 s, enough for the remaining 0.5 s but not for a switch-out that
        // began again from zero.
        Step(40);
        EXPECT_THAT(Models(), ElementsAre("SniperModel")) << "loaded after the remaining half";
        Step(70);
        EXPECT_EQ(weapons->WeaponSpaceManager->SelectedWeaponIndex(), 1);

        freeze(true);
        // Press runs its one frame inside the freeze, so the key-down falls there and only the
        // release arrives afterwards.
        Press(engine::KeyCode::Q);
        freeze(false);
        Step(70);
        EXPECT_THAT(Models(), ElementsAre("SniperModel"));
        // The second pass builds a whole new rig, so the first one's objects must go at once, not
        // at the end of a frame.
        engine::Object::DestroyImmediate(rig);
        engine::Object::DestroyImmediate(player->GetGameObject());
        engine::Object::DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(WeaponSystemsTest, CreationWithoutAWeaponSpaceIsAKitErrorAndLeavesNoHub) {
    BuildRigObjects();
    rig->SetActive(false);
    weapons = rig->AddComponent<Torvane::Scripts::WeaponSystems>();
    // Set up by hand because the weapon space object has to stay unassigned; the collection is
    // given so that it is not what fails.
    weapons->_WeaponCollection = TwoGuns();
    rig->SetActive(true);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Object '_WeaponSpaceGameObject' cannot be NULL."));
    EXPECT_EQ(weapons->WeaponSpaceManager, nullptr);
    Step();  // neither the start nor the frame touches the missing hub again
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "NullReference"));
}

TEST_F(WeaponSystemsTest, InitialiseRebuildsTheHubAndKeepsTheAim) {
    StartHolding(1);
    AddHooks();
    weapons->SetAim();
    // A copy, not a reference: Initialise replaces the member, and a reference would compare the
    // new hub with itself.
    const auto old = weapons->WeaponSpaceManager;
    (*old->WeaponRuntimeHandlers())[0].WeaponAmmoCount = 3;
    // Magazine and reserve are moved off their starting values, to 3 and 1, so finding 12 and 30
    // afterwards proves that both were set up afresh.
    old->AmmoManager().TotalAmmoCounts["9mm"] = 1;

    weapons->Initialise();
    const auto& hub = weapons->WeaponSpaceManager;
    EXPECT_NE(hub, old);
    EXPECT_THAT(Models(), ElementsAre("PistolModel"))
        << "the old model cleared, the start gun loaded";
    EXPECT_EQ((*hub->WeaponRuntimeHandlers())[0].WeaponAmmoCount, 12);
    EXPECT_EQ(hub->AmmoManager().TotalAmmoCounts.at("9mm"), 30);
    EXPECT_TRUE(weapons->IsAiming());
}

}  // namespace
}  // namespace kittest
