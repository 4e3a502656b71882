#pragma once
// Shared fixture for the reload sub-manager's tests: a runtime at 60 Hz with the progress manager
// (sound audible) and the sound facade, the weapon space's animator (with the bool "Reloading")
// and audio source, the hub's input flags, one gun on the "Shells" reserve, the hub's in/out
// state, recording stand-ins for the game's HUD and gun-animation hooks, and the trace events.
// RunEachFrame() makes every frame run an optional fire step, then the reload step, as the hub
// does.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/TraceBus.h"
#include "framework/audio/SoundManager.h"
#include "framework/data/DataManager.h"
#include "kit/hooks/IngameUIHook.h"
#include "kit/hooks/WeaponAnimationHook.h"
#include "kit/scripts/Ammo.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/input/Manager.h"
#include "kit/weapon_systems/reload/Manager.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/kit/KitTestSupport.h"

namespace kittest {

using Torvane::Scripts::Weapon;
namespace WS = Torvane::Utilities::WeaponSystems;

// The HUD's ammo counter: every UpdateAmmo, in order; throws on request.
class ReloadHud : public engine::Component, public IngameUIHook {
public:
    ENGINE_TYPE_NAME("Test.ReloadHud")
    void SetScope(bool) override {}
    void UpdateAmmo(int ammo) override {
        shown.push_back(ammo);
        if (throwOnUpdate) {
            throw std::runtime_error("HUD broke");
        }
    }
    std::vector<int> shown;
    bool throwOnUpdate = false;
};

// The gun model's animation helper: counts the reload starts it hears of.
class ReloadAnimation : public engine::Component, public WeaponAnimationHook {
public:
    ENGINE_TYPE_NAME("Test.ReloadAnimation")
    void Reload() override { ++reloads; }
    int reloads = 0;
};

struct TraceEvent {
    std::string name;
    nlohmann::json fields;
};

class ReloadTest : public enginetest::RuntimeTest {
protected:
    ReloadTest() {
        engine::GameObject::Create("Systems")->AddComponent<DataManager>()->SetSound(1.0f);
        engine::GameObject::Create("Sound")->AddComponent<SoundManager>();

        engine::GameObject* space = engine::GameObject::Create("WeaponSpace");
        auto controller = std::make_shared<engine::AnimatorController>("GunController");
        controller->AddBool("Reloading");
        animator = space->AddComponent<engine::Animator>(controller);
        audio = space->AddComponent<engine::AudioSource>();

        hud = engine::GameObject::Create("HUD")->AddComponent<ReloadHud>();
        animation = engine::GameObject::Create("GunModel")->AddComponent<ReloadAnimation>();

        ammo = std::make_shared<Torvane::Scripts::Ammo>();
        ammo->SetName("Shells");
        gun = MakeGun(Weapon::ReloadingType::Full);
        reserves = {{"Shells", 30}, {"Other", 7}};
        manager = std::make_unique<WS::Reload::Manager>(input, animator, audio);

        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view name, const nlohmann::json& fields) {
                if (name.rfind("reload_", 0) == 0) {
                    trace.push_back({std::string(name), fields});
                }
            });
    }
    ~ReloadTest() override { engine::TraceBus::RemoveListener(listener_); }

    // A gun on the "Shells" reserve with a reload sound "reload_Gun" and 3 shots per burst.
    std::shared_ptr<Weapon> MakeGun(Weapon::ReloadingType type, int capacity = 10) {
        auto made = std::make_shared<Weapon>();
        made->SetName("Gun");
        made->ID = 4;
        made->AmmoProperty = ammo;
        made->Capacity = capacity;
        made->ReloadingTypeProperty = type;
        made->ReloadAudio = std::make_shared<engine::AudioClip>("reload_Gun", 0.4f);
        made->ShotsPerBurst = 3;
        return made;
    }

    int& Reserve() { return reserves.at("Shells"); }

    // One reload step, as the hub makes it.
    void UpdateReload() {
        manager->Update(*gun, magazine, burst, input.IsReloadDetected, reserves, conflicts);
    }
    // From now on every frame runs fireStep (when set), then the reload step; once is enough.
    void RunEachFrame() {
        if (isRunEachFrame_) {
            return;
        }
        isRunEachFrame_ = true;
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<enginetest::Hooked>();
        hub->onUpdate = [this](enginetest::Hooked&) {
            if (fireStep) {
                fireStep();
            }
            UpdateReload();
        };
    }
    // Steps until the predicate holds, at most `limit` frames; the frames it took.
    int StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) {
                return i;
            }
        }
        ADD_FAILURE() << "not reached in " << limit << " frames";
        return -1;
    }

    // Clips the sound facade started, in order.
    static std::vector<std::string> SoundsPlayed() { return kittest::SoundsPlayed(); }
    std::vector<std::string> TraceNames() const {
        std::vector<std::string> names;
        for (const TraceEvent& event : trace) {
            names.push_back(event.name);
        }
        return names;
    }
    bool ReloadBool() const { return animator->GetBool("Reloading"); }

    engine::Animator* animator = nullptr;
    engine::AudioSource* audio = nullptr;
    ReloadHud* hud = nullptr;
    ReloadAnimation* animation = nullptr;
    std::shared_ptr<Torvane::Scripts::Ammo> ammo;
    std::shared_ptr<Weapon> gun;

    WS::Input::Manager input{"Fire", "AutoFire", "Reload", "Switch", "Aim", "Run", {}, "Vertical"};
    std::unique_ptr<WS::Reload::Manager> manager;

    // The hub's in/out state.
    int magazine = 0;
    int burst = 0;
    WS::Ammo::Manager::TotalAmmoCountTable reserves;
    // Switching, then running.
    std::array<bool, 2> conflicts{false, false};

    std::function<void()> fireStep;
    std::vector<TraceEvent> trace;

private:
    int listener_ = 0;
    bool isRunEachFrame_ = false;
};

}  // namespace kittest
