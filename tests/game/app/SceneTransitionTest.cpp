// Loading a scene behind the loading cover: when the cover goes up and down, when the completion
// runs, and what an unknown scene leaves behind.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/SceneTransition.h"
#include "tests/game/app/AppFixture.h"

namespace {

using gametest::AppTest;

// Runs scene transitions by index and by name and checks that the two behave alike. The listener
// notes the frame in which a scene loads, and the completion callback notes the frame, the cover
// and the active scene as it runs, so a test can compare the two moments after stepping past them.
// A good target must raise the cover at once and drop it by the time the completion runs; an
// unknown one must leave it raised.
class SceneTransitionTest : public AppTest {
protected:
    SceneTransitionTest() {
        auto& scenes = runtime.GetSceneManager();
        scenes.SetBuildList({{"First", nullptr}, {"Second", nullptr}});
        auto* holder = engine::GameObject::Create("Systems");
        transition = holder->AddComponent<SceneTransition>();
        holder->AddComponent<engine::Canvas>();
        cover = holder->AddComponent<engine::CanvasGroup>();
        cover->SetAlpha(0.0f);
        cover->blocksRaycasts = false;
        transition->loadingScreen = cover;
        // The transition and its cover sit on this object, so it has to outlive the loads below
        // for the fixture's raw pointers to stay valid.
        scenes.KeepAcrossLoads(holder);
        scenes.LoadScene("First");
        // Added after the first load, so that load is not recorded.
        scenes.AddLoadedListener([this](engine::Scene& scene, engine::LoadSceneMode) {
            loadedFrames.push_back({scene.GetName(), runtime.GetClock().GetFrameCount()});
        });
    }

    struct Loaded {
        std::string scene;
        int frame;
    };
    // What the completion saw when it ran.
    struct Completion {
        // These defaults differ from what a finished transition is expected to report, so an
        // unfilled record cannot pass for a good one.
        int frame = -1;
        float coverAlpha = -1.0f;
        bool coverBlocks = true;
        std::string activeScene;
    };

    // The state is read inside the callback, because by the time the test looks, later frames may
    // have changed it.
    std::function<void()> RecordCompletion() {
        return [this] {
            completions.push_back({runtime.GetClock().GetFrameCount(), cover->GetAlpha(),
                                   cover->blocksRaycasts,
                                   runtime.GetSceneManager().GetActiveScene()->GetName()});
        };
    }

    SceneTransition* transition = nullptr;
    engine::CanvasGroup* cover = nullptr;
    std::vector<Loaded> loadedFrames;
    std::vector<Completion> completions;
};

TEST_F(SceneTransitionTest, CoverShowsAtOnceAndDropsInTheFrameTheSceneIsActive) {
    // Index 1 is "Second" in the build list, which counts from zero, so both starts lead to the
    // same scene and share the expectations below.
    const std::function<engine::Task<>(SceneTransition&, std::function<void()>)> starts[] = {
        [](SceneTransition& t, std::function<void()> done) { return t.Transition(1, done); },
        [](SceneTransition& t, std::function<void()> done) { return t.Transition("Second", done); },
    };
    for (const auto& start : starts) {
        // The second pass would otherwise begin in "Second". This load also reaches the listener,
        // so the records are cleared after it, not before.
        runtime.GetSceneManager().LoadScene("First");
        loadedFrames.clear();
        completions.clear();

        engine::StartTask(start(*transition, RecordCompletion()), transition);
        // No frame has been stepped yet: the task runs up to its first wait inside StartTask, and
        // the cover must be up by then.
        EXPECT_FLOAT_EQ(cover->GetAlpha(), 1.0f);
        EXPECT_TRUE(cover->blocksRaycasts);
        Step(3);

        ASSERT_EQ(loadedFrames.size(), 1u);
        EXPECT_EQ(loadedFrames[0].scene, "Second");
        ASSERT_EQ(completions.size(), 1u);
        // Equal frame numbers mean that no frame passes between the scene's load and the
        // completion.
        EXPECT_EQ(completions[0].frame, loadedFrames[0].frame);
        EXPECT_FLOAT_EQ(completions[0].coverAlpha, 0.0f);
        EXPECT_FALSE(completions[0].coverBlocks);
        EXPECT_EQ(completions[0].activeScene, "Second");
    }
}

TEST_F(SceneTransitionTest, UnknownSceneLeavesTheCoverUpAndNeverCompletes) {
    // The build list has two entries, so index 9 is out of range, and "Nowhere" matches neither
    // name.
    const std::function<engine::Task<>(SceneTransition&, std::function<void()>)> starts[] = {
        [](SceneTransition& t, std::function<void()> done) { return t.Transition(9, done); },
        [](SceneTransition& t, std::function<void()> done) {
            return t.Transition("Nowhere", done);
        },
    };
    for (const auto& start : starts) {
        // Clearing here makes the count of one error apply to each pass by itself.
        log.Clear();
        engine::StartTask(start(*transition, RecordCompletion()), transition);
        // Ten frames, against the three that suffice for a good load, give a late completion time
        // to show up.
        Step(10);
        EXPECT_FLOAT_EQ(cover->GetAlpha(), 1.0f);
        EXPECT_TRUE(cover->blocksRaycasts);
        EXPECT_TRUE(completions.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(runtime.GetSceneManager().GetActiveScene()->GetName(), "First");
    }
}

}  // namespace
