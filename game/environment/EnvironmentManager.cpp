#include "game/environment/EnvironmentManager.h"

#include <cstddef>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/SoundManager.h"
#include "framework/data/DataManager.h"
#include "framework/util/FrameworkUtility.h"
#include "game/hunt/Dog.h"

namespace {
constexpr const char* kSkyRotation = "_Rotation";
}  // namespace

void EnvironmentManager::OnStart() {
    engine::Routines::Start(*this, StartField());
}

void EnvironmentManager::OnUpdate() {
    if (skyboxRotateSpeed == 0.0f) {
        return;
    }
    if (const auto& sky = engine::RenderSettings::Get().GetSkybox()) {
        sky->SetFloat(kSkyRotation,
                      static_cast<float>(engine::Time::CurrentTime()) * skyboxRotateSpeed);
    }
}

engine::Routine EnvironmentManager::StartField() {
    SoundManager::Instance().PlayMusic(AudioType::BGM_Nature);
    const bool tutorialDone = DataManager::Instance().GetIsCompletedTutorial();
    // The look is put up first: each preset brings its own sky, and the random starting rotation
    // belongs on the sky that will be drawn, not on the one the preset replaces.
    if (tutorialDone) {
        RandomEnvironment();
    } else {
        Dog::Instance().Hide();
        RequirePresets();
        SetEnvironment(envDatas.front());
    }
    RotateSkyBox();
    if (!tutorialDone) {
        co_return;
    }
    Dog& dog = Dog::Instance();
    engine::StartTask(dog.A_Intro(), &dog);
    co_await engine::Delay(kIntroDelaySeconds);
    Intro();
}

void EnvironmentManager::RandomEnvironment() {
    RequirePresets();
    SetEnvironment(FrameworkUtility::PickRandom(envDatas));
}

void EnvironmentManager::SetEnvironment(const EnvData& envData) {
    // Other presets' effects are left as they are: only one preset is applied per field load.
    if (envData.effect) {
        envData.effect->SetActive(true);
    }
    engine::RenderSettings::Get().SetSkybox(envData.skyboxMat);
    dirLight->SetColor(envData.lightColor);
    for (std::size_t i = 0; i < seasons.size(); ++i) {
        seasons[i]->SetActive(static_cast<int>(i) == envData.seasonId);
    }
}

void EnvironmentManager::RotateSkyBox() {
    if (const auto& sky = engine::RenderSettings::Get().GetSkybox()) {
        sky->SetFloat(kSkyRotation, engine::Random::Range(0.0f, 360.0f));
    }
}

void EnvironmentManager::Intro() {
    for (const engine::Ref<engine::Transform>& duck : ducks) {
        engine::Transform* transform = duck.Require();
        const glm::vec3 scatter = engine::Random::InsideUnitSphere() * kDuckFlightScatter;
        const glm::vec3 from = transform->GetPosition();
        const glm::vec3 to(from.x + scatter.x, kDuckFlightHeight + scatter.y,
                           from.z - kDuckFlightDepth + scatter.z);
        const float seconds = engine::Random::Range(kDuckFlightMinSeconds, kDuckFlightMaxSeconds);
        // The tween is dropped with its transform, so the completion only sees a live duck.
        engine::Tweens::Move(transform, to, seconds).OnComplete([transform] {
            transform->GetGameObject()->SetActive(false);
        });
    }
}

void EnvironmentManager::RequirePresets() const {
    if (envDatas.empty()) {
        throw engine::ArgumentError("EnvironmentManager on '" + GetLogName() +
                                    "' has no environment preset in envDatas");
    }
}
