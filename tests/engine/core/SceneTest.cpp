// Scene loading: single and additive, synchronous and asynchronous, keep-alive objects, finds.

#include "RuntimeFixture.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

class SceneTest : public RuntimeTest {
protected:
    // Registers four scenes by name, and their order gives the indices used below: 0 is Loading, 1
    // Home, 2 Field and 3 Mode. Each builds one object, such as "Home-obj", whose recorder carries
    // the scene's name as its label.
    void SetUp() override {
        RuntimeTest::SetUp();
        auto scene = [this](const std::string& name) {
            // The name is captured by value because the build runs long after this helper has
            // returned.
            return engine::SceneBuildEntry{name, [this, name](engine::Scene&) {
                                               Add(engine::GameObject::Create(name + "-obj"), name);
                                           }};
        };
        scenes().SetBuildList({scene("Loading"), scene("Home"), scene("Field"), scene("Mode")});
    }
    engine::SceneManager& scenes() { return runtime.GetSceneManager(); }
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> out;
        for (int i = 0; i < scenes().GetSceneCount(); ++i) {
            out.push_back(scenes().GetSceneAt(i)->GetName());
        }
        return out;
    }
};

TEST_F(SceneTest, SingleLoadKeepsOnlyPersistentObjects) {
    auto* kept = engine::GameObject::Create("Systems");
    Add(kept, "systems");
    // Asked for before the first load, so the object has to survive two single loads in a row.
    scenes().KeepAcrossLoads(kept);
    scenes().LoadScene("Home");
    auto* doomed = engine::GameObject::Create("Temp");
    Add(doomed, "temp");
    // An object created outside a build belongs to the scene that is active at the time.
    EXPECT_EQ(doomed->GetScene()->GetName(), "Home");

    scenes().LoadScene("Field");
    EXPECT_THAT(LoadedNames(), ElementsAre("Field"));
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_TRUE(doomed->IsDestroyed());
    // There is no start entry because no frame was stepped between the load and the unload.
    EXPECT_THAT(For("Home"), ElementsAre("create", "enable", "disable", "destroy"));
    EXPECT_EQ(engine::GameObject::Find("Systems"), kept);
    EXPECT_EQ(scenes().GetActiveScene()->GetName(), "Field");
}

TEST_F(SceneTest, ObjectsMadeWhileAnUnloadingSceneIsTornDownGoWithIt) {
    struct Leaver : engine::Component {
    public:
        ENGINE_TYPE_NAME("Test.Leaver")
        engine::Ref<engine::GameObject>* made = nullptr;

    protected:
        // Runs while Home is being unloaded, when a new object could easily end up in the next
        // scene instead.
        void OnDestroy() override { *made = engine::GameObject::Create("Made while leaving"); }
    };
    engine::Ref<engine::GameObject> made;
    scenes().LoadScene("Home");
    engine::GameObject::Create("Leaver")->AddComponent<Leaver>()->made = &made;
    scenes().LoadScene("Field");
    // Shows that the teardown callback really ran; without this, a reference that was never set
    // could not be told from the case under test.
    ASSERT_TRUE(made.IsAssigned());
    EXPECT_TRUE(made.IsMissing()) << "the object made during the teardown is destroyed with it";
    EXPECT_EQ(engine::GameObject::Find("Made while leaving"), nullptr);
    EXPECT_EQ(scenes().GetActiveScene()->GetRootCount(), 1) << "only the field's own object";
}

TEST_F(SceneTest, AsyncLoadIsDoneInALaterFrameAndAdditiveAddsToTheScenes) {
    scenes().LoadScene("Field");
    auto op = scenes().LoadSceneAsync("Mode", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    // The request only queues the load, so until the next step the operation is pending and no
    // second scene exists.
    EXPECT_FALSE(op->IsDone());
    EXPECT_THAT(LoadedNames(), ElementsAre("Field"));
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_THAT(LoadedNames(), ElementsAre("Field", "Mode"));
    EXPECT_EQ(scenes().GetActiveScene()->GetName(), "Field") << "additive loads do not activate";
    // The woken scene's objects start in that same frame.
    EXPECT_THAT(For("Mode"), ElementsAre("create", "enable", "start", "update", "late"));
}

TEST_F(SceneTest, AsyncLoadRequestedDuringTheSceneStepWaitsAFrame) {
    std::shared_ptr<engine::AsyncOperation> second;
    auto first = scenes().LoadSceneAsync("Field");
    // The callback runs inside the scene step that finishes the first load. The load it asks for
    // is left for the next step, so loads that request further loads cannot keep one frame going
    // for ever.
    first->OnCompleted(
        [&] { second = scenes().LoadSceneAsync("Mode", engine::LoadSceneMode::Additive); });
    Step();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsDone());
    Step();
    EXPECT_TRUE(second->IsDone());
}

TEST_F(SceneTest, UnknownScenesAreReportedAndChangeNothing) {
    scenes().LoadScene("Home");
    EXPECT_FALSE(scenes().LoadScene("Nowhere"));
    // With four scenes the valid indices are 0 to 3, so 9 and -1 lie outside at either end.
    // Together with the two unknown names that makes four failed calls and four logged errors.
    EXPECT_FALSE(scenes().LoadScene(9));
    EXPECT_EQ(scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(scenes().LoadSceneAsync(-1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "couldn't be loaded"), 4);
    // The name is checked before anything is unloaded, so a refused single load leaves the current
    // scene in place.
    EXPECT_THAT(LoadedNames(), ElementsAre("Home"));
}

TEST_F(SceneTest, LoadAndUnloadListenersHearEachScene) {
    std::vector<std::string> heard;
    scenes().AddLoadedListener([&](engine::Scene& s, engine::LoadSceneMode mode) {
        heard.push_back("loaded " + s.GetName() +
                        (mode == engine::LoadSceneMode::Additive ? " additive" : ""));
    });
    scenes().AddUnloadedListener(
        [&](engine::Scene& s) { heard.push_back("unloaded " + s.GetName()); });
    // The first load replaces the scene a new runtime starts with, which is why "Untitled" is
    // heard first. A single load reports the old scene's unload before the new scene's load, and
    // an additive one unloads nothing.
    scenes().LoadScene(1);
    scenes().LoadScene(2);
    scenes().LoadScene(3, engine::LoadSceneMode::Additive);
    // Takes effect in the step that follows, so its entry comes last.
    auto op = scenes().UnloadSceneAsync("Mode");
    Step();
    EXPECT_THAT(heard, ElementsAre("unloaded Untitled", "loaded Home", "unloaded Home",
                                   "loaded Field", "loaded Mode additive", "unloaded Mode"));
}

TEST_F(SceneTest, UnloadedScenesStayReadableForTheirFrameAndAreThenFreed) {
    std::string heardName;
    scenes().AddUnloadedListener([&](engine::Scene& s) { heardName = s.GetName(); });
    engine::Scene* home = nullptr;
    // Each round unloads two scenes, the one it starts with and Home, so 50 rounds drop 100 of
    // them. Keeping even a few would show in the final count.
    for (int round = 0; round < 50; ++round) {
        scenes().LoadScene(1);
        home = scenes().GetActiveScene();
        scenes().LoadScene(2);
        // The unloaded scene is still there to read in the frame that dropped it.
        EXPECT_EQ(home->GetName(), "Home");
        EXPECT_FALSE(home->IsLoaded());
        EXPECT_FALSE(scenes().SetActiveScene(home)) << "an unloaded scene cannot be made active";
        EXPECT_EQ(scenes().GetActiveScene()->GetName(), "Field");
        // Frees the unloaded scenes, so home must not be read again until the next round sets it
        // anew.
        Step();
    }
    EXPECT_EQ(heardName, "Home");
    EXPECT_EQ(scenes().GetHeldSceneCount(), 1) << "a long run keeps only the scenes it has";
}

TEST_F(SceneTest, FindsSearchActiveObjectsAcrossScenes) {
    scenes().LoadScene("Field");
    scenes().LoadScene("Mode", engine::LoadSceneMode::Additive);
    auto* hidden = engine::GameObject::Create("Hidden");
    Add(hidden, "hidden");
    hidden->SetActive(false);

    // Without an argument the search skips inactive objects and finds the recorders of Field and
    // Mode. Passing true adds the hidden one and makes three.
    auto all = engine::FindObjectsByType<Recorder>();
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(engine::FindObjectsByType<Recorder>(true).size(), 3u);
    EXPECT_EQ(engine::FindFirstObjectByType<Recorder>()->GetGameObject()->GetName(), "Field-obj");
    EXPECT_EQ(engine::GameObject::Find("Hidden"), nullptr);

    auto* panel = engine::GameObject::Create("Panel");
    auto* button = engine::GameObject::Create("Button");
    auto* canvas = engine::GameObject::Create("Canvas");
    panel->GetTransform()->SetParent(canvas->GetTransform());
    button->GetTransform()->SetParent(panel->GetTransform());
    button->SetTag("Play");
    EXPECT_EQ(engine::GameObject::Find("Panel/Button"), button) << "chains match below the root";
    EXPECT_EQ(engine::GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(engine::GameObject::Find("/Panel/Button"), nullptr) << "a leading slash anchors";
    EXPECT_EQ(engine::GameObject::Find("/Canvas/Panel/Button"), button);
    EXPECT_EQ(engine::GameObject::FindWithTag("Play"), button);
    // The four are the objects of Field and Mode, Panel and Canvas. Button has another tag, and
    // Hidden is inactive and so left out.
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Untagged").size(), 4u);
}

TEST_F(SceneTest, ComponentSearchesInChildrenAndParents) {
    auto* root = engine::GameObject::Create("root");
    auto* mid = engine::GameObject::Create("mid");
    auto* leaf = engine::GameObject::Create("leaf");
    mid->GetTransform()->SetParent(root->GetTransform());
    leaf->GetTransform()->SetParent(mid->GetTransform());
    Recorder* onLeaf = Add(leaf, "leaf");
    Recorder* onRoot = Add(root, "root");
    // Switching mid off makes leaf inactive as well, though leaf's own switch is untouched.
    // Searches that skip inactive objects therefore miss the recorder on leaf.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onRoot);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins with the object itself, so leaf's own recorder is found before
    // root's.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), onLeaf);
    // Removes the component at once, where Destroy would wait for a frame. The next search then
    // climbs past mid, which has no recorder, to root.
    engine::Object::DestroyImmediate(onLeaf);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), onRoot);
}

}  // namespace
}  // namespace enginetest
