#pragma once
// Shared fixture for the hunting field's environment: the managers' fixture with a saved record
// and a sound table, and a field built as its scene would be: a light, season objects, presets
// with their own skies and effects, the run-in dog, and decorative ducks. Stepped at a fixed 60 Hz.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/environment/EnvironmentManager.h"
#include "game/hunt/Dog.h"
#include "tests/framework/data/ManagerFixture.h"

namespace envtest {

// The authored look of one preset, as the tests describe it.
struct Preset {
    std::string sky;
    glm::vec4 light;
    int seasonId;
};

class EnvironmentTest : public frameworktest::ManagerTest {
protected:
    static constexpr int kSeasons = 4;

    EnvironmentTest() {
        data = &AddInitialisedDataManager();
        AddSoundManager({{AudioType::BGM_Nature, 60.0f}, {AudioType::Dog, 1.0f}});
        // The sky that was up before the field loaded: no preset's.
        previousSky = std::make_shared<engine::Material>("PreviousSky");
        engine::RenderSettings::Get().SetSkybox(previousSky);
    }

    // The field object with its manager, its light, the season objects and the presets; the
    // manager starts in the next Step.
    EnvironmentManager& MakeField(const std::vector<Preset>& presets, float rotateSpeed = 0.0f) {
        engine::GameObject* field = engine::GameObject::Create("Environment");
        auto* manager = field->AddComponent<EnvironmentManager>();
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        manager->dirLight = sun->AddComponent<engine::Light>();
        sun->GetTransform()->SetParent(field->GetTransform());
        // The dog lives in the field, so each field brings its own.
        engine::GameObject* dogHolder = engine::GameObject::Create("Dog");
        dogHolder->GetTransform()->SetParent(field->GetTransform());
        dog = dogHolder->AddComponent<Dog>();
        dog->obj = engine::GameObject::Create("DogBody");
        dog->obj->GetTransform()->SetParent(dogHolder->GetTransform());
        engine::GameObject* model = engine::GameObject::Create("DogModel");
        model->GetTransform()->SetParent(dog->obj->GetTransform());
        dog->anim = model->AddComponent<engine::Animator>();
        for (int i = 0; i < kSeasons; ++i) {
            engine::GameObject* season = engine::GameObject::Create("Season" + std::to_string(i));
            season->GetTransform()->SetParent(field->GetTransform());
            manager->seasons.emplace_back(season);
        }
        for (const Preset& preset : presets) {
            EnvData env;
            env.skyboxMat = std::make_shared<engine::Material>(preset.sky);
            engine::GameObject* effect = engine::GameObject::Create("Effect" + preset.sky);
            effect->GetTransform()->SetParent(field->GetTransform());
            effect->SetActive(false);
            env.effect = effect;
            env.lightColor = preset.light;
            env.seasonId = preset.seasonId;
            manager->envDatas.push_back(env);
        }
        manager->skyboxRotateSpeed = rotateSpeed;
        return *manager;
    }

    engine::Transform* AddDecorativeDuck(EnvironmentManager& manager, glm::vec3 position) {
        engine::GameObject* duck = engine::GameObject::Create("DecoDuck");
        duck->GetTransform()->SetPosition(position);
        manager.ducks.emplace_back(duck->GetTransform());
        return duck->GetTransform();
    }

    // Which season objects are active, in order.
    static std::vector<bool> SeasonsShown(const EnvironmentManager& manager) {
        std::vector<bool> shown;
        for (const auto& season : manager.seasons) {
            shown.push_back(season->IsActiveSelf());
        }
        return shown;
    }

    static std::shared_ptr<engine::Material> SkyInUse() {
        return engine::RenderSettings::Get().GetSkybox();
    }

    static std::string MusicPlaying() {
        auto music = engine::SoundPlayer::Get().GetMusic();
        return music ? music->GetName() : "";
    }

    DataManager* data = nullptr;
    Dog* dog = nullptr;
    std::shared_ptr<engine::Material> previousSky;
};

}  // namespace envtest
