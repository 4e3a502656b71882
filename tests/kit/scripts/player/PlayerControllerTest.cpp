// The player controller component: it builds its manager from its object and fields at creation
// and runs the touch look in every frame of the engine, paused or not.

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "kit/scripts/player/PlayerController.h"
#include "kit/scripts/ui/EndGameMenu.h"
#include "kit/scripts/ui/PauseMenu.h"
#include "tests/kit/player_controller/TouchLookFixture.h"

namespace kittest {
namespace {

using engine::TouchPhase;
using Torvane::Scripts::Player::PlayerController;

// Turns are worked out in floats, so angles are compared within a thousandth. The drags here turn
// by 0.1 per unit of movement, so even the smallest expected turn, 2, is far above this.
constexpr float kAngleTolerance = 1e-3f;

// Sets the kit's program-wide pause and end flags for one scope, as the kit's menus would.
class KitFlags : Torvane::Scripts::UI::PauseMenu, Torvane::Scripts::UI::EndGameMenu {
public:
    // Private inheritance puts the menus' setters within reach here without offering them to the
    // tests.
    KitFlags(bool paused, bool ended) {
        SetIsGamePaused(paused);
        SetHasGameEnded(ended);
    }
    // Both flags go back to false whatever they were before, even when a check fails. Scopes must
    // therefore not be nested: the inner one would clear the outer one's flags on leaving.
    ~KitFlags() {
        SetIsGamePaused(false);
        SetHasGameEnded(false);
    }
    // A copy would clear the flags at its own end while the first object was still in scope.
    KitFlags(const KitFlags&) = delete;
    KitFlags& operator=(const KitFlags&) = delete;
};

// Tests queue touches and step the engine, and read the turn from the player's yaw and pitch; they
// never call the look themselves, so a turn shows that the component ran it.
class PlayerControllerTest : public TouchLookTest {
protected:
    // The component on the fixture's player, its fields set before its creation; limits that
    // let the look turn.
    PlayerController* AddPlayer(bool withCamera = true) {
        engine::GameObject* player = controller->GetGameObject();
        // While the object is inactive the new component is not yet built, which leaves time to
        // fill in its fields. Activating it first would build the look without a camera.
        player->SetActive(false);
        player->AddComponent<engine::AudioSource>();
        auto* component = player->AddComponent<PlayerController>();
        if (withCamera) {
            component->_CharacterEnvironmentCamera = camera;
        }
        component->_MinY = -0.45f;
        component->_MaxY = 0.45f;
        component->_MinX = -0.45f;
        component->_MaxX = 0.45f;
        player->SetActive(true);
        return component;
    }

    // A finger goes down, moves by `by` and lifts, over four engine frames.
    void Drag(glm::vec2 by, glm::vec2 from = {100.0f, 100.0f}) {
        // Each phase gets a frame of its own, so the move is measured from a position the look has
        // already seen. The finger lifts where it last moved to, adding no movement, and the extra
        // frame at the end would show a look that went on turning.
        Queue({{TouchPhase::Began, from}});
        Step();
        Queue({{TouchPhase::Moved, from + by}});
        Step();
        Queue({{TouchPhase::Ended, from + by}});
        Step(2);
    }
};

TEST_F(PlayerControllerTest, CreationBuildsTheLookFromTheObjectAndTheFields) {
    engine::GameObject* player = controller->GetGameObject();
    player->SetActive(false);
    auto* component = player->AddComponent<PlayerController>();
    component->_CharacterEnvironmentCamera = camera;
    // Every limit, axis name and sensitivity has a different value, so two fields swapped on their
    // way to the look would fail the checks below.
    component->_MinY = -0.1f;
    component->_MaxY = 0.2f;
    component->_MinX = -0.3f;
    component->_MaxX = 0.4f;
    component->_MouseXAxisName = "Mouse X";
    component->_MouseYAxisName = "Mouse Y";
    component->_MouseXSensitivity = 2.0f;
    component->_MouseYSensitivity = 3.0f;
    // Adding the component to an inactive object builds nothing; the activation on the next line
    // does.
    EXPECT_EQ(component->PlayerControllerManager, nullptr);
    player->SetActive(true);

    // This stops the test on failure, because the lines below dereference the manager.
    ASSERT_NE(component->PlayerControllerManager, nullptr);
    const auto& look = component->PlayerControllerManager->RotationManager;
    // No field names the character controller: the component finds it on its own object.
    EXPECT_EQ(look.CharacterControllerProperty.Get(), controller);
    EXPECT_EQ(look.CharacterEnvironmentCamera.Get(), camera);
    EXPECT_EQ(look.MinY, -0.1f);
    EXPECT_EQ(look.MaxY, 0.2f);
    EXPECT_EQ(look.MinX, -0.3f);
    EXPECT_EQ(look.MaxX, 0.4f);
    EXPECT_EQ(look.MouseXAxisName, "Mouse X");
    EXPECT_EQ(look.MouseYAxisName, "Mouse Y");
    EXPECT_EQ(look.MouseXSensitivity, 2.0f);
    EXPECT_EQ(look.MouseYSensitivity, 3.0f);

    // Without an audio source: nothing here plays through it.
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ::testing::IsEmpty());
    // At 0.1 per unit, 30 across gives a yaw of 3 and 20 up gives a pitch of 2.
    Drag({30.0f, 20.0f});
    EXPECT_NEAR(Yaw(), 3.0f, kAngleTolerance);
    EXPECT_NEAR(Pitch(), 2.0f, kAngleTolerance);
}

TEST_F(PlayerControllerTest, TheLookRunsAtTimeScaleZeroAndUnderTheKitsFlags) {
    AddPlayer();
    struct Case {
        const char* what;
        float timeScale;
        bool paused, ended;
    };
    // Each row changes one condition and leaves the others normal, so a failure points at a single
    // cause.
    const Case cases[] = {
        {"at time scale 0", 0.0f, false, false},
        {"with the kit paused", 1.0f, true, false},
        {"with the kit's game ended", 1.0f, false, true},
    };
    // The same player is dragged in every row, so the expected yaw adds up: 5, 10, then 15.
    float yaw = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::SetTimeScale(c.timeScale);
        // The flags last until the end of the loop body and so cover all four frames of the drag.
        const KitFlags flags(c.paused, c.ended);
        Drag({50.0f, 0.0f});
        yaw += 5.0f;
        EXPECT_NEAR(Yaw(), yaw, kAngleTolerance);
    }
    // The time scale is program-wide too, and no scope object restores it here.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PlayerControllerTest, InitialiseStartsTheLookAfreshAndUnlockedAndKeepsTheView) {
    PlayerController* player = AddPlayer();
    // This finger is never lifted, so the look still holds a touch in progress, with (50, 40) as
    // its last movement, when it is replaced.
    Queue({{TouchPhase::Began, {100.0f, 100.0f}}});
    Step();
    Queue({{TouchPhase::Moved, {150.0f, 140.0f}}});
    Step();
    // The old look is locked so that the drag at the end can show that the lock did not carry
    // over.
    player->LockRotation();
    // This address is only compared, never dereferenced, since Initialise replaces the manager it
    // points to.
    const auto* before = player->PlayerControllerManager.get();

    player->Initialise();
    EXPECT_NE(player->PlayerControllerManager.get(), before);
    EXPECT_NEAR(Yaw(), 5.0f, kAngleTolerance);
    EXPECT_NEAR(Pitch(), 4.0f, kAngleTolerance);
    // No turn to repeat: the old look's cancel would turn by its last movement again. And
    // unlocked: a new drag turns.
    Queue({{TouchPhase::Canceled, {150.0f, 140.0f}}});
    Step(2);
    EXPECT_NEAR(Yaw(), 5.0f, kAngleTolerance);
    // A movement of 20 adds 2 to the yaw of 5 that the rebuild kept.
    Drag({20.0f, 0.0f});
    EXPECT_NEAR(Yaw(), 7.0f, kAngleTolerance);
}

TEST_F(PlayerControllerTest, ItsCommandsReachTheLook) {
    PlayerController* player = AddPlayer();
    player->LockRotation();
    Drag({50.0f, 50.0f});
    EXPECT_NEAR(Yaw(), 0.0f, kAngleTolerance);
    player->UnlockRotation();
    // The same drag now gives 5 and not 10: movement made under the lock is dropped, not saved up
    // for later.
    Drag({50.0f, 50.0f});
    EXPECT_NEAR(Yaw(), 5.0f, kAngleTolerance);
    player->ResetRotation();
    // The reset must give exactly the identity rotation, whose w part comes first in this
    // constructor, so no tolerance is used.
    EXPECT_EQ(Body().GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Eye().GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PlayerControllerTest, WithoutItsControllerOrCameraItSaysSoAndDoesNothing) {
    struct Case {
        const char* what;
        bool withController, withCamera;
        const char* named;
    };
    const Case cases[] = {
        {"no character controller", false, true, "'CharacterController'"},
        {"no camera", true, false, "'_CharacterEnvironmentCamera'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the log lets the counts below cover this row's errors alone.
        log.Clear();
        // The fixture's player already has a character controller, so the row without one needs a
        // fresh object.
        engine::GameObject* player = engine::GameObject::Create("Lone Player");
        player->SetActive(false);
        if (c.withController) {
            player->AddComponent<engine::CharacterController>();
        }
        auto* component = player->AddComponent<PlayerController>();
        if (c.withCamera) {
            component->_CharacterEnvironmentCamera = camera;
        }
        // The failed build reaches the test as one logged error that names the missing part, not
        // as an exception.
        player->SetActive(true);
        EXPECT_EQ(component->PlayerControllerManager, nullptr);
        // The size is asserted first because the next line reads element 0.
        ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
        EXPECT_THAT(log.Messages(engine::LogLevel::Error)[0], ::testing::HasSubstr(c.named));

        // Its frames pass quietly; its commands say what is missing.
        Drag({50.0f, 50.0f});
        // Still one error after four frames, so the missing manager is not reported again in every
        // frame.
        EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
        EXPECT_THROW(component->ResetRotation(), engine::NullReferenceError);
        EXPECT_THROW(component->LockRotation(), engine::NullReferenceError);
        EXPECT_THROW(component->UnlockRotation(), engine::NullReferenceError);
        // Immediate removal keeps this row's broken player from running in the next row's frames.
        engine::Object::DestroyImmediate(player);
    }
}

TEST_F(PlayerControllerTest, ARebuildThatFailsKeepsTheLookThatWorks) {
    PlayerController* player = AddPlayer();
    const auto* before = player->PlayerControllerManager.get();
    // Clearing the field does not affect the look already built, which has its own reference to
    // the camera.
    player->_CharacterEnvironmentCamera = nullptr;
    // Called directly, the build throws to its caller, whereas a failure during activation is only
    // logged.
    EXPECT_THROW(player->Initialise(), engine::Exception);
    // The same address shows that the manager is replaced only once a new one has been built
    // successfully.
    EXPECT_EQ(player->PlayerControllerManager.get(), before);
    Drag({50.0f, 0.0f});
    EXPECT_NEAR(Yaw(), 5.0f, kAngleTolerance);
}

}  // namespace
}  // namespace kittest
