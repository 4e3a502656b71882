#pragma once
// Shared fixture for the weapon hub and its component: a runtime at 60 Hz with the progress
// manager holding a small catalogue (1 pistol, 2 sniper, 3 assault rifle), gun and ammunition
// assets made in code (each gun's model template holds a turned "[Flash]", "Muzzle" and "Ejector"),
// and the rig the hub expects: a player with a character controller, a camera tagged "MainCamera",
// the weapon-space offset object with its weapon-space child (animator and audio source), and
// either a hub built directly or the weapon component built over that rig.

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "framework/data/DataManager.h"
#include "kit/scripts/Ammo.h"
#include "kit/scripts/Weapon.h"
#include "kit/scripts/WeaponCollection.h"
#include "kit/scripts/WeaponSystems.h"
#include "kit/weapon_systems/Manager.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/framework/data/ManagerFixture.h"
#include "tests/kit/KitTestSupport.h"

namespace kittest {

using Torvane::Scripts::Ammo;
using Torvane::Scripts::Weapon;
using Torvane::Scripts::WeaponCollection;
using Torvane::Scripts::WeaponDetails;
namespace WS = Torvane::Utilities::WeaponSystems;

// The local rotation of every gun model's "[Flash]" point: a quarter turn about y.
inline const glm::quat kFlashRotation{0.70710678f, 0.0f, 0.70710678f, 0.0f};

class WeaponRigTest : public enginetest::RuntimeTest {
protected:
    WeaponRigTest() {
        data = engine::GameObject::Create("Systems")->AddComponent<DataManager>();
        data->SetWeaponConfigs(frameworktest::MakeCatalogue(
            {{1, WeaponType::Pistol, 0}, {2, WeaponType::Sniper}, {3, WeaponType::Assault_Rifle}}));
    }

    static std::shared_ptr<Ammo> MakeAmmo(const std::string& name, int startAmount) {
        auto ammo = std::make_shared<Ammo>();
        ammo->SetName(name);
        ammo->StartAmount = startAmount;
        return ammo;
    }

    // A gun of the catalogue id, named `name`, whose model template is name + "Model".
    static std::shared_ptr<Weapon> MakeGun(int id, const std::string& name,
                                           std::shared_ptr<Ammo> ammo, int capacity = 10) {
        const std::string model = name + "Model";
        if (engine::Resources::Load(model) == nullptr) {
            engine::Resources::Register(model, [](engine::GameObject& root) {
                for (const char* point : {"[Flash]", "Muzzle", "Ejector"}) {
                    engine::GameObject* child = engine::GameObject::Create(point);
                    child->GetTransform()->SetParent(root.GetTransform(), false);
                }
                engine::Transform* flash = root.GetTransform()->GetChild(0);
                flash->GetGameObject()->AddComponent<engine::AudioSource>();
                flash->SetLocalRotation(kFlashRotation);
            });
        }
        auto gun = std::make_shared<Weapon>();
        gun->SetName(name);
        gun->ID = id;
        gun->WeaponPrefab = engine::Resources::Load(model);
        gun->BarrelFlashSpawnDirectory = model + "/[Flash]";
        gun->ProjectileSpawnDirectory = model + "/Muzzle";
        gun->CartridgeSpawnDirectory = model + "/Ejector";
        gun->FireAudio = std::make_shared<engine::AudioClip>("fire_" + name, 0.2f);
        gun->WeaponAnimatorController =
            std::make_shared<engine::AnimatorController>(name + "Controller");
        // The bools the fire and aim steps set every frame.
        gun->WeaponAnimatorController->AddBool(gun->FireAnimationParameterName);
        gun->WeaponAnimatorController->AddBool(gun->AimAnimationParameterName);
        gun->AmmoProperty = std::move(ammo);
        gun->Capacity = capacity;
        return gun;
    }

    struct Entry {
        std::shared_ptr<Weapon> gun;
        bool enabled = true;
        bool loaded = true;
    };
    static std::shared_ptr<WeaponCollection> MakeCollection(const std::vector<Entry>& entries) {
        auto collection = std::make_shared<WeaponCollection>();
        for (const Entry& entry : entries) {
            WeaponDetails details;
            details.WeaponScriptableObject = entry.gun;
            details.IsEnabledOnStart = entry.enabled;
            details.IsLoadedOnStart = entry.loaded;
            collection->WeaponDetailsList.push_back(details);
        }
        return collection;
    }
    // Pistol (id 1, "9mm" 30) and sniper (id 2, "Magnum" 5), both enabled and loaded.
    std::shared_ptr<WeaponCollection> TwoGuns() {
        pistol = MakeGun(1, "Pistol", MakeAmmo("9mm", 30), 12);
        sniper = MakeGun(2, "Sniper", MakeAmmo("Magnum", 5), 5);
        return MakeCollection({{pistol}, {sniper}});
    }

    // The scene objects of the rig, without the component.
    void BuildRigObjects() {
        player = engine::GameObject::Create("Player")->AddComponent<engine::CharacterController>();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();
        rig = engine::GameObject::Create("WeaponRig");
        space = engine::GameObject::Create("WeaponSpace");
        space->GetTransform()->SetParent(rig->GetTransform(), false);
        spaceAnimator = space->AddComponent<engine::Animator>();
        spaceAudio = space->AddComponent<engine::AudioSource>();
    }

    // A hub over the rig objects, built directly.
    std::unique_ptr<WS::Manager> MakeHub(
        std::shared_ptr<WeaponCollection> collection,
        const WS::SubManagerFactory& factory = WS::SubManagerFactory::Default(),
        std::vector<std::string> selection = {"Select Weapon 1", "Select Weapon 2"}) {
        return std::make_unique<WS::Manager>(
            player, std::move(collection), spaceAnimator, spaceAudio, rig->GetTransform(),
            space->GetTransform(), camera->GetTransform(), "Mouse X", "Mouse Y", "Fire", "AutoFire",
            "Reload", "Switch Weapon", "Aim", "Run", std::move(selection), "Vertical", nullptr, 0u,
            factory);
    }

    // The weapon component over a fresh rig, created (its hub built) but not started.
    Torvane::Scripts::WeaponSystems* BuildComponent(std::shared_ptr<WeaponCollection> collection) {
        BuildRigObjects();
        rig->SetActive(false);
        weapons = rig->AddComponent<Torvane::Scripts::WeaponSystems>();
        weapons->_CharacterController = player;
        weapons->_CameraRaySpawn = camera->GetTransform();
        weapons->_WeaponSpaceGameObject = space;
        weapons->_WeaponCollection = std::move(collection);
        weapons->_FireButtonName = "Fire";
        weapons->_AutoFireButtonName = "AutoFire";
        weapons->_ReloadButtonName = "Reload";
        weapons->_SwitchButtonName = "Switch Weapon";
        weapons->_AimButtonName = "Aim";
        weapons->_RunButtonName = "Run";
        weapons->_SelectionSwitchButtonNames = {"Select Weapon 1", "Select Weapon 2"};
        weapons->_MovementYAxisName = "Vertical";
        weapons->_MouseXInfluenceAxisName = "Mouse X";
        weapons->_MouseYInfluenceAxisName = "Mouse Y";
        rig->SetActive(true);
        return weapons;
    }

    // Names of the objects under the weapon space.
    std::vector<std::string> Models() const { return ChildNames(*space); }

    DataManager* data = nullptr;
    std::shared_ptr<Weapon> pistol;
    std::shared_ptr<Weapon> sniper;
    engine::CharacterController* player = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* rig = nullptr;
    engine::GameObject* space = nullptr;
    engine::Animator* spaceAnimator = nullptr;
    engine::AudioSource* spaceAudio = nullptr;
    Torvane::Scripts::WeaponSystems* weapons = nullptr;
};

}  // namespace kittest
