// The hunt's scenes as the game flow loads them: the hunting field with a mode scene on top. The
// field must hold what the hunt's code looks up (the spawner at the origin, the flight paths, the
// player where the layout puts it, the dogs), each mode scene must hand the spawner its zone so
// ducks come into the field, and a replay must build the field anew.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/scenes/HuntCanvas.h"
#include "content/scenes/HuntScenes.h"
#include "content/scenes/TimeAttackScene.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Label.h"
#include "framework/data/DataManager.h"
#include "framework/util/Layers.h"
#include "game/app/GameManager.h"
#include "game/environment/EnvironmentManager.h"
#include "game/hunt/Dog.h"
#include "game/hunt/Duck.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/SpawnZone.h"
#include "game/hunt/TimeAttackMode.h"
#include "tests/content/game/GameFixture.h"

namespace contenttest {
namespace {

constexpr float kNear = 1e-4f;

class HuntScenesTest : public GameTest {
protected:
    // From the home screen into a hunt of `mode`, stepped until its mode scene has started.
    void Hunt(GameMode mode, bool tutorialDone) {
        DataManager::Instance().SetIsCompletedTutorial(tutorialDone);
        heard.clear();
        GameManager::Instance().ChangeGameMode(mode);
        ASSERT_TRUE(RunUntilHeard("scene_loaded", {{"scene", ModeSceneName(mode)}}, 5.0));
        Step(2);
    }
    static std::string ModeSceneName(GameMode mode) {
        return mode == GameMode::PRACTICE ? "PracticeScene" : "TimeAttackScene";
    }
    static std::string SceneOf(const engine::Component& component) {
        return component.GetGameObject()->GetScene()->GetName();
    }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
        EXPECT_NEAR(actual.x, expected.x, kNear);
        EXPECT_NEAR(actual.y, expected.y, kNear);
        EXPECT_NEAR(actual.z, expected.z, kNear);
    }
    static std::vector<engine::Spline*> FlightPaths() {
        std::vector<engine::Spline*> paths;
        engine::GameObject* root = engine::GameObject::Find("/FlightPaths");
        if (root != nullptr) {
            paths = root->GetComponentsInChildren<engine::Spline>();
        }
        return paths;
    }
    // What a mode scene hands the spawner: ducks that appear under the spawner, low in the zone,
    // and climb away along a flight path.
    void ExpectDucksSpawnIntoTheField(double withinSeconds) {
        ASSERT_TRUE(RunUntilHeard("duck_spawned", {}, withinSeconds));
        const EnemySpawner* spawner = engine::FindFirstObjectByType<EnemySpawner>();
        ASSERT_NE(spawner, nullptr);
        const engine::Transform* parent = spawner->GetTransform();
        engine::Transform* duck = nullptr;
        for (int i = 0; i < parent->GetChildCount() && duck == nullptr; ++i) {
            engine::Transform* child = parent->GetChild(i);
            duck = child->GetGameObject()->GetInstanceID() == All("duck_spawned")[0].fields["id"]
                       ? child
                       : nullptr;
        }
        ASSERT_NE(duck, nullptr) << "spawned under the spawner";
        const glm::vec3 start = duck->GetPosition();
        const float slack = 0.5f;  // the frame it has flown since
        EXPECT_LE(std::abs(start.x - content::kDuckZoneCentre.x),
                  content::kDuckZoneWidth / 2.0f + slack);
        EXPECT_LE(std::abs(start.z - content::kDuckZoneCentre.z),
                  content::kDuckZoneDepth / 2.0f + slack);
        EXPECT_LT(start.y, content::kDuckZoneCentre.y + slack);
        Run(1.0);
        EXPECT_GT(duck->GetPosition().y, start.y + 1.0f) << "the duck flies up its path";
    }
};

TEST_F(HuntScenesTest, APracticeHuntLoadsTheFieldAsTheLayoutPutsIt) {
    LaunchToHome();
    Hunt(GameMode::PRACTICE, /*tutorialDone=*/true);

    const std::vector<EnemySpawner*> spawners = engine::FindObjectsByType<EnemySpawner>();
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(SceneOf(*spawners[0]), "EnvironmentScene");
    ExpectNear(spawners[0]->GetTransform()->GetPosition(), glm::vec3(0.0f));
    ExpectNear(spawners[0]->GetTransform()->Forward(), {0.0f, 0.0f, 1.0f});

    // The view: eyes 1.6 m above the feet, looking along +z.
    engine::GameObject* eyes = engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag);
    ASSERT_NE(eyes, nullptr);
    ExpectNear(eyes->GetTransform()->GetPosition(), content::kPlayerFeet + glm::vec3(0, 1.6f, 0));
    ExpectNear(eyes->GetTransform()->Forward(), {0.0f, 0.0f, 1.0f});

    // Each path starts where the duck flying it spawns, climbs out of shot range and is short
    // enough for a 4 m/s duck to finish it before the spawner's 15 s time-out.
    const std::vector<engine::Spline*> paths = FlightPaths();
    EXPECT_GE(paths.size(), 4u);
    EXPECT_LE(paths.size(), 6u);
    for (const engine::Spline* path : paths) {
        SCOPED_TRACE(path->GetGameObject()->GetName());
        EXPECT_TRUE(path->GetGameObject()->IsActiveInHierarchy());
        ASSERT_FALSE(path->GetPoints().empty());
        ExpectNear(path->GetPoints().front(), glm::vec3(0.0f));
        const float top = path->GetPoints().back().y;
        EXPECT_GE(top, 10.0f);
        EXPECT_LE(top, 16.0f);
        EXPECT_GE(path->GetLength(), 20.0f);
        EXPECT_LE(path->GetLength(), 30.0f);
        EXPECT_LT(path->GetLength() / 4.0f, 15.0f);
    }

    const SpawnZone* zone = engine::FindFirstObjectByType<SpawnZone>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(SceneOf(*zone), "PracticeScene");
    ExpectNear(zone->GetTransform()->GetPosition(), content::kDuckZoneCentre);
    EXPECT_FLOAT_EQ(zone->rangeX, 20.0f);
    EXPECT_FLOAT_EQ(zone->rangeZ, 6.0f);

    ExpectDucksSpawnIntoTheField(5.0);
}

TEST_F(HuntScenesTest, NothingButTheFloorAndTheDucksStandsInTheWayOfAShot) {
    LaunchToHome();
    Hunt(GameMode::PRACTICE, /*tutorialDone=*/true);
    Run(6.0);  // the run-in, the decorative ducks' flight and a few ducks
    int duckColliders = 0;

    for (const engine::Collider* collider : engine::FindObjectsByType<engine::Collider>()) {
        const engine::GameObject& object = *collider->GetGameObject();
        SCOPED_TRACE(object.GetName());
        if (dynamic_cast<const engine::CharacterController*>(collider) != nullptr) {
            EXPECT_EQ(object.GetLayer(), Layers::IgnoreRaycast.GetLayer()) << "the player's body";
        } else if (object.GetLayer() != Layers::Floor.GetLayer()) {
            EXPECT_EQ(object.GetLayer(), Layers::NonPlayer.GetLayer());
            EXPECT_NE(object.GetComponentInParent<Duck>(), nullptr) << "only ducks take shots";
            ++duckColliders;
        }
    }
    EXPECT_GT(duckColliders, 0) << "ducks were in the field";
    // The decorative ducks are scenery: no duck behaviour, nothing for a shot to hit.
    for (const auto& duck : EnvironmentManager::Instance().ducks) {
        ASSERT_TRUE(duck);
        EXPECT_TRUE(duck->GetGameObject()->GetComponentsInChildren<engine::Collider>(true).empty());
        EXPECT_TRUE(duck->GetGameObject()->GetComponentsInChildren<Duck>(true).empty());
    }
}

TEST_F(HuntScenesTest, ALookIsPutUpAndTheDogRunsInOnlyOnceTheTutorialIsCompleted) {
    for (const bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone);
        LaunchToHome();
        Hunt(GameMode::PRACTICE, tutorialDone);
        const EnvironmentManager& field = EnvironmentManager::Instance();
        ASSERT_GE(field.envDatas.size(), 3u);
        ASSERT_FALSE(field.ducks.empty());
        // Each preset can be applied: an effect to switch on, a sky that turns, a season shown.
        for (const EnvData& preset : field.envDatas) {
            EXPECT_TRUE(preset.effect);
            ASSERT_NE(preset.skyboxMat, nullptr);
            EXPECT_TRUE(preset.skyboxMat->HasProperty("_Rotation"));
            EXPECT_GE(preset.seasonId, 0);
            EXPECT_LT(preset.seasonId, static_cast<int>(field.seasons.size()));
        }
        // The look put up at the start is the first preset until the tutorial is completed.
        const std::shared_ptr<engine::Material>& sky = engine::RenderSettings::Get().GetSkybox();
        const EnvData* shown = nullptr;
        for (const EnvData& preset : field.envDatas) {
            shown = preset.skyboxMat == sky ? &preset : shown;
        }
        ASSERT_NE(shown, nullptr);
        if (!tutorialDone) {
            EXPECT_EQ(shown, &field.envDatas.front());
        }
        EXPECT_EQ(field.dirLight->GetColor(), shown->lightColor);
        EXPECT_TRUE(shown->effect->IsActiveSelf());
        for (size_t i = 0; i < field.seasons.size(); ++i) {
            EXPECT_EQ(field.seasons[i]->IsActiveSelf(), static_cast<int>(i) == shown->seasonId);
        }
        Run(6.0);  // the 4 s run-in, and the ducks' flight 3 s after its start

        const std::vector<Heard> intros = All("dog", {{"what", "intro"}});
        EXPECT_EQ(intros.size(), tutorialDone ? 1u : 0u);
        const engine::GameObject* dog = Dog::Instance().GetGameObject();
        if (tutorialDone) {
            EXPECT_EQ(intros[0].fields["id"], dog->GetInstanceID());
        } else {
            EXPECT_FALSE(dog->IsActiveSelf()) << "the dog is hidden";
        }
        for (const auto& duck : field.ducks) {
            EXPECT_EQ(duck->GetGameObject()->IsActiveSelf(), !tutorialDone);
        }
    }
}

TEST_F(HuntScenesTest, ATimeAttackRoundBindsTheHudAndSpawnsAfterTheCount) {
    LaunchToHome();
    Hunt(GameMode::TIME_ATTACK, /*tutorialDone=*/true);

    const TimeAttackMode* round = engine::FindFirstObjectByType<TimeAttackMode>();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->gameDuration, 60);
    engine::GameObject* canvas = engine::GameObject::Find("/HuntCanvas");
    ASSERT_NE(canvas, nullptr);
    const std::string_view path = content::kHuntKillLabelPath;
    engine::Transform* label = canvas->GetTransform()->Find(path.substr(path.find('/') + 1));
    ASSERT_NE(label, nullptr) << path;
    EXPECT_EQ(round->tmpKill.Get(), label->GetGameObject()->GetComponent<engine::Label>());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "kill label"));

    const SpawnZone* zone = engine::FindFirstObjectByType<SpawnZone>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(SceneOf(*zone), "TimeAttackScene");
    ExpectNear(zone->GetTransform()->GetPosition(), content::kDuckZoneCentre);
    EXPECT_FLOAT_EQ(zone->rangeX, 20.0f);
    EXPECT_FLOAT_EQ(zone->rangeZ, 6.0f);

    // Nothing flies during the 3-2-1 count.
    Run(2.5);
    EXPECT_TRUE(All("duck_spawned").empty());
    ExpectDucksSpawnIntoTheField(3.0);
}

TEST_F(HuntScenesTest, AReplayBuildsTheFieldAnewWithOneSpawner) {
    LaunchToHome();
    Hunt(GameMode::TIME_ATTACK, /*tutorialDone=*/true);
    const engine::Ref<EnemySpawner> first(engine::FindFirstObjectByType<EnemySpawner>());
    ASSERT_TRUE(first);
    const int firstId = first->GetGameObject()->GetInstanceID();

    Hunt(GameMode::TIME_ATTACK, /*tutorialDone=*/true);
    EXPECT_FALSE(first) << "the old field went with its scene";
    const std::vector<EnemySpawner*> spawners = engine::FindObjectsByType<EnemySpawner>();
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_NE(spawners[0]->GetGameObject()->GetInstanceID(), firstId);
    EXPECT_EQ(engine::FindObjectsByType<TimeAttackMode>().size(), 1u);
    ExpectDucksSpawnIntoTheField(6.0);
}

TEST_F(HuntScenesTest, ATimeAttackSceneWithoutTheFieldLogsTheMissingKillLabel) {
    LaunchToHome();
    ASSERT_TRUE(
        engine::SceneManager::Get().LoadScene("TimeAttackScene", engine::LoadSceneMode::Additive));
    Step(2);
    const TimeAttackMode* round = engine::FindFirstObjectByType<TimeAttackMode>();
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(round->tmpKill);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(content::kHuntKillLabelPath)));
}

}  // namespace
}  // namespace contenttest
