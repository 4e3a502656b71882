// The boundary box: which objects it watches, its pace (none in the first frame, then a set number
// per frame, each in turn), the box's faces, and what each tag suffers outside it.

#include "kit/scripts/BoundaryManager.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gizmos.h"
#include "kit/scripts/Health.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace kittest {
namespace {

using Torvane::Scripts::BoundaryManager;
using Torvane::Scripts::Health;

// Places tagged objects in or around a box, steps the frames and checks what the boundary did to
// them. The boundary gathers its list when it is activated, so objects that should be watched must
// be tagged and active before MakeBoundary, while their position and tag can still change
// afterwards. The first frame tests nothing and each later one tests a single object, which gives
// the step counts used here.
class BoundaryManagerTest : public enginetest::RuntimeTest {
protected:
    static engine::GameObject* Tagged(const std::string& name, const std::string& tag,
                                      const glm::vec3& position = glm::vec3(0.0f)) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->GetTransform()->SetPosition(position);
        return go;
    }
    // A 10 m box about (0, 5, 0).
    static BoundaryManager* MakeBoundary() {
        engine::GameObject* go = engine::GameObject::Create("Boundary");
        // Kept inactive while the fields are set, so the component is created with this box and
        // not with its defaults.
        go->SetActive(false);
        auto* boundary = go->AddComponent<BoundaryManager>();
        boundary->_Centre = {0.0f, 5.0f, 0.0f};
        // Full edge lengths, not half: the box reaches from -5 to 5 in x and z and from 0 to 10 in
        // y.
        boundary->_Dimensions = glm::vec3(10.0f);
        go->SetActive(true);
        return boundary;
    }
    static std::vector<std::string> Watched(const BoundaryManager* boundary) {
        std::vector<std::string> names;
        for (const auto& object : boundary->BoundaryRestrictedGameObjects()) {
            // A reference whose object has been destroyed tests false and has no name to read.
            names.push_back(object ? object->GetName() : "<missing>");
        }
        return names;
    }
};

TEST_F(BoundaryManagerTest, ItWatchesActiveTaggedObjectsPlayersFirstThenDeathBodiesThenLoose) {
    // Created in another order than the expected one, so the result must come from the grouping by
    // tag and not from the order of creation.
    Tagged("Crate", "Loose");
    Tagged("Body", "Deathbody");
    Tagged("Other body", "DeathBody");  // the other spelling of the table is not watched
    Tagged("Hidden", "Loose")->SetActive(false);
    Tagged("Player", "Player");
    BoundaryManager* boundary = MakeBoundary();
    // Tagged correctly, but created after the list was gathered, so it isn't watched.
    Tagged("Late", "Loose");
    EXPECT_THAT(Watched(boundary), ::testing::ElementsAre("Player", "Body", "Crate"));
}

TEST_F(BoundaryManagerTest, APositionOnAFaceIsInsideAndAnyAxisBeyondItIsOutside) {
    BoundaryManager* boundary = MakeBoundary();
    struct Case {
        glm::vec3 position;
        bool outside;
    };
    // The second and third positions are corners, on three faces at once, and still count as
    // inside. The last three leave the box on one axis only, by as little as 0.001.
    const Case cases[] = {
        {{0.0f, 5.0f, 0.0f}, false},  {{5.0f, 10.0f, -5.0f}, false}, {{-5.0f, 0.0f, 5.0f}, false},
        {{5.001f, 5.0f, 0.0f}, true}, {{0.0f, -0.001f, 0.0f}, true}, {{0.0f, 5.0f, -5.01f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boundary->IsOutside(c.position), c.outside)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
    }
}

TEST_F(BoundaryManagerTest, WithOneTestPerFrameEachOfThreeObjectsIsTestedEveryThirdFrame) {
    engine::GameObject* a = Tagged("A", "Loose");
    engine::GameObject* b = Tagged("B", "Loose");
    engine::GameObject* c = Tagged("C", "Loose");
    BoundaryManager* boundary = MakeBoundary();
    for (engine::GameObject* go : {a, b, c}) {
        // Moved out only after the list was gathered, to a height of 50 where the box ends at 10.
        go->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
    }
    Step();
    EXPECT_TRUE(a->IsActiveSelf()) << "the first frame tests nothing";
    Step();
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_TRUE(b->IsActiveSelf());
    // A was at place 0. Removing it shifts B to place 0 and C to place 1, while the index has
    // already moved on to 1.
    EXPECT_THAT(Watched(boundary), ::testing::ElementsAre("B", "C"));
    // The index moved on past the removed place: C is tested next, B after it.
    Step();
    EXPECT_TRUE(b->IsActiveSelf());
    EXPECT_FALSE(c->IsActiveSelf());
    Step();
    EXPECT_FALSE(b->IsActiveSelf());
    // With C gone too, the index wraps round to B, the only one left, and its removal empties the
    // list.
    EXPECT_TRUE(boundary->BoundaryRestrictedGameObjects().empty());
    Step(3);  // an empty list is left alone
}

TEST_F(BoundaryManagerTest, APlayerOutsideDiesAtItsHealthsNextStep) {
    engine::GameObject* player = Tagged("Player", "Player", {0.0f, 5.0f, 0.0f});
    auto* health = player->AddComponent<Health>();
    int deaths = 0;
    health->_OnDeath.AddListener([&deaths] { ++deaths; });
    MakeBoundary();
    // Three frames, because the first tests nothing and would leave the player unexamined.
    Step(3);
    EXPECT_FLOAT_EQ(health->HealthCount(), 100.0f) << "inside: tested and left alone";
    player->GetTransform()->SetPosition({0.0f, -20.0f, 0.0f});
    Step(2);
    // The boundary takes the health down to its minimum. Raising the death event is left to the
    // health component, one step later.
    EXPECT_FLOAT_EQ(health->HealthCount(), health->MinimumHealth());
    Step();
    EXPECT_EQ(deaths, 1);
}

TEST_F(BoundaryManagerTest, ADeathBodyOutsideFreezesAndStaysWatched) {
    engine::GameObject* body = Tagged("Body", "Deathbody", {0.0f, -20.0f, 0.0f});
    body->AddComponent<engine::SphereCollider>();
    auto* rigidbody = body->AddComponent<engine::Rigidbody>();
    BoundaryManager* boundary = MakeBoundary();
    Step(2);
    // The second frame is the first that tests, and the body is the only object in the list.
    EXPECT_EQ(rigidbody->GetConstraints(), engine::RigidbodyConstraints::FreezeAll);
    // A loose object would have been hidden and dropped from the list at this point.
    EXPECT_EQ(boundary->BoundaryRestrictedGameObjects().size(), 1u);
}

TEST_F(BoundaryManagerTest, TheTagIsReadWhenTheObjectIsTestedAndDestroyedObjectsAreDropped) {
    engine::GameObject* crate = Tagged("Crate", "Loose", {0.0f, 50.0f, 0.0f});
    engine::GameObject* gone = Tagged("Gone", "Loose");
    BoundaryManager* boundary = MakeBoundary();
    // Outside the box and gathered as loose, the crate would be hidden if the tag from that moment
    // were used.
    crate->SetTag("Untagged");
    engine::Object::DestroyImmediate(gone);
    // Frame one tests nothing, frame two the crate and frame three the place of the destroyed
    // object, which is then removed.
    Step(3);
    EXPECT_TRUE(crate->IsActiveSelf()) << "no longer loose, so kept";
    EXPECT_THAT(Watched(boundary), ::testing::ElementsAre("Crate"));
}

// Selected in a scene view, the box shows as a faint red cube inside a solid red frame, and the
// drawing colour it found is the caller's to keep.
TEST_F(BoundaryManagerTest, SelectedItDrawsItsBoxAsAFaintCubeInASolidFrame) {
    BoundaryManager* boundary = MakeBoundary();
    // The capture must exist before the drawing call, which is made by hand here because no scene
    // view is involved.
    engine::GizmoCapture capture;
    boundary->OnDrawGizmosSelected();
    ASSERT_EQ(capture.Draws().size(), 2u);
    const engine::GizmoDraw& cube = capture.Draws()[0];
    const engine::GizmoDraw& frame = capture.Draws()[1];
    EXPECT_EQ(cube.shape, engine::GizmoShape::Cube);
    EXPECT_EQ(frame.shape, engine::GizmoShape::WireCube);
    for (const engine::GizmoDraw* draw : {&cube, &frame}) {
        EXPECT_EQ(draw->center, glm::vec3(0.0f, 5.0f, 0.0f));
        EXPECT_EQ(draw->size, glm::vec3(10.0f));
    }
    // Both shapes are the same red; only the alpha tells the faint cube from the solid frame.
    EXPECT_EQ(cube.colour, glm::vec4(1.0f, 0.0f, 0.0f, 0.2f));
    EXPECT_EQ(frame.colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace kittest
