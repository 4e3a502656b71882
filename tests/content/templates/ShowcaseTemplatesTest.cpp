// The home showcase's gun models as the catalogue names them: each plays its "Fire" and "Reload"
// clips with its sounds, and its parts are what a tap through the showcase camera hits.

#include "content/templates/ShowcaseTemplates.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "content/assets/WeaponCatalogueLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/game/showcase/ShowcaseFixture.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using engine::GameObject;

class ShowcaseTemplatesTest : public showcasetest::ShowcaseTest {
protected:
    ShowcaseTemplatesTest() {
        content::RegisterShowcaseTemplates();
        content::AssetResult<content::WeaponCatalogue> loaded = content::LoadWeaponCatalogue();
        EXPECT_TRUE(loaded.Ok()) << loaded.ErrorText();
        catalogue = *loaded.value;
    }

    // The shipped catalogue with its own models (the fixture's stand-in model is put back).
    DataManager& UseShippedCatalogue() {
        DataManager& data = UseCatalogue(catalogue);
        for (const auto& record : catalogue) {
            record->prefab = content::ShowcaseModelName(record->TypeName());
        }
        AddSoundManager({});
        data.SetSound(1.0f);
        return data;
    }

    // The colliders of the shown gun on the WeaponSimulation layer.
    static std::vector<engine::Collider*> Parts(GameObject& gun) {
        std::vector<engine::Collider*> parts;
        for (engine::Collider* collider : gun.GetComponentsInChildren<engine::Collider>()) {
            if (collider->GetGameObject()->GetLayer() == Layers::WeaponSimulation.GetLayer()) {
                parts.push_back(collider);
            }
        }
        return parts;
    }

    content::WeaponCatalogue catalogue;
};

// Each gun: its clips have a length, a shot plays the fire sound, and a reload plays its three
// sounds in order, all within the clip.
TEST_F(ShowcaseTemplatesTest, ClipsTimeTheShotAndReloadAndPlayTheirSounds) {
    UseShippedCatalogue();
    for (const auto& record : catalogue) {
        SCOPED_TRACE(record->prefab);
        log.Clear();
        engine::SoundPlayer::Get().ClearRecord();
        ASSERT_NE(Show(record->ID), nullptr);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Missing AnimationClip"));
        const float fire = simulation->GetFiringTime();
        const float reload = simulation->GetReloadingTime();
        EXPECT_GT(fire, 0.0f);
        EXPECT_GT(reload, fire);

        simulation->Fire();
        Run(fire + 0.1);
        EXPECT_FALSE(simulation->IsFiring());
        simulation->Reload();
        Run(reload + 0.1);
        EXPECT_FALSE(simulation->IsReloading());

        std::string sound;
        for (char c : std::string(record->TypeName())) {
            sound.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
        EXPECT_EQ(kittest::SoundsPlayed(),
                  (std::vector<std::string>{sound + "_fire", sound + "_reload_out",
                                            sound + "_reload_in", sound + "_reload_up"}));
    }
}

// A trigger set while its own clip plays restarts that clip rather than staying set: a stale one
// would cut the next clip short.
TEST_F(ShowcaseTemplatesTest, ATriggerSetWhileItsClipPlaysRestartsIt) {
    UseShippedCatalogue();
    GameObject* gun = Show(16);  // a bolt-action rifle: a long shot
    ASSERT_NE(gun, nullptr);
    auto* animator = gun->GetComponent<engine::Animator>();
    const float fire = simulation->GetFiringTime();
    engine::SoundPlayer::Get().ClearRecord();

    animator->SetTrigger(WeaponSimulation::IDLE);  // while "Idle" plays
    Step();
    animator->SetTrigger(WeaponSimulation::FIRE);
    Step();
    Run(fire / 2.0);
    EXPECT_EQ(animator->GetCurrentStateName(), "Fire");

    animator->SetTrigger(WeaponSimulation::FIRE);
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
    EXPECT_LT(animator->GetStateTime(), fire / 4.0f);
    EXPECT_EQ(kittest::SoundsPlayed(), (std::vector<std::string>{"k98_fire", "k98_fire"}));
    Run(fire + 0.1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

// Seen from the side, as the turntable shows it, a ray at each part hits that part, and one at
// the back of the frame, where no part is, hits nothing.
TEST_F(ShowcaseTemplatesTest, PartsAreWhatTapRaysHit) {
    UseShippedCatalogue();
    const glm::vec3 side{-5.0f, 0.0f, 0.0f};
    auto cast = [&](const glm::vec3& at) {
        return engine::Physics::Get().Raycast(at + side, -glm::normalize(side),
                                              WeaponSimulation::kTapDistance,
                                              Layers::WeaponSimulation.GetMask());
    };
    for (const auto& record : catalogue) {
        SCOPED_TRACE(record->prefab);
        GameObject* gun = Show(record->ID);
        ASSERT_NE(gun, nullptr);
        const std::vector<engine::Collider*> parts = Parts(*gun);
        EXPECT_GE(parts.size(), 1u);
        for (engine::Collider* part : parts) {
            const std::string& name = part->GetGameObject()->GetName();
            EXPECT_TRUE(part->IsTrigger()) << name;
            std::optional<engine::RaycastHit> hit = cast(part->GetTransform()->GetPosition());
            ASSERT_TRUE(hit.has_value()) << name;
            EXPECT_EQ(hit->collider.Get(), part) << name;
        }
        engine::Transform* frame = gun->GetTransform()->Find("Body/Frame");
        EXPECT_FALSE(cast(frame->TransformPoint({0.0f, 0.0f, -0.4f})).has_value());
    }
}

// A tap through the simulation: the camera lined up on a pistol's magazine, the press reloads.
TEST_F(ShowcaseTemplatesTest, TapOnAPartReloads) {
    UseShippedCatalogue();
    GameObject* gun = Show(1);
    ASSERT_NE(gun, nullptr);
    const glm::vec3 magazine = gun->GetTransform()->Find("Body/Magazine")->GetPosition();
    camera->GetTransform()->SetPosition(magazine - glm::vec3(0.0f, 0.0f, 2.0f));
    Press(OnPart());
    EXPECT_TRUE(simulation->IsReloading());
    EXPECT_EQ(Count("reload_weapon"), 1);
    Release();
}

}  // namespace
