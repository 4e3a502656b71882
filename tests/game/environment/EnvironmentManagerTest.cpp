// The hunting field's start: music, the look before and after the tutorial, the sky's random start
// on the sky in use, the sky's turn with game time, the season shown, and the decorative ducks.

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/game/environment/EnvironmentFixture.h"

namespace envtest {
namespace {

using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::Le;

const glm::vec4 kDawn(1.0f, 0.6f, 0.4f, 1.0f);
const glm::vec4 kNoon(1.0f, 1.0f, 0.9f, 1.0f);

TEST_F(EnvironmentTest, BeforeTheTutorialTheFirstPresetShowsTheDogHidesAndTheDucksStay) {
    data->SetIsCompletedTutorial(false);
    EnvironmentManager& field = MakeField({{"SkyDawn", kDawn, 1}, {"SkyNoon", kNoon, 3}});
    engine::Transform* duck = AddDecorativeDuck(field, {4.0f, 1.0f, 20.0f});
    Step();

    EXPECT_EQ(MusicPlaying(), "BGM_Nature");
    EXPECT_EQ(SkyInUse(), field.envDatas[0].skyboxMat);
    EXPECT_EQ(field.dirLight->GetColor(), kDawn);
    EXPECT_THAT(SeasonsShown(field), ElementsAre(false, true, false, false));
    EXPECT_TRUE(field.envDatas[0].effect->IsActiveSelf());
    EXPECT_FALSE(field.envDatas[1].effect->IsActiveSelf());
    EXPECT_FALSE(dog->obj->IsActiveSelf());

    Run(10.0);
    EXPECT_EQ(duck->GetPosition(), glm::vec3(4.0f, 1.0f, 20.0f));
    EXPECT_TRUE(duck->GetGameObject()->IsActiveSelf());
}

// The preset brings its own sky, so the random start must land on that sky, not on the one it
// replaced.
TEST_F(EnvironmentTest, TheRandomStartTurnsTheSkyThePresetPutUp) {
    for (bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone ? "tutorial completed" : "tutorial not completed");
        data->SetIsCompletedTutorial(tutorialDone);
        engine::RenderSettings::Get().SetSkybox(previousSky);
        EnvironmentManager& field = MakeField({{"SkyDawn", kDawn, 0}});
        Step();

        ASSERT_EQ(SkyInUse(), field.envDatas[0].skyboxMat);
        ASSERT_TRUE(SkyInUse()->HasProperty("_Rotation"));
        EXPECT_THAT(SkyInUse()->GetFloat("_Rotation"), Ge(0.0f));
        EXPECT_THAT(SkyInUse()->GetFloat("_Rotation"), Le(360.0f));
        EXPECT_FALSE(previousSky->HasProperty("_Rotation"));
        engine::Object::DestroyImmediate(field.GetGameObject());
    }
}

TEST_F(EnvironmentTest, TheRandomPresetIsAppliedWhole) {
    data->SetIsCompletedTutorial(true);
    EnvironmentManager& field = MakeField({{"SkyDawn", kDawn, 1}, {"SkyNoon", kNoon, 3}});
    Step();
    // The start's own pick, then more picks: each time the sky, light and season agree with one
    // preset, and over many picks both presets come up.
    std::set<std::string> picked;
    for (int pick = 0; pick < 40; ++pick) {
        if (pick > 0) {
            field.RandomEnvironment();
        }
        const bool dawn = SkyInUse() == field.envDatas[0].skyboxMat;
        ASSERT_TRUE(dawn || SkyInUse() == field.envDatas[1].skyboxMat);
        EXPECT_EQ(field.dirLight->GetColor(), dawn ? kDawn : kNoon);
        EXPECT_THAT(SeasonsShown(field), dawn ? ElementsAre(false, true, false, false)
                                              : ElementsAre(false, false, false, true));
        picked.insert(SkyInUse()->GetName());
    }
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(EnvironmentTest, APresetShowsOnlyTheSeasonAtItsIndex) {
    struct Case {
        int seasonId;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {2, {false, false, true, false}},
        {0, {true, false, false, false}},
        {kSeasons, {false, false, false, false}},  // past the end: no season
        {-1, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seasonId);
        data->SetIsCompletedTutorial(false);
        EnvironmentManager& field = MakeField({{"Sky", kDawn, c.seasonId}});
        for (const auto& season : field.seasons) {
            season->SetActive(true);
        }
        Step();
        EXPECT_EQ(SeasonsShown(field), c.shown);
        engine::Object::DestroyImmediate(field.GetGameObject());
    }
}

TEST_F(EnvironmentTest, TheSkyTurnsWithGameTimeOrKeepsItsRandomStart) {
    data->SetIsCompletedTutorial(false);
    EnvironmentManager& field = MakeField({{"SkyDawn", kDawn, 0}});
    Step();
    const float start = SkyInUse()->GetFloat("_Rotation");
    Run(2.0);
    EXPECT_EQ(SkyInUse()->GetFloat("_Rotation"), start);

    field.skyboxRotateSpeed = 2.0f;
    while (engine::Time::CurrentTime() < 10.0) {
        Step();
    }
    EXPECT_FLOAT_EQ(SkyInUse()->GetFloat("_Rotation"),
                    static_cast<float>(engine::Time::CurrentTime()) * 2.0f);
    EXPECT_NEAR(SkyInUse()->GetFloat("_Rotation"), 20.0f, 0.1f);

    // Game time stands still at time scale 0, and so does the sky.
    engine::Time::SetTimeScale(0.0f);
    const float paused = SkyInUse()->GetFloat("_Rotation");
    Run(1.0);
    EXPECT_EQ(SkyInUse()->GetFloat("_Rotation"), paused);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(EnvironmentTest, AfterTheTutorialTheDogRunsInAndTheDucksFlyOffThreeSecondsIn) {
    data->SetIsCompletedTutorial(true);
    log.Clear();  // the record's own start-up lines
    EnvironmentManager& field = MakeField({{"SkyDawn", kDawn, 0}});
    engine::Transform* first = AddDecorativeDuck(field, {4.0f, 1.0f, 20.0f});
    engine::Transform* second = AddDecorativeDuck(field, {-6.0f, 0.0f, 12.0f});
    Step();
    // The run-in starts with the field and stands the dog at its start.
    EXPECT_TRUE(dog->obj->IsActiveSelf());
    EXPECT_FLOAT_EQ(dog->GetTransform()->GetPosition().z, -8.0f);

    Run(2.9);
    EXPECT_EQ(first->GetPosition(), glm::vec3(4.0f, 1.0f, 20.0f));
    Run(0.2);
    EXPECT_NE(first->GetPosition(), glm::vec3(4.0f, 1.0f, 20.0f));
    EXPECT_TRUE(first->GetGameObject()->IsActiveSelf());

    // Each flight takes 1 to 2 s and switches its duck off where it ends.
    Run(2.0);
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(second->GetGameObject()->IsActiveSelf());
    EXPECT_LE(glm::distance(first->GetPosition(), glm::vec3(4.0f, 15.0f, 10.0f)), 3.0f + 1e-4f);
    EXPECT_LE(glm::distance(second->GetPosition(), glm::vec3(-6.0f, 15.0f, 2.0f)), 3.0f + 1e-4f);
    // The dog announces its run-in at error level; nothing else of the start went wrong.
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), ElementsAre("A_Intro"));
}

// A pause (time scale 0) holds the start routine: the ducks wait for the game to go on.
TEST_F(EnvironmentTest, APauseHoldsTheDucksFlight) {
    data->SetIsCompletedTutorial(true);
    EnvironmentManager& field = MakeField({{"SkyDawn", kDawn, 0}});
    engine::Transform* duck = AddDecorativeDuck(field, {4.0f, 1.0f, 20.0f});
    Step();
    Run(1.0);
    engine::Time::SetTimeScale(0.0f);
    Run(5.0);
    EXPECT_EQ(duck->GetPosition(), glm::vec3(4.0f, 1.0f, 20.0f));
    engine::Time::SetTimeScale(1.0f);
    Run(2.2);
    EXPECT_NE(duck->GetPosition(), glm::vec3(4.0f, 1.0f, 20.0f));
}

TEST_F(EnvironmentTest, AFieldWithoutPresetsIsReportedAndTheMusicStillPlays) {
    for (bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone ? "tutorial completed" : "tutorial not completed");
        data->SetIsCompletedTutorial(tutorialDone);
        engine::RenderSettings::Get().SetSkybox(previousSky);
        log.Clear();
        EnvironmentManager& field = MakeField({});
        Step();
        EXPECT_EQ(MusicPlaying(), "BGM_Nature");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no environment preset"));
        EXPECT_EQ(SkyInUse(), previousSky);
        EXPECT_THROW(field.RandomEnvironment(), engine::ArgumentError);
        engine::Object::DestroyImmediate(field.GetGameObject());
    }
}

}  // namespace
}  // namespace envtest
