// The scene flow of the game modes: what each mode loads, behind the cover and in which order;
// what a mode change does in the call itself (mode, pool, spawn loops); and the play button of a
// menu scene.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/GameManager.h"
#include "game/app/MenuController.h"
#include "game/app/SceneTransition.h"
#include "game/hunt/EnemySpawner.h"
#include "tests/content/game/GameFixture.h"

namespace contenttest {
namespace {

using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

// Stands in for the spawn loops of a hunt: arms both of the spawner's loop sources.
class SpawnerProbe : public EnemySpawner {
public:
    // Arms both sources whichever mode is running, so a test can see that a mode change cancels
    // the two together. emplace() replaces an earlier source, so the tokens handed back belong to
    // the sources just made.
    std::pair<engine::CancellationToken, engine::CancellationToken> ArmBothLoops() {
        practiceCTS.emplace();
        timeAttackCTS.emplace();
        return {practiceCTS->Token(), timeAttackCTS->Token()};
    }
};

// Adds a readable summary of the events in heard to the game fixture. Tests clear heard after the
// launch, so that the summary begins with the mode change they make.
class GameModeTest : public GameTest {
protected:
    // The scene loads, the loading cover's fades and the mode change's completion, in order.
    std::vector<std::string> Flow() const {
        // Keeps three kinds of event and drops the rest, so a case's expected list stays short
        // while the order between the three kinds is still checked.
        std::vector<std::string> flow;
        for (const Heard& h : heard) {
            if (h.event == "scene_loaded") {
                // Joins scene and load mode into one entry, such as "EnvironmentScene single", so
                // that loading the right scene in the wrong way fails too.
                flow.push_back(h.fields["scene"].get<std::string>() + " " +
                               h.fields["mode"].get<std::string>());
            } else if (h.event == "overlay_fade" && h.fields["object"] == "LoadingCover") {
                flow.push_back(h.fields["active"] == true ? "cover up" : "cover down");
            } else if (h.event == "changed") {
                flow.push_back("changed");
            }
        }
        return flow;
    }
    // The completion callback writes into the same trace as the scene loads. Its place in the list
    // then shows when it ran: after the cover went down and before the additive hunt scene.
    std::function<void()> RecordChanged() {
        return [this] { engine::TraceBus::Emit("changed"); };
    }
};

TEST_F(GameModeTest, EachModeLoadsItsScenesBehindTheCover) {
    struct Case {
        GameMode mode;
        std::vector<std::string> flow;
    };
    const Case cases[] = {
        {GameMode::PRACTICE,
         {"cover up", "EnvironmentScene single", "cover down", "changed",
          "PracticeScene additive"}},
        {GameMode::TIME_ATTACK,
         {"cover up", "EnvironmentScene single", "cover down", "changed",
          "TimeAttackScene additive"}},
        {GameMode::SURVIVE,
         {"cover up", "EnvironmentScene single", "cover down", "changed", "SurviveScene additive"}},
        {GameMode::TUTORIAL, {"cover up", "EnvironmentScene single", "cover down", "changed"}},
        {GameMode::SIMULATION, {"cover up", "SimulationScene single", "cover down", "changed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Launches afresh for each case, so that no mode or hunt scene of the case before is still
        // there.
        LaunchToHome();
        engine::GameObject* duck = PrefabManager::Instance().Spawn(PrefabType::Duck);
        // Drops what the launch itself caused, or its scene loads would stand at the front of
        // Flow().
        heard.clear();

        GameManager::Instance().ChangeGameMode(c.mode, RecordChanged());
        // From here to the next Step no frame runs, so these checks see only what the call did by
        // itself.
        EXPECT_EQ(GameManager::Instance().CurrentMode(), c.mode);
        EXPECT_FALSE(duck->IsActiveSelf()) << "pooled objects go back before the scene changes";
        // The reference is read again after the frames below, so the cover has to outlast the
        // single load that replaces the scene.
        const engine::CanvasGroup& cover = *SceneTransition::Instance().loadingScreen;
        EXPECT_FLOAT_EQ(cover.GetAlpha(), 1.0f);
        EXPECT_TRUE(cover.blocksRaycasts);

        // The whole flow has to fit in four frames, including the hunt scene that loads after the
        // completion callback.
        Step(4);
        EXPECT_EQ(Flow(), c.flow);
        EXPECT_FALSE(cover.blocksRaycasts);
    }
}

TEST_F(GameModeTest, OnlyLeavingForHomeStopsTheSpawnLoopsAndBeforeTheHuntUnloads) {
    struct Case {
        GameMode hunt;
        GameMode next;
        bool stopsLoops;
    };
    const Case cases[] = {
        {GameMode::PRACTICE, GameMode::SIMULATION, true},
        {GameMode::TIME_ATTACK, GameMode::SIMULATION, true},
        {GameMode::TIME_ATTACK, GameMode::TIME_ATTACK, false},  // the end panel's replay
    };
    for (const Case& c : cases) {
        // Packs both modes into one number for the failure message: a hunt of value 2 with a next
        // mode of value 3 reads 23.
        SCOPED_TRACE(static_cast<int>(c.hunt) * 10 + static_cast<int>(c.next));
        LaunchToHome();
        GameManager::Instance().ChangeGameMode(c.hunt);
        Step(3);
        // Made after the hunt has loaded, so it is among what the next change unloads. A Ref is
        // held and not a plain pointer, because the last check needs one that turns false once the
        // object is gone.
        const engine::Ref<SpawnerProbe> spawner =
            engine::GameObject::Create("EnemySpawner")->AddComponent<SpawnerProbe>();
        const auto [practice, timeAttack] = spawner->ArmBothLoops();

        GameManager::Instance().ChangeGameMode(c.next);
        // Asked before a frame runs: the loops have to be cancelled in the call, while the spawner
        // still exists, and not as a result of its unloading.
        EXPECT_EQ(practice.IsCancellationRequested(), c.stopsLoops);
        EXPECT_EQ(timeAttack.IsCancellationRequested(), c.stopsLoops);
        EXPECT_TRUE(spawner) << "the hunt is still loaded during the call";
        Step(3);
        EXPECT_FALSE(spawner) << "the hunt was left";
    }
}

TEST_F(GameModeTest, PlayButtonAsksForAnAdAndOpensBuildIndexTwoAtOnce) {
    LaunchToHome();
    heard.clear();
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<MenuController>();

    menu->Play_OnClick();
    // No frame is stepped between the click and this check, so the scene has to become active
    // inside the handler.
    EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->GetName(), "EnvironmentScene");
    const int ad = IndexOf("ad_call", {{"kind", "interstitial"}, {"placement", "tap_to_play"}});
    // Stops here when no ad was asked for, since a negative index would pass the less-than check
    // below.
    ASSERT_GE(ad, 0);
    EXPECT_LT(ad, IndexOf("scene_loaded", {{"scene", "EnvironmentScene"}}));
}

}  // namespace
}  // namespace contenttest
