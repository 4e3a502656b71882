// The character controller: standing and grounded, sliding along walls, what blocks it, moving
// only through its own calls, and how the rest of the simulation sees it.

#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Errors.h"
#include "engine/physics/CharacterController.h"

namespace physicstest {
namespace {

// Drives a character controller through direct Move calls, or through Walk, which makes one call
// per frame, and then reads its position, velocity and grounded state. Falling is part of the
// requested move: tests that want the player to drop or stay grounded pass a downward component.
// Expected positions come from the box faces, the capsule's radius of 0.5 and the skin gap, so a
// player standing on the floor at y = 0 has its pivot at 1.01. Other tests check what the physics
// step reports about the player to bodies and triggers.
constexpr float kSkin = 0.01f;  // the gap the controller keeps to what blocks it
constexpr float kFallSpeed = 5.0f;

class CharacterControllerTest : public PhysicsTest {
protected:
    // A player of the default size (radius 0.5, height 2): its pivot is 1 m above its feet.
    engine::CharacterController* Player(const std::string& name, const glm::vec3& position) {
        return At(name, position)->AddComponent<engine::CharacterController>();
    }
    // Frames of walking by `velocity`, as a movement script calls Move once per frame.
    void Walk(engine::CharacterController* player, const glm::vec3& velocity, int frames) {
        // The frame is stepped first and the move follows, so a move made in one frame is seen by
        // the physics of the next. Scaling by the frame time turns metres per second into the
        // displacement that Move expects.
        for (int i = 0; i < frames; ++i) {
            Step();
            player->Move(velocity * static_cast<float>(kFrame));
        }
    }
    static glm::vec3 Where(const engine::Component* c) { return c->GetTransform()->GetPosition(); }
};

TEST_F(CharacterControllerTest, ItFallsToTheFloorAndStandsOnItGrounded) {
    engine::CharacterController* player = Player("player", {0.0f, 3.0f, 0.0f});
    // Six frames at 5 m/s lower the pivot by 0.5 m, from 3 to 2.5, still far above the standing
    // height.
    Walk(player, {0.0f, -kFallSpeed, 0.0f}, 6);
    EXPECT_FALSE(player->IsGrounded());
    EXPECT_NEAR(player->GetVelocity().y, -kFallSpeed, 1e-3f);

    // Sixty frames ask for 5 m, but only about 1.5 m remain. The velocity reports what the last
    // move achieved, not what was asked, so it reads zero on the floor.
    Walk(player, {0.0f, -kFallSpeed, 0.0f}, 60);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(Where(player).y, 1.0f + kSkin, 2e-3f) << "feet on the floor top";
    EXPECT_NEAR(player->GetVelocity().y, 0.0f, 1e-3f) << "standing still";

    // The downward part stays in the request to keep the player meeting the ground; sideways it
    // covers 2 m/s for half a second, or 1 m.
    Walk(player, {2.0f, -kFallSpeed, 0.0f}, 30);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(Where(player).x, 1.0f, 1e-2f) << "walks along the floor at full speed";
    EXPECT_NEAR(player->GetVelocity().x, 2.0f, 1e-2f);
    EXPECT_NEAR(Where(player).y, 1.0f + kSkin, 2e-3f);

    Walk(player, {2.0f, 0.0f, 0.0f}, 1);
    EXPECT_FALSE(player->IsGrounded()) << "grounded only by a move that meets the ground";
}

TEST_F(CharacterControllerTest, ItSlidesAlongAWallItRunsInto) {
    Box("wall", {0.0f, 2.0f, 3.0f}, {20.0f, 4.0f, 1.0f});
    engine::CharacterController* player = Player("player", {0.0f, 1.0f + kSkin, 0.0f});
    // One call asks for a move that would end beyond the wall's far face at z = 3.5, so the whole
    // path has to be checked, not just its end. The near face is at 2.5, which stops the pivot at
    // 1.99.
    player->Move({1.0f, 0.0f, 5.0f});
    EXPECT_NEAR(Where(player).z, 2.5f - 0.5f - kSkin, 2e-3f) << "stopped at the wall";
    EXPECT_NEAR(Where(player).x, 1.0f, 1e-2f) << "the sideways part of the move is kept";
    EXPECT_NEAR(Where(player).y, 1.0f + kSkin, 1e-3f);
}

TEST_F(CharacterControllerTest, OnlySolidCollidersOnCollidingLayersOutsideItselfBlockIt) {
    const int player = Layers().NameToLayer("FirstPerson");
    const int barrier = Layers().NameToLayer("ThirdPersonBarrier");
    Layers().IgnoreLayerCollision(player, barrier);
    struct Lane {
        const char* name;
        bool blocked;
    };
    const Lane lanes[] = {
        {"wall", true}, {"ignored-layer", false}, {"trigger", false}, {"own-child", false}};
    std::vector<engine::CharacterController*> players;
    for (std::size_t i = 0; i < std::size(lanes); ++i) {
        // Lanes lie 3 m apart and the walls are 1 m wide, so no player can touch a neighbour's
        // obstacle.
        const float x = 3.0f * static_cast<float>(i);
        const std::string name = lanes[i].name;
        engine::CharacterController* walker = Player(name, {x, 1.0f + kSkin, 0.0f});
        walker->GetGameObject()->SetLayer(player);
        players.push_back(walker);
        if (name == "own-child") {
            // Something the player carries in front of it, like a gun.
            engine::BoxCollider* gun = Box("gun", {x, 1.0f, 0.8f}, glm::vec3(0.4f));
            gun->GetTransform()->SetParent(walker->GetTransform());
            continue;
        }
        engine::BoxCollider* wall = Box(name + "-wall", {x, 2.0f, 3.0f}, {1.0f, 4.0f, 1.0f});
        wall->SetTrigger(name == "trigger");
        if (name == "ignored-layer") {
            wall->GetGameObject()->SetLayer(barrier);
        }
    }
    Step();
    for (std::size_t i = 0; i < std::size(lanes); ++i) {
        players[i]->Move({0.0f, 0.0f, 5.0f});
        // A blocked player stops at 2.5 - 0.5 - 0.01 = 1.99; the others make the full 5 m.
        EXPECT_NEAR(Where(players[i]).z, lanes[i].blocked ? 2.0f - kSkin : 5.0f, 2e-3f)
            << lanes[i].name;
    }
}

TEST_F(CharacterControllerTest, ItMovesOnlyThroughItsOwnCallsAndTeleportsWhileDisabled) {
    engine::CharacterController* player = Player("player", {0.0f, 1.0f + kSkin, 0.0f});
    engine::Rigidbody* ball = Ball("ball", {0.0f, 3.0f, 0.0f});
    Listen(ball, "ball");
    StepSeconds(1.0);
    EXPECT_EQ(Where(player), glm::vec3(0.0f, 1.0f + kSkin, 0.0f)) << "nothing else moves it";
    EXPECT_EQ(Count("ball:enter:player"), 1) << "bodies collide with it";

    player->GetTransform()->SetPosition({5.0f, 1.0f + kSkin, 0.0f});
    // The move starts from the controller's own record of where it is, so x returns to 0 and the
    // position written to the transform is lost.
    player->Move({0.0f, -0.1f, 0.0f});
    EXPECT_NEAR(Where(player).x, 0.0f, 1e-4f) << "a transform change while enabled is ignored";

    // Enabling takes the position from the transform again, which makes disable, set, enable the
    // order for a teleport.
    player->SetEnabled(false);
    player->GetTransform()->SetPosition({5.0f, 1.0f + kSkin, 0.0f});
    player->SetEnabled(true);
    player->Move({0.0f, -0.1f, 0.0f});
    EXPECT_NEAR(Where(player).x, 5.0f, 1e-4f);
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(CharacterControllerTest, TriggersNoticeItWhenItWalksIn) {
    engine::BoxCollider* pickup = Box("pickup", {3.0f, 1.0f, 0.0f});
    pickup->SetTrigger(true);
    Listen(pickup, "pickup");
    engine::CharacterController* player = Player("player", {0.0f, 1.0f + kSkin, 0.0f});
    Listen(player, "player");
    // The walk covers 4.5 m, which puts the capsule's back at x = 4, clear of the pickup's far
    // face at 3.5, so the exit is raised as well as the enter.
    Walk(player, {3.0f, 0.0f, 0.0f}, 90);
    EXPECT_GT(Where(player).x, 4.4f) << "triggers do not block it";
    EXPECT_EQ(Count("pickup:trigger-enter:player"), 1);
    EXPECT_EQ(Count("player:trigger-enter:pickup"), 1);
    EXPECT_EQ(Count("pickup:trigger-exit:player"), 1);
}

TEST_F(CharacterControllerTest, ItStepsOutOfAColliderThatAppearsAroundIt) {
    engine::CharacterController* player = Player("player", {0.0f, 1.0f + kSkin, 0.0f});
    Box("crate", {0.8f, 1.0f, 0.0f});  // overlaps the capsule's side by 0.2 m
    // The crate's near face is at x = 0.3 and the capsule reaches 0.5, so the way out is 0.2 m
    // toward negative x. The tolerance leaves room for the skin gap.
    player->Move({0.0f, -0.1f, 0.0f});
    EXPECT_NEAR(Where(player).x, -0.2f, 0.02f);
    EXPECT_NEAR(Where(player).y, 1.0f + kSkin, 0.02f);
}

TEST_F(CharacterControllerTest, MovesItCannotMakeAreRefusedOrLogged) {
    engine::CharacterController* player = Player("player", {0.0f, 3.0f, 0.0f});
    EXPECT_THROW(player->Move({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}),
                 engine::ArgumentError);
    EXPECT_THROW(player->SetRadius(-1.0f), engine::ArgumentError);
    player->SetEnabled(false);
    // A disabled controller does not throw: the call logs a warning and leaves the position
    // exactly as it was.
    player->Move({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not active"));
    EXPECT_EQ(Where(player), glm::vec3(0.0f, 3.0f, 0.0f));
}

}  // namespace
}  // namespace physicstest
