#pragma once
// Shared fixture for the switch sub-manager's tests: a runtime at 60 Hz with the menus' progress
// manager (sound audible) and the sound facade, the weapon rig the hub expects (offset object,
// weapon space with animator and audio source), small gun templates with their three spawn
// points, the hub's in/out references, and a hub component that runs the switch step each frame.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "framework/audio/SoundManager.h"
#include "framework/data/DataManager.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/WeaponRuntimeHandler.h"
#include "kit/weapon_systems/input/Manager.h"
#include "kit/weapon_systems/switch/Manager.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/kit/KitTestSupport.h"

namespace kittest {

using Torvane::Scripts::Weapon;
namespace WS = Torvane::Utilities::WeaponSystems;

// The offset object's local position before any gun moves it.
inline constexpr glm::vec3 kRigPosition{0.1f, -0.2f, 0.3f};

class SwitchTest : public enginetest::RuntimeTest {
protected:
    SwitchTest() {
        data = engine::GameObject::Create("Systems")->AddComponent<DataManager>();
        data->SetSound(1.0f);
        engine::GameObject::Create("Sound")->AddComponent<SoundManager>();

        rig = engine::GameObject::Create("WeaponRig");
        rig->GetTransform()->SetLocalPosition(kRigPosition);
        space = engine::GameObject::Create("WeaponSpace");
        space->GetTransform()->SetParent(rig->GetTransform(), false);
        spaceAnimator = space->AddComponent<engine::Animator>();
        spaceAudio = space->AddComponent<engine::AudioSource>();
        animator = spaceAnimator;
    }

    // A gun whose model template is named `model` (registered on first use): a root with
    // "Aimbody/[Flash]" (carrying an audio source unless told otherwise), "Muzzle" and "Ejector".
    // Its clips are "fire_", "in_" and "out_" + name; its controller has the bool "Switching".
    std::shared_ptr<Weapon> MakeGun(int id, const std::string& name, std::string model = "",
                                    bool flashHasAudio = true) {
        if (model.empty()) {
            model = name + "Model";
        }
        if (engine::Resources::Load(model) == nullptr) {
            engine::Resources::Register(model, [flashHasAudio](engine::GameObject& root) {
                root.GetTransform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
                auto child = [](engine::Transform* parent, const char* childName) {
                    engine::GameObject* go = engine::GameObject::Create(childName);
                    go->GetTransform()->SetParent(parent, false);
                    return go;
                };
                engine::GameObject* aimbody = child(root.GetTransform(), "Aimbody");
                engine::GameObject* flash = child(aimbody->GetTransform(), "[Flash]");
                if (flashHasAudio) {
                    flash->AddComponent<engine::AudioSource>();
                }
                child(root.GetTransform(), "Muzzle");
                child(root.GetTransform(), "Ejector");
            });
        }
        auto gun = std::make_shared<Weapon>();
        gun->SetName(name);
        gun->ID = id;
        gun->WeaponPrefab = engine::Resources::Load(model);
        gun->BarrelFlashSpawnDirectory = model + "/Aimbody/[Flash]";
        gun->ProjectileSpawnDirectory = model + "/Muzzle";
        gun->CartridgeSpawnDirectory = model + "/Ejector";
        gun->FireAudio = std::make_shared<engine::AudioClip>("fire_" + name, 0.2f);
        gun->SwitchInAudio = std::make_shared<engine::AudioClip>("in_" + name, 0.5f);
        gun->SwitchOutAudio = std::make_shared<engine::AudioClip>("out_" + name, 0.5f);
        gun->WeaponAnimatorController =
            std::make_shared<engine::AnimatorController>(name + "Controller");
        gun->WeaponAnimatorController->AddBool("Switching");
        gun->ShotsPerBurst = id;
        return gun;
    }

    // The hub's lists and its switch manager over `guns`, with the given guns enabled; three
    // selection buttons.
    void BuildHub(std::vector<std::shared_ptr<Weapon>> guns, const std::vector<bool>& enabled) {
        weapons = std::move(guns);
        records = std::make_shared<WS::WeaponRuntimeHandler::Array>(weapons.size());
        for (std::size_t i = 0; i < enabled.size(); ++i) {
            (*records)[i].IsWeaponEnabled = enabled[i];
        }
        manager = std::make_unique<WS::Switch::Manager>(weapons, records, spaceAnimator, spaceAudio,
                                                        input, rig->GetTransform(),
                                                        space->GetTransform());
    }
    void StartHub() {
        manager->Start(weapons, burst, instance, flashSpawn, projectileSpawn, cartridgeSpawn,
                       flashAudio, animator);
    }
    void UpdateHub() {
        manager->Update(weapons, records, burst, selectedIndex, instance, flashSpawn,
                        projectileSpawn, cartridgeSpawn, flashAudio, animator);
    }
    // From now on every frame runs the switch step, as the hub does after its reload step.
    void RunHubEachFrame() {
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<enginetest::Hooked>();
        hub->onUpdate = [this](enginetest::Hooked&) {
            ++frame;
            UpdateHub();
        };
    }
    // One frame with the switch button down.
    void PressSwitch() {
        input.IsSwitchDetected = true;
        Step();
        input.IsSwitchDetected = false;
    }

    // Clips the sound facade started, in order.
    static std::vector<std::string> SoundsPlayed() { return kittest::SoundsPlayed(); }
    // Names of the objects under the weapon space.
    std::vector<std::string> Models() const { return ChildNames(*space); }

    DataManager* data = nullptr;
    engine::GameObject* rig = nullptr;
    engine::GameObject* space = nullptr;
    engine::Animator* spaceAnimator = nullptr;
    engine::AudioSource* spaceAudio = nullptr;

    WS::Input::Manager input{
        "Fire",    "AutoFire", "Reload", "Switch", "Aim", "Run", {"Select1", "Select2", "Select3"},
        "Vertical"};
    std::vector<std::shared_ptr<Weapon>> weapons;
    WS::SharedRuntimeHandlers records;
    std::unique_ptr<WS::Switch::Manager> manager;

    // The hub's in/out state.
    int burst = 0;
    int selectedIndex = 0;
    engine::Ref<engine::GameObject> instance;
    engine::Ref<engine::Transform> flashSpawn;
    engine::Ref<engine::Transform> projectileSpawn;
    engine::Ref<engine::Transform> cartridgeSpawn;
    engine::Ref<engine::AudioSource> flashAudio;
    engine::Ref<engine::Animator> animator;
    // Frames the hub component has run.
    int frame = 0;
};

}  // namespace kittest
