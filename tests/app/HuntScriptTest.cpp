// A practice hunt played from a script in the headless runner: the test puts a still target into
// the hunting field, the view is aimed at it, the fire button is held until the magazine is empty
// and let go, a few more shots are fired and the reload button is pressed. The trace must show the
// gun's rate, its magazine running down, its reloads with the gun's time, and the target taking
// every shot and dying once, while the practice ducks fly far beyond it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include "AppTestSupport.h"
#include "app/HeadlessRunner.h"

#include "content/GameContent.h"
#include "content/scenes/HuntScenes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/data/DataManager.h"
#include "framework/util/Layers.h"
#include "game/app/GameManager.h"
#include "game/app/TutorialManager.h"
#include "kit/scripts/Health.h"

namespace {

using Json = nlohmann::json;

constexpr int kGunId = 7;  // an automatic gun, fully reloaded
constexpr int kFps = 60;

// The player's eyes, and the target: a duck-sized sphere on the ducks' damage layer with a health
// of its own, a little to the right of and below the eyes (so shots pass down past the player's
// own body to reach it) and near enough that a gun fired from the hip hits it.
const glm::vec3 kEyes = content::kPlayerFeet + glm::vec3(0.0f, 1.6f, 0.0f);
const glm::vec3 kTargetPosition = kEyes + glm::vec3(0.8f, -0.3f, 2.4f);
constexpr float kTargetRadius = 0.3f;
constexpr float kTargetHealth = 100.0f;  // four shots of a submachine gun

void PlaceTarget() {
    engine::GameObject* target = engine::GameObject::Create("PracticeTarget");
    target->SetLayer(Layers::NonPlayer.GetLayer());
    target->GetTransform()->SetPosition(kTargetPosition);
    target->AddComponent<engine::SphereCollider>()->SetRadius(kTargetRadius);
    target->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere);
    auto* health = target->AddComponent<Torvane::Scripts::Health>();
    health->_MaximumHealth = kTargetHealth;
    health->_StartHealth = kTargetHealth;
}

// Past the loading scene and into the home scene: ends the first run's tutorial overlay (which
// would take every touch), equips the gun and goes on a practice hunt; once the practice scene is
// in, puts the target into the field.
class PracticeProbe final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.PracticeProbe")

    static constexpr double kHuntAt = 7.0;  // real seconds

protected:
    void OnUpdate() override {
        if (!hunting_ && engine::Time::UnscaledTime() >= kHuntAt) {
            hunting_ = true;
            TutorialManager::Instance().StopTutorial();
            DataManager::Instance().SetEquippedWeaponID(kGunId);
            GameManager::Instance().ChangeGameMode(GameMode::PRACTICE);
        }
        const engine::Scene* practice = engine::SceneManager::Get().GetSceneByName("PracticeScene");
        if (hunting_ && !placed_ && practice != nullptr && practice->IsLoaded()) {
            placed_ = true;
            PlaceTarget();
        }
    }

private:
    bool hunting_ = false;
    bool placed_ = false;
};

void PracticeGame(engine::Runtime& runtime) {
    apptest::RegisterGameWithoutNotifications(runtime);
    runtime.AddStartFunction("Test.PracticeProbe", [] {
        engine::GameObject* probe = engine::GameObject::Create("PracticeProbe");
        probe->AddComponent<PracticeProbe>();
        engine::SceneManager::Get().KeepAcrossLoads(probe);
    });
}

// The gun's record in the shipped kit weapons.
Json GunRecord() {
    std::ifstream in(std::string(WINGSHOT_ASSETS_DIR) + "/kit_weapons.json");
    const Json kit = Json::parse(in);
    for (const Json& gun : kit["weapons"]) {
        if (gun["ID"] == kGunId) {
            return gun;
        }
    }
    return {};
}

// Frames a countdown of `seconds` takes when each frame takes 1/60 s off it and it stops at 0, as
// the kit's countdowns (the next-shot wait, the reload) run.
int CountdownFrames(float seconds) {
    int frames = 0;
    for (float left = seconds; left > 0.0f; left -= 1.0f / kFps) {
        ++frames;
    }
    return frames;
}

std::vector<Json> Events(const std::vector<Json>& trace, const std::string& name) {
    std::vector<Json> found;
    for (const Json& line : trace) {
        if (line["event"] == name) {
            found.push_back(line);
        }
    }
    return found;
}

class HuntScriptTest : public apptest::FolderTest {};

TEST_F(HuntScriptTest, AScriptedPracticeHuntShootsTheTargetAtTheGunsRateAndReloads) {
    const Json gun = GunRecord();
    ASSERT_FALSE(gun.is_null());
    ASSERT_EQ(gun["FiringTypeProperty"], "Automatic");
    ASSERT_EQ(gun["ReloadingTypeProperty"], "Full");
    const int capacity = gun["Capacity"];
    const float perShot = gun["DamagePerShot"];
    const int shotGap = CountdownFrames(1.0f / gun["ShotsPerSecond"].get<float>());
    const int reloadFrames = CountdownFrames(gun["ReloadingTime"].get<float>());

    // Held from 10.1 s, the magazine runs dry well before 13 s and the gun reloads by itself; the
    // button is let go during that reload. Then three more shots, and the reload button.
    std::ofstream(dir / "script.txt") << "at 10 aim \"PracticeTarget\"\n"
                                         "at 10.1 hold \"HuntCanvas/Fire\"\n"
                                         "at 13 release\n"
                                         "at 15 hold \"HuntCanvas/Fire\"\n"
                                      << "at " << 15.0 + (2.5 * shotGap) / kFps << " release\n"
                                      << "at 16 hold \"HuntCanvas/Reload\"\n"
                                         "at 16.1 release\n";
    app::RunOptions options;
    options.services = apptest::kServicesNone;
    options.dataDir = (dir / "data").string();
    options.trace = (dir / "trace.jsonl").string();
    options.script = (dir / "script.txt").string();
    options.seconds = 18.5;
    options.fps = kFps;
    options.seed = 5;
    std::ostringstream err;
    ASSERT_EQ(app::RunHeadless(options, PracticeGame, err), app::kExitOk) << err.str();
    const std::vector<Json> trace = apptest::ReadTrace(dir / "trace.jsonl");

    // The view turned straight at the target from the player's eyes, within the look's limits.
    const glm::vec3 toTarget = kTargetPosition - kEyes;
    const std::vector<Json> aims = Events(trace, "aim");
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_NEAR(aims[0]["yaw"].get<double>(), glm::degrees(std::atan2(toTarget.x, toTarget.z)),
                1e-3);
    EXPECT_NEAR(aims[0]["pitch"].get<double>(),
                glm::degrees(std::atan2(toTarget.y, std::hypot(toTarget.x, toTarget.z))), 1e-3);
    for (const Json& line : trace) {
        if (line["event"] == "error" || line["event"] == "warning") {
            EXPECT_EQ(line["message"].get<std::string>().find("script line"), std::string::npos)
                << line;
        }
    }
    const std::vector<Json> holds = Events(trace, "hold");
    ASSERT_EQ(holds.size(), 3u);
    EXPECT_EQ(holds[0]["target"], "HuntCanvas/Fire");
    EXPECT_EQ(holds[2]["target"], "HuntCanvas/Reload");

    // The first hold empties the magazine at the gun's rate; the second fires three shots.
    const std::vector<Json> shots = Events(trace, "shot");
    ASSERT_EQ(shots.size(), static_cast<size_t>(capacity + 3));
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i]["id"], kGunId);
        const int rounds = i < static_cast<size_t>(capacity)
                               ? capacity - 1 - static_cast<int>(i)
                               : capacity + capacity - 1 - static_cast<int>(i);
        EXPECT_EQ(shots[i]["rounds"], rounds) << "shot " << i;
        if (i > 0 && i != static_cast<size_t>(capacity)) {
            EXPECT_EQ(shots[i]["frame"].get<int>() - shots[i - 1]["frame"].get<int>(), shotGap)
                << "shot " << i;
        }
    }

    // The empty magazine reloads by itself on the frame of its last shot; the button reloads the
    // three rounds short. Each takes the gun's reloading time: its countdown runs from the frame
    // it starts in, and the rounds move in the frame after it ran out.
    const std::vector<Json> started = Events(trace, "reload_started");
    const std::vector<Json> finished = Events(trace, "reload_finished");
    ASSERT_EQ(started.size(), 2u);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(started[0]["frame"], shots[capacity - 1]["frame"]);
    EXPECT_EQ(started[0]["rounds"], 0);
    EXPECT_EQ(started[1]["rounds"], capacity - 3);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(started[i]["id"], kGunId);
        EXPECT_EQ(finished[i]["id"], kGunId);
        EXPECT_EQ(finished[i]["rounds"], capacity);
        EXPECT_EQ(finished[i]["frame"].get<int>() - started[i]["frame"].get<int>(), reloadFrames)
            << "reload " << i;
    }
    EXPECT_LT(finished[0]["frame"], shots[capacity]["frame"]);
    EXPECT_GT(started[1]["frame"], shots.back()["frame"]);

    // Every shot hits the target, which dies once: at its own step in the frame of the hit that
    // takes its last point.
    const std::vector<Json> damage = Events(trace, "damage");
    ASSERT_EQ(damage.size(), shots.size());
    const int lethal = static_cast<int>(std::ceil(kTargetHealth / perShot)) - 1;
    for (size_t i = 0; i < damage.size(); ++i) {
        EXPECT_EQ(damage[i]["object"], "PracticeTarget");
        EXPECT_EQ(damage[i]["id"], damage[0]["id"]);
        EXPECT_FLOAT_EQ(damage[i]["amount"].get<float>(), perShot);
        EXPECT_EQ(damage[i]["frame"], shots[i]["frame"]);
    }
    EXPECT_FLOAT_EQ(damage[0]["health"].get<float>(), kTargetHealth - perShot);
    const std::vector<Json> deaths = Events(trace, "death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["object"], "PracticeTarget");
    EXPECT_EQ(deaths[0]["id"], damage[0]["id"]);
    EXPECT_EQ(deaths[0]["frame"], damage[lethal]["frame"]);

    // The practice loop was putting ducks into the field all the while; none of them came
    // between the gun and the target.
    EXPECT_FALSE(Events(trace, "duck_spawned").empty());
}

}  // namespace
