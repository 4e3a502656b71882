// Contact and trigger messages: enter once, stay every step, exit on separation; who hears them;
// the switches and removals that end a pair; and that a removed side is never touched again.

#include <functional>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// Runs small scenes through the physics step and checks which messages each side of a contact
// receives. Listen attaches a ContactLog under a label, and the log writes entries such as
// "ball:enter:floor" to the shared journal while keeping the last collision or trigger partner it
// saw. Count looks for a whole entry, and For gives one label's entries with the label taken off.
// Many tests let a scene settle, clear the journal, change something and step again, so that what
// remains was caused by the change.
class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, AFallingBallEntersOnceStaysWhileRestingAndExitsWhenLifted) {
    engine::Rigidbody* ball = Ball("ball", {0.0f, 1.5f, 0.0f});
    ContactLog* ballLog = Listen(ball, "ball");
    ContactLog* floorLog = Listen(floor, "floor");
    StepSeconds(1.5);

    const Journal floorHeard = For("floor");
    // At least three entries are needed because Each also passes on an empty range; with a lone
    // enter, the check on the stays would prove nothing.
    ASSERT_GE(floorHeard.size(), 3u);
    EXPECT_EQ(floorHeard.front(), "enter:ball");
    EXPECT_THAT(Journal(floorHeard.begin() + 1, floorHeard.end()), Each("stay:ball"));
    EXPECT_EQ(For("ball").front(), "enter:floor");
    EXPECT_EQ(Count("ball:enter:floor"), 1);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.02f) << "resting on the top";

    // Each side hears about the other: its collider, body, object and the contact points.
    const engine::Collision& onBall = ballLog->lastCollision;
    EXPECT_EQ(onBall.collider.Get(), floor);
    // The floor is a bare collider, so the ball is told of no body. In the other direction the
    // floor does receive the ball's body.
    EXPECT_FALSE(onBall.rigidbody);
    EXPECT_EQ(onBall.gameObject.Get(), floor->GetGameObject());
    ASSERT_FALSE(onBall.contacts.empty());
    // The normal is given from the listener's point of view and points toward it: +1 in y for the
    // ball, -1 for the floor in the same contact.
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f) << "from the floor toward the ball";
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.02f);
    const engine::Collision& onFloor = floorLog->lastCollision;
    EXPECT_EQ(onFloor.rigidbody.Get(), ball);
    EXPECT_EQ(onFloor.gameObject.Get(), ball->GetGameObject());
    ASSERT_FALSE(onFloor.contacts.empty());
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-3f);

    journal.clear();
    // The ball is put high enough that three frames cannot bring it back to the floor, so the exit
    // must be the only message on either side.
    ball->GetTransform()->SetPosition({0.0f, 5.0f, 0.0f});
    Step(3);
    EXPECT_THAT(For("floor"), ElementsAre("exit:ball"));
    EXPECT_THAT(For("ball"), ElementsAre("exit:floor"));
    EXPECT_TRUE(floorLog->lastCollision.contacts.empty()) << "an exit carries no contacts";
}

TEST_F(ContactTest, ATriggerReportsEnterAndExitButBlocksNothing) {
    // The zone fills y from 2.5 to 3.5. The ball starts with its underside at 4.5 and comes to
    // rest with its top at 1.0, so it passes right through and must raise both enter and exit.
    engine::BoxCollider* zone = Box("zone", {0.0f, 3.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
    zone->SetTrigger(true);
    ContactLog* zoneLog = Listen(zone, "zone");
    engine::Rigidbody* ball = Ball("ball", {0.0f, 5.0f, 0.0f});
    Listen(ball, "ball");
    StepSeconds(2.0);

    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.02f) << "fell through to the floor";
    EXPECT_EQ(Count("zone:trigger-enter:ball"), 1);
    EXPECT_EQ(Count("zone:trigger-exit:ball"), 1);
    EXPECT_EQ(Count("ball:trigger-enter:zone"), 1);
    EXPECT_EQ(Count("ball:trigger-exit:zone"), 1);
    EXPECT_GT(Count("zone:trigger-stay:ball"), 0);
    EXPECT_EQ(zoneLog->lastTriggerOther, ball->GetComponent<engine::Collider>());
    // For removes the listener's label, so the text to look for is "enter:zone"; trigger entries
    // read "trigger-enter:zone" and do not match it.
    EXPECT_THAT(For("ball"), Not(Contains("enter:zone"))) << "no collision with a trigger";
    EXPECT_EQ(Count("ball:enter:floor"), 1);
}

TEST_F(ContactTest, OnlyPairsWithAMovingSideRaiseMessages) {
    // Static colliders overlapping each other or a static trigger stay silent; a kinematic body
    // is noticed by triggers but raises no collision messages against static colliders.
    engine::BoxCollider* zone = Box("zone", {3.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
    zone->SetTrigger(true);
    Listen(zone, "zone");
    Listen(floor, "floor");
    Listen(Box("post", {0.0f, 0.0f, 0.0f}), "post");
    engine::BoxCollider* crate = Box("crate", {-3.0f, 0.2f, 0.0f});
    crate->GetGameObject()->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    Listen(crate, "crate");
    StepSeconds(0.5);
    EXPECT_THAT(journal, IsEmpty());

    // The crate now lies inside the zone while still cutting into the floor. Stays are recorded
    // too, so the last check accepts any number of trigger entries but not a single collision
    // entry.
    crate->GetTransform()->SetPosition({3.0f, 0.2f, 0.0f});
    Step(3);
    EXPECT_EQ(Count("zone:trigger-enter:crate"), 1);
    EXPECT_EQ(Count("crate:trigger-enter:zone"), 1);
    EXPECT_THAT(journal, Each(::testing::HasSubstr("trigger")));
}

TEST_F(ContactTest, MessagesReachTheChildColliderObjectAndItsBodysObject) {
    engine::GameObject* duck = At("duck", {0.0f, 2.0f, 0.0f});
    auto* body = duck->AddComponent<engine::Rigidbody>();
    // The duck has no collider of its own, so the child's sphere is what lands for the body.
    // Parenting keeps the 0.5 m offset, which is why the duck rests at 1.0 when the belly rests at
    // 0.5.
    engine::SphereCollider* belly = Sphere("belly", {0.0f, 1.5f, 0.0f});  // 0.5 m below
    belly->GetTransform()->SetParent(duck->GetTransform());
    Listen(body, "duck");
    Listen(belly, "belly");
    ContactLog* floorLog = Listen(floor, "floor");
    StepSeconds(1.5);

    // One contact is delivered twice on this side, once to the object with the body and once to
    // the child with the collider. The floor hears of it as a single collision that names both.
    EXPECT_EQ(Count("duck:enter:floor"), 1);
    EXPECT_EQ(Count("belly:enter:floor"), 1);
    EXPECT_EQ(floorLog->lastCollision.collider.Get(), belly);
    EXPECT_EQ(floorLog->lastCollision.rigidbody.Get(), body);
    EXPECT_EQ(floorLog->lastCollision.gameObject.Get(), duck) << "the body's object";
    EXPECT_NEAR(duck->GetTransform()->GetPosition().y, 1.0f, 0.02f) << "the body carries its child";
    EXPECT_NEAR(belly->GetTransform()->GetPosition().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, IgnoredLayerPairsNeverTouchAndOtherPairsCarryOn) {
    engine::Rigidbody* bystander = Ball("bystander", {3.0f, 0.6f, 0.0f});
    // With stays switched off, a resting ball adds nothing to the journal. Any later entry for the
    // bystander would mean that its contact had been broken or started again.
    Listen(bystander, "bystander")->recordStays = false;
    Listen(floor, "floor")->recordStays = false;
    StepSeconds(0.5);
    ASSERT_THAT(journal, UnorderedElementsAre("bystander:enter:floor", "floor:enter:bystander"));

    const int floorLayer = Layers().NameToLayer("Floor");
    const int projectile = Layers().NameToLayer("Projectile");
    // The rule is changed while the bystander is resting, to show that a new layer setting does
    // not disturb pairs on other layers.
    Layers().IgnoreLayerCollision(projectile, floorLayer);
    engine::Rigidbody* shell = Ball("shell", {0.0f, 1.0f, 0.0f});
    shell->GetGameObject()->SetLayer(projectile);
    Listen(shell, "shell");
    journal.clear();
    StepSeconds(1.0);
    EXPECT_THAT(journal, IsEmpty()) << "no message for the shell, none new for the bystander";
    // The shell starts 0.5 m clear of the floor; a centre below -1 puts it under the surface
    // altogether, not merely sunk into it.
    EXPECT_LT(shell->GetTransform()->GetPosition().y, -1.0f) << "fell through the floor";
    EXPECT_NEAR(bystander->GetTransform()->GetPosition().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, SwitchingOffAContactEndsItWithExitAndLetsTheBallFall) {
    // Each case rests a ball on a pad of its own above the floor, then flips one switch.
    struct Case {
        const char* name;
        std::function<void(engine::Rigidbody& ball, engine::BoxCollider& pad)> flip;
    };
    const Case cases[] = {
        {"detect", [](engine::Rigidbody& ball, auto&) { ball.SetDetectCollisions(false); }},
        {"trigger", [](auto&, engine::BoxCollider& pad) { pad.SetTrigger(true); }},
        {"layers",
         [](engine::Rigidbody& ball, engine::BoxCollider& pad) {
             // Both sides move to layers that the other cases do not use, so ignoring the pair
             // affects this ball and pad alone. The ball can still land on the floor, which stays
             // on its own layer.
             ball.GetGameObject()->SetLayer(11);
             pad.GetGameObject()->SetLayer(12);
             engine::LayerSettings::Current().IgnoreLayerCollision(11, 12);
         }},
    };
    std::vector<std::pair<engine::Rigidbody*, engine::BoxCollider*>> scene;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = 3.0f * static_cast<float>(i);
        // The pad's top is at 2.1, so a ball of radius 0.5 placed at 2.6 starts at its resting
        // height. The pads are 3 m apart and cannot catch each other's balls.
        engine::BoxCollider* pad =
            Box(std::string("pad-") + cases[i].name, {x, 2.0f, 0.0f}, {1.0f, 0.2f, 1.0f});
        engine::Rigidbody* ball = Ball(cases[i].name, {x, 2.6f, 0.0f});
        Listen(ball, cases[i].name);
        scene.emplace_back(ball, pad);
    }
    StepSeconds(1.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Proves that the contact exists before it is switched off; without it a missing exit
        // could simply mean that the ball never touched the pad.
        ASSERT_EQ(Count(std::string(cases[i].name) + ":enter:pad-" + cases[i].name), 1)
            << cases[i].name;
        cases[i].flip(*scene[i].first, *scene[i].second);
    }
    // Cleared after the switches are flipped, so the exits have to come from the steps that follow
    // and not from the setters themselves.
    journal.clear();
    StepSeconds(1.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = cases[i].name;
        // Only the first entry is compared, because a ball may go on to report other contacts,
        // such as the floor below or the pad as a trigger.
        EXPECT_EQ(For(name).front(), "exit:pad-" + name) << name;
        EXPECT_LT(scene[i].first->GetTransform()->GetPosition().y, 1.5f) << name;
    }
    EXPECT_EQ(Count("trigger:trigger-enter:pad-trigger"), 1) << "the pad is now a trigger";
    EXPECT_EQ(Count("detect:enter:floor"), 0) << "a body that detects nothing lands on nothing";
}

TEST_F(ContactTest, RemovingASideRaisesExitAndTheRemovedSideIsNeverTouchedAgain) {
    struct Case {
        const char* name;
        std::function<void(engine::Rigidbody& ball)> remove;
        bool removedSideHearsExit;  // its own object is still active with a listener
        // Decides how the floor's entry names the other side. Once the collider is gone there is
        // no name to read, so the log writes "<destroyed>", even where the ball's object lives on.
        bool destroyed;
    };
    const Case cases[] = {
        {"destroy-object", [](engine::Rigidbody& b) { engine::Object::Destroy(b.GetGameObject()); },
         false, true},
        {"destroy-now",
         [](engine::Rigidbody& b) { engine::Object::DestroyImmediate(b.GetGameObject()); }, false,
         true},
        {"destroy-collider",
         [](engine::Rigidbody& b) { engine::Object::Destroy(b.GetComponent<engine::Collider>()); },
         true, true},
        {"deactivate", [](engine::Rigidbody& b) { b.GetGameObject()->SetActive(false); }, false,
         false},
        {"disable-collider",
         [](engine::Rigidbody& b) { b.GetComponent<engine::Collider>()->SetEnabled(false); }, true,
         false},
    };
    std::vector<engine::Rigidbody*> balls;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Balls 2 m apart leave a 1 m gap between their surfaces, so each one touches the floor
        // and nothing else.
        balls.push_back(Ball(cases[i].name, {2.0f * static_cast<float>(i), 0.6f, 0.0f}));
        Listen(balls.back(), cases[i].name)->recordStays = false;
    }
    ContactLog* floorLog = Listen(floor, "floor");
    floorLog->recordStays = false;
    StepSeconds(0.5);
    // Stays are off for the floor, so this count means exactly one enter from each ball.
    ASSERT_EQ(For("floor").size(), std::size(cases));

    // Cleared before the removals, so an exit raised during a removal call would be counted as
    // well as one raised by a later step.
    journal.clear();
    std::vector<engine::Collider*> removedColliders;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        removedColliders.push_back(balls[i]->GetComponent<engine::Collider>());
        cases[i].remove(*balls[i]);
    }
    int destroyedExits = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        destroyedExits += cases[i].destroyed ? 1 : 0;
    }
    Step(3);
    // The destroyed sides cannot be told apart by name, so their exits are checked as one total,
    // which is three for these cases.
    EXPECT_EQ(Count("floor:exit:<destroyed>"), destroyedExits);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = cases[i].name;
        if (!cases[i].destroyed) {
            EXPECT_EQ(Count("floor:exit:" + name), 1) << name;
        }
        // A side hears its own exit only if its object and listener outlive the removal: losing or
        // disabling just the collider gives one entry, while destroying or deactivating the object
        // gives none.
        EXPECT_EQ(Count(name + ":exit:floor"), cases[i].removedSideHearsExit ? 1 : 0) << name;
    }
    // Five exits heard by the floor and two by the surviving objects make seven entries; anything
    // beyond that would be a duplicate or a message to a removed side.
    EXPECT_EQ(journal.size(), std::size(cases) + 2u)
        << "one exit per pair for the floor, plus the two live sides";

    // Later steps leave every removed side alone (the sanitizer build checks the memory).
    journal.clear();
    StepSeconds(1.0);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ContactTest, CollidersMovedWithoutABodyPushAndDropSleepingBallsAsStaticOnesDid) {
    // Two balls left long enough to fall asleep: one on the floor, which a paddle then sweeps
    // into; one on a ledge, which then slides slowly out from under it. Both are moved a little
    // each frame, as a duck on its path or a tweened target is.
    engine::Rigidbody* swept = Ball("swept", {0.0f, 0.5f, 0.0f});
    // The paddle's front face starts at x = -1.9 and the ball's near side is at -0.5, so the sweep
    // closes a gap of 1.4 m, about 35 frames, before it touches.
    engine::BoxCollider* paddle = Box("paddle", {-2.0f, 0.5f, 0.0f}, {0.2f, 1.0f, 1.0f});
    engine::Rigidbody* dropped = Ball("dropped", {5.0f, 2.6f, 0.0f});
    engine::BoxCollider* ledge = Box("ledge", {5.0f, 2.0f, 0.0f}, {1.0f, 0.2f, 1.0f});
    Listen(swept, "swept")->recordStays = false;
    Listen(dropped, "dropped")->recordStays = false;
    StepSeconds(4.0);
    ASSERT_NEAR(dropped->GetTransform()->GetPosition().y, 2.6f, 0.02f);
    journal.clear();

    // Ninety frames carry the paddle 3.6 m, to x = 1.6, and the ledge 2.7 m, far more than its
    // half depth of 0.5. Neither has a body, so these transform changes alone must wake the balls.
    for (int frame = 0; frame < 90; ++frame) {
        paddle->GetTransform()->Translate({0.04f, 0.0f, 0.0f}, engine::Space::World);
        ledge->GetTransform()->Translate({0.0f, 0.0f, 0.03f}, engine::Space::World);
        Step();
    }
    StepSeconds(1.0);
    // A single enter shows that the paddle's many small moves count as one lasting contact and not
    // as a new one each frame.
    EXPECT_EQ(Count("swept:enter:paddle"), 1);
    EXPECT_GT(swept->GetTransform()->GetPosition().x, 1.6f) << "pushed ahead of the paddle";
    EXPECT_EQ(Count("dropped:exit:ledge"), 1);
    EXPECT_NEAR(dropped->GetTransform()->GetPosition().y, 0.5f, 0.02f) << "fell to the floor";
}

TEST_F(ContactTest, ACollidersFlightThroughTriggersRaisesWhatAStaticOnesWould) {
    // Only the trigger that rides a body hears a collider without one pass through; two static
    // sides stay silent, however one of them moves.
    engine::BoxCollider* still = Box("still-zone", {0.0f, 3.0f, 5.0f}, glm::vec3(2.0f));
    still->SetTrigger(true);
    engine::BoxCollider* riding = Box("riding-zone", {0.0f, 3.0f, 10.0f}, glm::vec3(2.0f));
    riding->SetTrigger(true);
    riding->GetGameObject()->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    Listen(still, "still");
    Listen(riding, "riding")->recordStays = false;
    engine::SphereCollider* duck = Sphere("duck", {0.0f, 3.0f, 0.0f}, 0.3f);
    Listen(duck, "duck")->recordStays = false;
    for (int frame = 0; frame < 90; ++frame) {
        // Ninety steps of 0.2 m take the duck to z = 18, past both zones. Each step is much
        // shorter than a zone is deep, so the duck is certain to be inside for several frames.
        // Having no body, it does not fall on the way.
        duck->GetTransform()->Translate({0.0f, 0.0f, 0.2f}, engine::Space::World);
        Step();
    }
    EXPECT_THAT(For("still"), IsEmpty());
    EXPECT_THAT(For("riding"), ElementsAre("trigger-enter:duck", "trigger-exit:duck"));
    EXPECT_THAT(For("duck"), ElementsAre("trigger-enter:riding-zone", "trigger-exit:riding-zone"));
}

TEST_F(ContactTest, ABallStartingInsideASolidBoxIsPushedOutOfIt) {
    // A centre inside a box is the awkward case of a sphere-box contact.
    engine::BoxCollider* crate = Box("crate", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
    // The centre is 0.4 m below the crate's top and 0.7 m from its nearest side, so the shortest
    // way out is up. There the ball rests at 2.0 + 0.3 = 2.3 with its x almost unchanged.
    engine::Rigidbody* ball = Ball("ball", {0.3f, 1.6f, 0.0f}, 0.3f);
    Listen(crate, "crate");
    StepSeconds(1.5);
    EXPECT_EQ(Count("crate:enter:ball"), 1);
    const glm::vec3 p = ball->GetTransform()->GetPosition();
    EXPECT_NEAR(p.y, 2.3f, 0.02f) << "resting on the crate's top";
    EXPECT_NEAR(p.x, 0.3f, 0.05f);
}

TEST_F(ContactTest, OnlyEnabledListenersHearAndAThrowingOneIsLogged) {
    engine::Rigidbody* ball = Ball("ball", {0.0f, 0.6f, 0.0f});
    Listen(ball, "ball");
    // Three listeners share the floor, with the throwing one attached first. Its exception must be
    // caught and logged so that the quiet one and the ball still get their messages.
    Listen(floor, "loud")->throwOnEnter = true;
    Listen(floor, "quiet");
    // Disabled before the first step, so it must miss even the initial enter.
    Listen(floor, "muted")->SetEnabled(false);
    StepSeconds(0.5);
    EXPECT_THAT(For("muted"), IsEmpty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "enter failed in loud"));
    EXPECT_EQ(Count("quiet:enter:ball"), 1);
    EXPECT_EQ(Count("ball:enter:floor"), 1);
}

}  // namespace
}  // namespace physicstest
