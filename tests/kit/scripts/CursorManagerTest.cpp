// The cursor vote: locked only while no reporting component is against it, the engine's lock
// mode and visibility following at the manager's step, and a fresh manager forgetting old votes.

#include "kit/scripts/CursorManager.h"

#include "engine/input/Input.h"
#include "tests/kit/scripts/ui/MenuTestSupport.h"

namespace kittest {
namespace {

using Torvane::Scripts::CursorManager;

// Casts votes through the manager's static functions, steps once and checks that the manager and
// the engine's cursor agree. Votes are kept per component and belong to the manager's static
// state, so they outlast the component that cast them and are dropped when another manager is
// created.
class CursorManagerTest : public MenuTest {
protected:
    CursorManagerTest() {
        engine::GameObject::Create("Cursor")->AddComponent<CursorManager>();
        // The recorders serve only as two distinct components to vote with.
        first =
            engine::GameObject::Create("First")->AddComponent<enginetest::Recorder>(nullptr, "");
        second =
            engine::GameObject::Create("Second")->AddComponent<enginetest::Recorder>(nullptr, "");
    }
    static bool LockedAndHidden() {
        const bool locked = engine::Input::GetCursorLockMode() == engine::CursorLockMode::Locked;
        // Checked at each call, so a test can't pass with the lock, the visibility and the
        // manager's answer out of step.
        EXPECT_EQ(CursorManager::IsCursorLocked(), locked);
        EXPECT_EQ(engine::Input::IsCursorVisible(), !locked);
        return locked;
    }

    engine::Component* first = nullptr;
    engine::Component* second = nullptr;
};

TEST_F(CursorManagerTest, NoVotesLockTheCursor) {
    // The lock is applied by the manager's step, so nothing is locked before the first one.
    EXPECT_FALSE(CursorManager::IsCursorLocked());
    Step();
    EXPECT_TRUE(LockedAndHidden());
}

TEST_F(CursorManagerTest, OneVoteAgainstUnlocksUntilItChanges) {
    CursorManager::ReportCursorLockingAuthorisation(*first, true);
    CursorManager::ReportCursorLockingAuthorisation(*second, false);
    Step();
    EXPECT_FALSE(LockedAndHidden());
    CursorManager::ReportCursorLockingAuthorisation(*second, true);
    Step();
    EXPECT_TRUE(LockedAndHidden());
    // Three reports but two entries: the second component's new vote replaced its old one.
    EXPECT_EQ(CursorManager::IsCursorLockingAuthorised().size(), 2u);
}

TEST_F(CursorManagerTest, ADestroyedComponentsVoteStaysUntilANewManager) {
    CursorManager::ReportCursorLockingAuthorisation(*second, false);
    engine::Object::DestroyImmediate(second->GetGameObject());
    Step();
    EXPECT_FALSE(LockedAndHidden());
    engine::GameObject::Create("Cursor2")->AddComponent<CursorManager>();
    // Checked before any step: creating the manager is enough to clear the votes.
    EXPECT_TRUE(CursorManager::IsCursorLockingAuthorised().empty());
    Step();
    EXPECT_TRUE(LockedAndHidden());
}

}  // namespace
}  // namespace kittest
