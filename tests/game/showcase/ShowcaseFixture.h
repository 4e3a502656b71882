#pragma once
// Shared fixture for the gun showcase: the managers' fixture with a catalogue whose guns all use
// one showcase model ("ShowcaseGun": an animator with "Fire" and "Reload" clips and one tappable
// part on the "WeaponSimulation" layer), the home screen registered with the menus and showing
// the ammo counter, the ad front, the stand, the simulation, and a camera looking at the gun.
// Ad requests are read back from the trace bus.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/TraceBus.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIManager.h"
#include "framework/util/Layers.h"
#include "game/screens/UIScreenHome.h"
#include "game/showcase/WeaponManager.h"
#include "game/showcase/WeaponSimulation.h"
#include "services/ads/AdsManager.h"
#include "tests/framework/data/ManagerFixture.h"

namespace showcasetest {

// Seconds of the model's clips, and where it rests in its container.
constexpr float kFireSeconds = 0.25f;
constexpr float kReloadSeconds = 1.0f;
constexpr float kRestY = 1.0f;
constexpr float kMagazine = 30.0f;
constexpr const char* kModel = "ShowcaseGun";

// A showcase model's controller; a clip left out is not in it at all.
inline std::shared_ptr<engine::AnimatorController> GunController(bool withFire, bool withReload) {
    auto controller = std::make_shared<engine::AnimatorController>("ShowcaseGun");
    for (const char* trigger : {"IDLE", "FIRE", "RELOAD"}) {
        controller->AddTrigger(trigger);
    }
    controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    if (withFire) {
        controller->AddState("Fire", std::make_shared<engine::AnimationClip>("Fire", kFireSeconds));
        controller->AddAnyStateTransition("Fire", {engine::AnimatorCondition::If("FIRE")});
    }
    if (withReload) {
        controller->AddState("Reload",
                             std::make_shared<engine::AnimationClip>("Reload", kReloadSeconds));
        controller->AddAnyStateTransition("Reload", {engine::AnimatorCondition::If("RELOAD")});
    }
    return controller;
}

inline void RegisterModel(const std::string& name, bool withFire = true, bool withReload = true) {
    engine::Resources::Register(name, [withFire, withReload](engine::GameObject& root) {
        root.GetTransform()->SetLocalPosition({0.0f, kRestY, 0.0f});
        root.AddComponent<engine::Animator>(GunController(withFire, withReload));
        engine::GameObject* part = engine::GameObject::Create("Magazine");
        part->GetTransform()->SetParent(root.GetTransform(), false);
        part->SetLayer(Layers::WeaponSimulation.GetLayer());
        auto* collider = part->AddComponent<engine::BoxCollider>();
        collider->SetTrigger(true);
    });
}

class ShowcaseTest : public frameworktest::ManagerTest {
protected:
    ShowcaseTest() {
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "ad_call") {
                    adCalls.push_back(fields.at("placement").get<std::string>());
                }
            });
        RegisterModel(kModel);
        engine::GameObject::Create("Services")->AddComponent<AdsManager>();

        engine::GameObject* menus = engine::GameObject::Create("Menus");
        ui = menus->AddComponent<UIManager>();
        engine::GameObject* screen = engine::GameObject::Create("Home");
        screen->GetTransform()->SetParent(menus->GetTransform(), false);
        home = screen->AddComponent<UIScreenHome>();
        home->canvasGroup = screen->AddComponent<engine::CanvasGroup>();
        home->tmpAmmo = engine::GameObject::Create("Ammo")->AddComponent<engine::Label>();
        ui->arrScreens.push_back(home);
        ui->OnInit();

        engine::GameObject* cameraObject = engine::GameObject::Create("ShowcaseCamera");
        cameraObject->GetTransform()->SetPosition({0.0f, kRestY, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();

        stand = engine::GameObject::Create("Showcase")->AddComponent<WeaponManager>();
        stand->container = engine::GameObject::Create("Container")->GetTransform();
        simulation = engine::GameObject::Create("Simulation")->AddComponent<WeaponSimulation>();
        simulation->cam = camera;
    }
    ~ShowcaseTest() override { engine::TraceBus::RemoveListener(listener_); }

    // Guns with ids 1..count (or the given ones), each a 30-round showcase model; none in the
    // first ad list.
    DataManager& UseCatalogue(int count) {
        return UseCatalogue(frameworktest::NumberedCatalogue(count));
    }
    DataManager& UseCatalogue(frameworktest::Catalogue catalogue) {
        for (const auto& gun : catalogue) {
            gun->prefab = kModel;
            gun->stats.magazine = kMagazine;
        }
        // A second call replaces the catalogue of the one manager.
        DataManager* found = engine::FindFirstObjectByType<DataManager>();
        if (found != nullptr) {
            found->SetWeaponConfigs(std::move(catalogue));
        } else {
            found = &AddDataManager(std::move(catalogue));
        }
        DataManager& data = *found;
        data.SetAdsList_1({});
        Step();  // the stand's start reads the equipped gun
        return data;
    }
    // Equips the gun and shows the home screen, which brings it onto the stand anew (browsing
    // away first when it shows that gun already), then lets its slide finish.
    engine::GameObject* Show(int id) {
        DataManager::Instance().SetEquippedWeaponID(id);
        if (home->GetCurrentID() == id) {
            home->OnClick_BtnNextWeapon();
        }
        home->OnShow();
        Run(WeaponManager::kSlideSeconds + 0.05);
        return stand->GetShownWeapon();
    }

    // Screen points: the middle of the view looks straight at the gun's part, a corner misses it.
    static glm::vec2 OnPart() {
        return {engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
    }
    static glm::vec2 OnBody() { return {1.0f, 1.0f}; }
    void Press(glm::vec2 at) {
        engine::Input::Get().QueueMouseMove(at.x, at.y);
        engine::Input::Get().QueueMouseButton(0, true);
        Step();
    }
    void Release() {
        engine::Input::Get().QueueMouseButton(0, false);
        Step();
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release();
    }
    int Count(std::string_view placement) const {
        int n = 0;
        for (const std::string& call : adCalls) {
            n += call == placement ? 1 : 0;
        }
        return n;
    }
    std::string Counter() const { return home->tmpAmmo->GetText(); }

    UIManager* ui = nullptr;
    UIScreenHome* home = nullptr;
    engine::Camera* camera = nullptr;
    WeaponManager* stand = nullptr;
    WeaponSimulation* simulation = nullptr;
    std::vector<std::string> adCalls;

private:
    int listener_ = 0;
};

}  // namespace showcasetest
