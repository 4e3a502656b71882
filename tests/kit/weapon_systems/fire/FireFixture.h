#pragma once
// Shared fixture for the fire step's tests: the rig fixture's runtime and progress manager with
// the sound audible, one fire manager over a weapon-space animator, the hub's spawn points (ray
// spawn at the origin looking along +z, flash point with its audio source, muzzle, ejector), two
// runtime records (the held gun's first), recording hooks for the game's crosshair and HUD, a
// "shot" trace journal, and effect templates that remember every copy made of them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TraceBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/audio/SoundManager.h"
#include "kit/hooks/CrosshairHook.h"
#include "kit/hooks/IngameUIHook.h"
#include "kit/scripts/Health.h"
#include "kit/weapon_systems/fire/Manager.h"
#include "tests/kit/weapon_systems/WeaponRigFixture.h"

namespace kittest {

class RecordingFireHooks : public engine::Component, public CrosshairHook, public IngameUIHook {
public:
    ENGINE_TYPE_NAME("Test.RecordingFireHooks")
    explicit RecordingFireHooks(enginetest::Journal* journal) : journal_(journal) {}
    void SetActive(bool) override {}
    void OnFire() override { journal_->push_back("crosshair:fire"); }
    void SetScope(bool) override {}
    void UpdateAmmo(int ammo) override { journal_->push_back("ammo:" + std::to_string(ammo)); }

private:
    enginetest::Journal* journal_;
};

class FireTest : public WeaponRigTest {
protected:
    FireTest() {
        data->SetSound(1.0f);
        engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        engine::GameObject::Create("HUD")->AddComponent<RecordingFireHooks>(&journal);

        gun = MakeGun(1, "Pistol", MakeAmmo("9mm", 30));
        gun->HipSpread = 0.0f;
        gun->AimSpread = 0.0f;
        gun->MovementSpread = 0.0f;
        animator = engine::GameObject::Create("WeaponSpace")->AddComponent<engine::Animator>();
        animator->SetController(gun->WeaponAnimatorController);
        input = std::make_unique<WS::Input::Manager>("Fire", "AutoFire", "Reload", "Switch", "Aim",
                                                     "Run", std::vector<std::string>{}, "Vertical");
        fire = std::make_unique<WS::Fire::Manager>(animator, *input, nullptr, 0u);

        raySpawn = engine::GameObject::Create("RaySpawn")->GetTransform();
        engine::GameObject* flash = engine::GameObject::Create("Flash");
        flashSpawn = flash->GetTransform();
        flashAudio = flash->AddComponent<engine::AudioSource>();
        flashAudio->SetClip(gun->FireAudio);
        muzzle = engine::GameObject::Create("Muzzle")->GetTransform();
        ejector = engine::GameObject::Create("Ejector")->GetTransform();

        records[0].WeaponAmmoCount = 10;
        traceId = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "shot") {
                    shots.push_back(fields);
                    shotFrames.push_back(engine::Time::FrameCount());
                }
            });
    }
    ~FireTest() override { engine::TraceBus::RemoveListener(traceId); }

    // A fresh fire manager with the hub's blood-splatter template and ignorable layers.
    void RebuildFire(engine::Template* bloodSplatter, engine::LayerMask ignorable = 0u) {
        fire = std::make_unique<WS::Fire::Manager>(animator, *input, bloodSplatter, ignorable);
    }
    // One fire step for the held gun with the fixture's state.
    void FireStep() {
        fire->Update(*gun, 0, records, burst, conflicts, countDowns, aim, moving, raySpawn,
                     flashSpawn, muzzle, ejector, flashAudio, forward, playerVelocity);
    }
    // The fire step runs in every frame from now on, as the hub runs it.
    void FireEveryFrame() {
        auto* stepper = engine::GameObject::Create("Stepper")->AddComponent<enginetest::Hooked>();
        stepper->onUpdate = [this](enginetest::Hooked&) { FireStep(); };
    }

    // A template whose copies are remembered in `copies`; `build` may add to the root.
    engine::Template* MakeEffect(const std::string& name,
                                 std::vector<engine::Ref<engine::GameObject>>& copies,
                                 std::function<void(engine::GameObject&)> build = nullptr) {
        return engine::Resources::Register(name, [&copies, build](engine::GameObject& root) {
            copies.emplace_back(&root);
            if (build) {
                build(root);
            }
        });
    }
    static void AddFreeBody(engine::GameObject& root) {
        root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    }

    // A box of `size` at `position` on `layer`, under a parent object that carries a Health
    // when asked (100 points).
    engine::GameObject* MakeTarget(const glm::vec3& position, int layer, bool healthOnParent,
                                   const glm::vec3& size = glm::vec3(10.0f, 10.0f, 1.0f)) {
        engine::GameObject* parent = engine::GameObject::Create("Target");
        parent->GetTransform()->SetPosition(position);
        if (healthOnParent) {
            health = parent->AddComponent<Torvane::Scripts::Health>();
        }
        engine::GameObject* hitBox = engine::GameObject::Create("HitBox");
        hitBox->GetTransform()->SetParent(parent->GetTransform(), false);
        hitBox->SetLayer(layer);
        hitBox->AddComponent<engine::BoxCollider>()->SetSize(size);
        return hitBox;
    }

    static std::vector<std::string> SoundsPlayed() { return kittest::SoundsPlayed(); }

    enginetest::Journal journal;
    std::vector<nlohmann::json> shots;
    std::vector<int> shotFrames;
    int traceId = 0;

    std::shared_ptr<Weapon> gun;
    engine::Animator* animator = nullptr;
    std::unique_ptr<WS::Input::Manager> input;
    std::unique_ptr<WS::Fire::Manager> fire;
    Torvane::Scripts::Health* health = nullptr;

    WS::WeaponRuntimeHandler::Array records{2};
    std::int32_t burst = 1;
    std::array<bool, 3> conflicts{};
    std::array<float, 2> countDowns{};
    float aim = 0.0f;
    bool moving = false;
    engine::Ref<engine::Transform> raySpawn;
    engine::Ref<engine::Transform> flashSpawn;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::Transform> ejector;
    engine::Ref<engine::AudioSource> flashAudio;
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 playerVelocity{0.0f};
};

}  // namespace kittest
