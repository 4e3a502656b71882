// A shot through the whole hub over the rig fixture: the fire step works on the held gun's
// loaded model (its flash point's clip), reads the aim the previous frame's aim step left, and
// keeps the fire bool true only in the frame of the shot.

#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "tests/kit/weapon_systems/fire/FireFixture.h"

namespace kittest {
namespace {

using ::testing::ElementsAre;

class HubShotTest : public WeaponRigTest {
protected:
    HubShotTest() {
        data->SetSound(1.0f);
        engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        engine::GameObject::Create("HUD")->AddComponent<RecordingFireHooks>(&journal);
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});
        wall->AddComponent<engine::BoxCollider>()->SetSize({100.0f, 100.0f, 1.0f});
        engine::Resources::Register(
            "Impact", [this](engine::GameObject& root) { impacts.emplace_back(&root); });
    }

    // The hub holding the gun of `id`, run in every frame from the next one on.
    void Hold(int id) {
        data->currentID = id;
        BuildRigObjects();
        auto collection = TwoGuns();
        for (const auto& gun : {pistol, sniper}) {
            gun->RayModeProperty.ImpactPrefab = engine::Resources::Load("Impact");
            gun->AimSpread = 0.0f;
            gun->HipSpread = 0.5f;
        }
        hub = MakeHub(collection);
        hub->Start();
        auto* stepper = engine::GameObject::Create("Stepper")->AddComponent<enginetest::Hooked>();
        stepper->onUpdate = [this](enginetest::Hooked&) { hub->Update(); };
        Step();
        ASSERT_EQ(hub->SelectedWeapon()->ID, id);
    }
    WS::Input::Manager& Input() const { return hub->InputManager(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }

    enginetest::Journal journal;
    std::vector<engine::Ref<engine::GameObject>> impacts;
    std::unique_ptr<WS::Manager> hub;
};

TEST_F(HubShotTest, APressFiresTheHeldGunOnceWithItsOwnClip) {
    Hold(1);
    engine::SoundPlayer::Get().ClearRecord();
    Input().IsFireDetected = true;
    Step();
    Input().IsFireDetected = false;
    EXPECT_TRUE(spaceAnimator->GetBool("Firing"));
    Step();
    EXPECT_FALSE(spaceAnimator->GetBool("Firing"));
    Frames(10);

    EXPECT_THAT(journal, ElementsAre("crosshair:fire", "ammo:11"));
    EXPECT_EQ((*hub->WeaponRuntimeHandlers())[0].WeaponAmmoCount, 11);
    std::vector<std::string> clips;
    for (const engine::AudioEvent& event : engine::SoundPlayer::Get().GetRecord()) {
        clips.push_back(event.clip);
    }
    EXPECT_THAT(clips, ElementsAre("fire_Pistol"));
}

TEST_F(HubShotTest, AShotInTheFrameTheAimIsLetGoStillFliesAimed) {
    Hold(2);
    Input().IsAimDetected = true;
    Frames(20);
    ASSERT_EQ(hub->AimManager().CurrentAimingInterpolation(), 1.0f);

    engine::Random::InitState(99);
    Input().IsAimDetected = false;
    Input().IsFireDetected = true;
    Step();
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_NEAR(
        glm::distance(impacts[0]->GetTransform()->GetPosition(), glm::vec3(0.0f, 0.0f, 9.5f)), 0.0f,
        1e-4f);

    // The next shot sees the lowered blend and spreads from the hip.
    Frames(7);  // 0.1 s later, with the fire flag still held
    ASSERT_EQ(impacts.size(), 2u);
    EXPECT_GT(glm::distance(impacts[1]->GetTransform()->GetPosition(), glm::vec3(0.0f, 0.0f, 9.5f)),
              0.01f);
}

}  // namespace
}  // namespace kittest
