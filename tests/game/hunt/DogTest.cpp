// The run-in dog's intro and the pop-up dog: timings, where they end, the pop-up's block of
// `interval` seconds of real time, and what each does once its field is gone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "game/hunt/Dog.h"
#include "tests/game/hunt/DucksFixture.h"

namespace hunttest {
namespace {

// Checks the run-in dog and the pop-up dog by starting an action, stepping simulated time with
// Run, then reading positions, trace events, started sounds and log lines. The run-in dog is built
// here; the pop-up dog, the ducks and the recorders come from the base fixture. Steps add up
// within a test, so each check depends on the total time run before it.
class DogTest : public DucksTest {
protected:
    DogTest() {
        GameObject* root = GameObject::Create("Dog");
        body = GameObject::Create("Body");
        body->GetTransform()->SetParent(root->GetTransform(), false);
        // The body starts inactive so that the intro itself has to switch it on.
        body->SetActive(false);
        model = GameObject::Create("Model");
        model->GetTransform()->SetParent(body->GetTransform(), false);
        dog = root->AddComponent<Dog>();
        dog->obj = body;
        dog->anim = model->AddComponent<engine::Animator>();
    }

    glm::vec3 PopupAt() const { return popup->GetTransform()->GetPosition(); }

    Dog* dog = nullptr;
    GameObject* body = nullptr;
    GameObject* model = nullptr;
};

TEST_F(DogTest, TheRunInEndsFourSecondsLaterWithTheBarkAndTheModelHidden) {
    engine::StartTask(dog->A_Intro(), dog);
    EXPECT_TRUE(body->IsActiveSelf());
    EXPECT_TRUE(model->IsActiveSelf());
    EXPECT_EQ(dog->GetTransform()->GetPosition(), glm::vec3(-10.0f, -0.85f, -8.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A_Intro"));
    ASSERT_EQ(Events("dog").size(), 1u);
    EXPECT_EQ(Events("dog")[0]["what"], "intro");
    EXPECT_EQ(Events("dog")[0]["id"].get<int>(), dog->GetGameObject()->GetInstanceID());

    Run(2.2);  // still running along x, not yet turned
    EXPECT_NEAR(dog->GetTransform()->GetEulerAngles().y, 90.0f, 0.01f);
    EXPECT_GT(dog->GetTransform()->GetPosition().x, -10.0f);
    Run(1.7);  // 3.9 s: jumping
    EXPECT_TRUE(model->IsActiveSelf());
    EXPECT_EQ(Plays("Dog"), 0);
    // 4.1 s in total, just past the end; the bark and the hidden model must both fall between this
    // step and the check at 3.9 s.
    Run(0.2);
    EXPECT_EQ(Plays("Dog"), 1);
    EXPECT_FALSE(model->IsActiveSelf());
    EXPECT_TRUE(body->IsActiveSelf());
    const glm::vec3 end = dog->GetTransform()->GetPosition();
    EXPECT_NEAR(end.x, 0.0f, 1e-3f);
    EXPECT_NEAR(end.y, -3.0f, 1e-3f);
    EXPECT_NEAR(end.z, -4.0f, 1e-3f);
}

TEST_F(DogTest, TheRunInStopsQuietlyWhenTheFieldGoesMidway) {
    engine::StartTask(dog->A_Intro(), dog);
    Run(1.0);
    engine::Object::Destroy(dog->GetGameObject());
    // Steps to 5 s, past the four-second end, so a task that outlived its dog would have barked by
    // now. Only MissingReference errors are counted, because the intro logs an error line of its
    // own on a normal run.
    Run(4.0);
    EXPECT_EQ(Plays("Dog"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "MissingReference"), 0);
}

TEST_F(DogTest, HideAndTheCallsWithoutTheirPartsDoNothingElse) {
    const int errorsBefore = log.Count(engine::LogLevel::Error);
    body->SetActive(true);
    dog->Hide();
    EXPECT_FALSE(body->IsActiveSelf());
    dog->StopCollect();
    dog->anim = nullptr;
    dog->DoRun();
    dog->DoJump();
    dog->DoSwim();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), errorsBefore);
}

TEST_F(DogTest, ThePopupRisesHoldsAndSinksNearWhereItLastWas) {
    popup->Show();
    const glm::vec3 at = PopupAt();
    EXPECT_FLOAT_EQ(at.y, -4.0f);
    // From a start at x 0 and z 0, the fixture's ranges of 2 and 4 allow x from -1 to 1 and z from
    // -2 to 2.
    EXPECT_LE(std::abs(at.x), popup->rangeX / 2.0f);
    EXPECT_LE(std::abs(at.z), popup->rangeZ / 2.0f);
    Run(0.8);
    EXPECT_FLOAT_EQ(PopupAt().y, popup->rangeY);
    Run(0.4);  // 1.2 s: holding
    EXPECT_FLOAT_EQ(PopupAt().y, popup->rangeY);
    Run(0.85);  // 2.05 s: back below the ground
    EXPECT_FLOAT_EQ(PopupAt().y, -4.0f);

    // Blocked for `interval` seconds from the start, then the next step starts from here.
    Run(0.8);  // 2.85 s
    popup->Show();
    EXPECT_EQ(Events("dog").size(), 1u);
    Run(0.2);
    popup->Show();
    EXPECT_EQ(Events("dog").size(), 2u);
    // The offset is measured from the last place, not the first, so the dog can wander: from x 0.8
    // it may next rise at up to 1.8.
    const glm::vec3 next = PopupAt();
    EXPECT_LE(std::abs(next.x - at.x), popup->rangeX / 2.0f);
    EXPECT_LE(std::abs(next.z - at.z), popup->rangeZ / 2.0f);
}

TEST_F(DogTest, ThePopupBlockRunsInRealTimeWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    popup->Show();
    // The rise uses scaled time and stays at -4, while the 3 s block runs out in real time, so the
    // second Show counts.
    Run(3.1);
    EXPECT_FLOAT_EQ(PopupAt().y, -4.0f);
    popup->Show();
    EXPECT_EQ(Events("dog").size(), 2u);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DogTest, TwoDucksLandingWithinTheIntervalRaiseTheDogOnce) {
    Duck* first = Spawn();
    Duck* second = Spawn();
    Shoot(*first);
    // The first duck lands about 1 s after its shot and raises the dog, which blocks until about 4
    // s. The second lands at about 2 s, inside that block.
    Run(1.0);
    Shoot(*second);
    Run(1.5);
    EXPECT_FLOAT_EQ(Y(*second), -4.0f);
    EXPECT_EQ(Events("dog").size(), 1u);
}

}  // namespace
}  // namespace hunttest
