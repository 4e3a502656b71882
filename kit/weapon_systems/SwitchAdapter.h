#pragma once
// The hub's hold on its switch manager: forwards the switch manager's start, step and state
// through virtual calls, so that a test can put a recording double in its place. It goes once
// Switch::Manager's own Start, Update, IsSwitching and destructor are virtual.

#include "kit/weapon_systems/switch/Manager.h"

namespace Torvane::Utilities::WeaponSystems {

class SwitchAdapter {
public:
    // The arguments of Switch::Manager's constructor.
    SwitchAdapter(const Switch::Manager::WeaponList& weapons,
                  SharedRuntimeHandlers weaponRuntimeHandlers, engine::Animator* animator,
                  engine::AudioSource* audioSource, Input::Manager& inputManager,
                  engine::Transform* weaponSpaceOffsetTransform,
                  engine::Transform* weaponSpaceTransform);
    virtual ~SwitchAdapter() = default;

    virtual bool IsSwitching() const;
    // Position in the gun list of the gun held or being switched to; the start gun after Start.
    virtual int CurrentIndex() const;
    virtual void Start(const Switch::Manager::WeaponList& weapons, int& burstShotCount,
                       engine::Ref<engine::GameObject>& weaponInstance,
                       engine::Ref<engine::Transform>& barrelFlashSpawn,
                       engine::Ref<engine::Transform>& projectileSpawn,
                       engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                       engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                       engine::Ref<engine::Animator>& weaponAnimator);
    virtual void Update(const Switch::Manager::WeaponList& weapons,
                        const SharedRuntimeHandlers& weaponRuntimeHandlers, int& burstShotCount,
                        int& selectedWeaponIndex, engine::Ref<engine::GameObject>& weaponInstance,
                        engine::Ref<engine::Transform>& barrelFlashSpawn,
                        engine::Ref<engine::Transform>& projectileSpawn,
                        engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                        engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                        engine::Ref<engine::Animator>& weaponAnimator);

private:
    Switch::Manager Manager_;
};

}  // namespace Torvane::Utilities::WeaponSystems
