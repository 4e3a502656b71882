// The two start functions: each makes its persistent object from its template and keeps it across
// scene loads, and a missing template is reported without stopping the start-up.

#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/app/Boostrapper.h"
#include "game/app/Bootstrapper.h"
#include "tests/game/app/AppFixture.h"

namespace {

using gametest::AppTest;

// Puts two start functions through the same pair of checks, using a table that pairs each function
// with the name of its template. With the template registered, a call must produce an object named
// after it plus "(Clone)", and that object must outlive a scene load. With no template, the call
// must log an error and leave no such object.
struct StartFunction {
    void (*execute)();
    std::string templateName;
};
const StartFunction kStartFunctions[] = {
    {&Bootstrapper::Execute, "Services"},
    {&Boostrapper::Execute, "Systems"},
};

class BootstrapperTest : public AppTest {
protected:
    // The single build list entry gives the load by name a scene to switch to.
    BootstrapperTest() { runtime.GetSceneManager().SetBuildList({{"Scene", nullptr}}); }
};

TEST_F(BootstrapperTest, MakesTheTemplatesCopyAndKeepsItAcrossLoads) {
    for (const StartFunction& start : kStartFunctions) {
        SCOPED_TRACE(start.templateName);
        // The child gives the copy something to be recognised by: one child after the load means
        // the template's content was built and kept.
        engine::Resources::Register(start.templateName, [](engine::GameObject& root) {
            engine::GameObject::Create("Child")->GetTransform()->SetParent(root.GetTransform());
        });
        start.execute();
        // A Ref turns false once its object is destroyed, so it can be tested again after the
        // load, where a raw pointer could dangle.
        const engine::Ref<engine::GameObject> copy =
            engine::GameObject::Find(start.templateName + "(Clone)");
        ASSERT_TRUE(copy);
        runtime.GetSceneManager().LoadScene("Scene");
        EXPECT_TRUE(copy) << "the copy went with the scene";
        EXPECT_EQ(copy->GetChildren().size(), 1u);
    }
}

TEST_F(BootstrapperTest, AMissingTemplateIsReportedAndNothingIsMade) {
    for (const StartFunction& start : kStartFunctions) {
        SCOPED_TRACE(start.templateName);
        // Each pass then judges just the messages of its own start function.
        log.Clear();
        start.execute();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "No template named '" + start.templateName + "'"));
        EXPECT_EQ(engine::GameObject::Find(start.templateName + "(Clone)"), nullptr);
    }
}

}  // namespace
