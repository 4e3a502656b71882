// UIManager::ShowToast: a pooled label that fades out while it rises, then goes back to the pool
// before the caller hears that it ended.

#include <memory>

#include "MenuFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabManager.h"

namespace menutest {
namespace {

using Vorn::Prefab::API::PrefabData;
using Vorn::Prefab::API::PrefabDetail;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

// Shows toasts through the menu manager and follows the pooled copy each one borrows, from leaving
// the pool to its return. The helpers register a template and build the pool, which has to exist
// before ShowToast() is called. The tests take the effect up to its end, through a pause and into
// a failure, each time checking the callback and usually the state of the pool as well.
class ToastTest : public MenuTest {
protected:
    // A pool of one toast copy (it may grow) made from a template that `build` fills.
    PrefabManager& AddPool(engine::Template::Builder build) {
        auto table = std::make_shared<PrefabData>();
        PrefabDetail row;
        row.prefabType = PrefabType::UI_Toast;
        row.prefab = engine::Resources::Register("Toast", std::move(build));
        row.initialPoolSize = 1;
        row.autoScale = true;
        table->prefabsDetail.push_back(row);
        return *engine::GameObject::Create("Pool")->AddComponent<PrefabManager>(table);
    }
    PrefabManager& AddLabelPool() {
        return AddPool([](engine::GameObject& root) {
            // A leftover colour, so the toast must set its own.
            root.AddComponent<engine::Label>()->SetColor({1.0f, 0.0f, 0.0f, 0.3f});
        });
    }
    // Both conditions count: a copy that is merely hidden but still sits under the menu has not
    // been returned.
    static bool IsBack(PrefabManager& pool, const engine::GameObject& copy) {
        return !copy.IsActiveInHierarchy() &&
               copy.GetTransform()->GetParent() ==
                   pool.GetPoolData(PrefabType::UI_Toast).poolParent.Get();
    }
};

TEST_F(ToastTest, ToastRisesAndFadesForHalfASecondThenReturnsToThePoolBeforeItsCallback) {
    PrefabManager& pool = AddLabelPool();
    int completions = 0;
    bool backWhenCalled = false;
    // The pool's single copy is picked up before the call, so the test can follow the very object
    // the toast will borrow.
    engine::GameObject* copy = pool.GetPooledObjects(PrefabType::UI_Toast).front().Get();

    ui->ShowToast("Coming soon!", [&] {
        ++completions;
        backWhenCalled = IsBack(pool, *copy);
    });

    auto* label = copy->GetComponent<engine::Label>();
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_EQ(copy->GetTransform()->GetParent(), menus->GetTransform());
    EXPECT_EQ(label->GetText(), "Coming soon!");
    // Opaque white has replaced the template's red with alpha 0.3.
    EXPECT_EQ(label->GetColor(), glm::vec4(1.0f));

    Run(0.25);
    EXPECT_EQ(completions, 0);
    EXPECT_GT(label->GetAlpha(), 0.0f);
    EXPECT_LT(label->GetAlpha(), 1.0f);
    // The menu object stands at the world origin, so the world height equals the distance risen.
    const float midway = copy->GetTransform()->GetPosition().y;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, UIManager::kToastHeight);

    // Together with the first 0.25 s this makes 0.55 s, just past the half second the toast lasts.
    Run(0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(backWhenCalled);
    // Returning to the pool resets neither the alpha nor the position. The next ShowToast() has to
    // do that, as the checks at the end of this test show.
    EXPECT_EQ(label->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(copy->GetTransform()->GetPosition().y, UIManager::kToastHeight);

    // The next toast reuses the copy from the start.
    ui->ShowToast("NOT ENOUGH MONEY");
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_EQ(label->GetText(), "NOT ENOUGH MONEY");
    EXPECT_EQ(label->GetAlpha(), 1.0f);
    EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), glm::vec3(0.0f));
    // The pool may grow, so a count of 1 shows that the second toast reused the copy and did not
    // make another.
    EXPECT_EQ(pool.CountPooled(PrefabType::UI_Toast), 1);
}

TEST_F(ToastTest, ToastStandsStillWhileTheGameIsPaused) {
    AddLabelPool();
    int completions = 0;
    engine::Time::SetTimeScale(0.0f);

    ui->ShowToast("Coming soon!", [&] { ++completions; });
    // A full second is twice the toast's length, so a toast on real time would have ended by now.
    Run(1.0);
    EXPECT_EQ(completions, 0);

    engine::Time::SetTimeScale(1.0f);
    Run(0.55);
    EXPECT_EQ(completions, 1);
}

TEST_F(ToastTest, ToastTemplateWithoutLabelFailsAndGivesItsCopyBack) {
    PrefabManager& pool = AddPool([](engine::GameObject&) {});
    bool called = false;

    EXPECT_THROW(ui->ShowToast("Coming soon!", [&] { called = true; }), engine::NullReferenceError);
    // Waits well past the normal length, in case a fade started before the failure still ran the
    // callback.
    Run(1.0);

    EXPECT_FALSE(called);
    // The copy had been taken before the missing label was noticed, so it must not stay counted as
    // in use.
    EXPECT_EQ(pool.CountActivePooled(PrefabType::UI_Toast), 0);
}

}  // namespace
}  // namespace menutest
