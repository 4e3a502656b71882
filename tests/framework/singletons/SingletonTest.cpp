// Vorn::Common::Utilities::Singleton<T>: the locked resolution and its texts, the created
// "(Singleton)" object kept across scene loads, and duplicates destroying themselves.

#include <stdexcept>
#include <string>
#include <thread>

#include "SingletonFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "framework/singletons/Singleton.h"

namespace frameworktest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests the singleton base through one small pool class, judging each outcome by the surviving
// objects, the log texts and HasInstance(). The slot is filled by a component's creation handler
// or by a read, which searches the scene first and creates an object only when the search finds
// none. A surplus component destroys its object at the end of the frame, so the tests call Step()
// before they expect it to be gone. The failure flag is static and outlives a test, so it has to
// be reset.
class Pool : public Vorn::Common::Utilities::Singleton<Pool> {
public:
    ENGINE_TYPE_NAME("Test.Pool")

    static inline bool failConstruction = false;

    // Runs while Instance() is adding the component, so the exception starts in the middle of a
    // locked resolution.
    Pool() {
        if (failConstruction) {
            throw std::runtime_error("pool table missing");
        }
    }
};

class PoolSingletonTest : public SingletonTest {
protected:
    void SetUp() override {
        SingletonTest::SetUp();
        // LoadScene() looks a scene up by name and runs its builder. The first builder creates two
        // pools in a single load, in a fixed order that decides which one is kept.
        runtime.GetSceneManager().SetBuildList({
            {"TwoPools",
             [](engine::Scene&) {
                 engine::GameObject::Create("first")->AddComponent<Pool>();
                 engine::GameObject::Create("second")->AddComponent<Pool>();
             }},
            {"Empty", [](engine::Scene&) {}},
        });
    }
    void TearDown() override {
        // Also runs when an assertion ends a test early, so a flag left on cannot break the next
        // test's pool.
        Pool::failConstruction = false;
        SingletonTest::TearDown();
    }
};

TEST_F(PoolSingletonTest, MissingPoolIsCreatedOnceAndKeptAcrossLoads) {
    Pool& pool = Pool::Instance();

    // The nested read during creation finds the component being added. Had it created another one,
    // there would be two pools here.
    EXPECT_EQ(engine::FindObjectsByType<Pool>().size(), 1u);
    EXPECT_EQ(pool.GetGameObject()->GetName(), "(Singleton) Test.Pool");
    // The creation handler re-enters the accessor while the object has the default name.
    EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
                ElementsAre("[Singleton] Test.Pool - Using instance already created: New Game "
                            "Object",
                            "[Singleton] An instance of Test.Pool is needed in the scene, so "
                            "'(Singleton) Test.Pool' was created."));
    EXPECT_THAT(log.Messages(engine::LogLevel::Error), IsEmpty());
    EXPECT_TRUE(Pool::HasInstance());
    EXPECT_EQ(pool.InstanceID(), std::to_string(pool.GetInstanceID()));

    log.Clear();
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Empty"));
    // Completes the frame, so a pool that the load had only marked for destruction would be gone
    // by the check below.
    Step();
    EXPECT_FALSE(pool.IsDestroyed());
    EXPECT_EQ(&Pool::Instance(), &pool);
    EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(PoolSingletonTest, TwoPoolsInOneSceneKeepTheFirstAndDropTheSecond) {
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("TwoPools"));
    // Both still exist right after the load, because the duplicate's destruction waits for the end
    // of the frame.
    ASSERT_EQ(engine::FindObjectsByType<Pool>().size(), 2u);
    Pool* first = engine::GameObject::Find("first")->GetComponent<Pool>();
    Pool* second = engine::GameObject::Find("second")->GetComponent<Pool>();

    EXPECT_THAT(log.Messages(engine::LogLevel::Error),
                ElementsAre("[Singleton] Something went really wrong Test.Pool - there should "
                            "never be more than 1 singleton! Reopenning the scene might fix it."));
    EXPECT_EQ(&Pool::Instance(), first);
    EXPECT_EQ(first->InstanceID(), std::to_string(first->GetInstanceID()));
    EXPECT_EQ(second->InstanceID(), "") << "the duplicate never registers";

    // A Ref can still be tested after its object is destroyed, whereas the raw pointer must not be
    // used after the step.
    const engine::Ref<Pool> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef) << "the duplicate's object is gone";
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Empty"));
    EXPECT_FALSE(first->IsDestroyed()) << "the first pool is kept across loads";
}

TEST_F(PoolSingletonTest, LaterDuplicateDestroysItselfAndTheNextReadSearchesAgain) {
    Pool& pool = Pool::Instance();
    const engine::Ref<Pool> duplicate(
        engine::GameObject::Create("duplicate")->AddComponent<Pool>());
    // The later component does not take over the slot, unlike with MonoSingleton, where the newest
    // manager wins.
    EXPECT_EQ(&Pool::Instance(), &pool);
    EXPECT_TRUE(duplicate) << "its object goes at the end of the frame";

    log.Clear();
    Step();
    EXPECT_FALSE(duplicate);
    // Destroying the duplicate cleared the slot, whichever component held it.
    EXPECT_FALSE(Pool::HasInstance());
    // The slot is empty, so this read searches the scene, finds the original pool and reports it
    // under its final object name.
    EXPECT_EQ(&Pool::Instance(), &pool);
    EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
                ElementsAre("[Singleton] Test.Pool - Using instance already created: (Singleton) "
                            "Test.Pool"));
}

TEST_F(PoolSingletonTest, ErrorWhileResolvingPassesToTheCallerAndReleasesTheLock) {
    Pool::failConstruction = true;
    // The constructor's own exception arrives unchanged, whereas MonoSingleton logs it and raises
    // a NullReferenceError.
    EXPECT_THROW(Pool::Instance(), std::runtime_error);
    EXPECT_FALSE(Pool::HasInstance());
    // Must come before the thread starts, since an exception that leaves a thread's function
    // terminates the program.
    Pool::failConstruction = false;

    // Another thread can only take the lock if the failed call released it. The main thread
    // waits in join(), so the engine is still used by one thread at a time.
    Pool* fromOtherThread = nullptr;
    std::thread reader([&] { fromOtherThread = &Pool::Instance(); });
    reader.join();
    ASSERT_NE(fromOtherThread, nullptr);
    // Both threads get the same pool, so the slot is shared and not kept per thread.
    EXPECT_EQ(&Pool::Instance(), fromOtherThread);
}

}  // namespace
}  // namespace frameworktest
