#pragma once
// The timed switch: switch-out over the held gun's SwitchingTime (sound, animator bool on), then
// the load of the next gun and switch-in over its SwitchingTime (sound, bool off), then the next
// gun is the held one. The two countdowns run in scaled frame time.

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/general/time/DownCounter.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/switch/Loader.h"

namespace Torvane::Utilities::WeaponSystems::Switch {

class Switcher {
public:
    Switcher(engine::Animator* animator, engine::AudioSource* audioSource,
             engine::Transform* weaponSpaceOffsetTransform,
             engine::Transform* weaponSpaceTransform);

    engine::Ref<engine::Animator> AnimatorProperty;
    engine::Ref<engine::AudioSource> AudioSourceProperty;
    // Switches load through this loader; the start loads through the manager's own.
    Loader LoaderProperty;
    General::Time::DownCounter SwitchOutCountDown;
    General::Time::DownCounter SwitchInCountDown;

    // Nothing unless isSwitching. Both countdowns advance; then the switch-out begins (neither
    // started), or the load and switch-in begin (switch-out ended, switch-in not started), or the
    // switch completes (switch-in ended): isSwitching and isCurrentWeaponDisabled clear and
    // currentWeapon becomes nextWeapon.
    void Update(std::shared_ptr<Scripts::Weapon>& currentWeapon,
                const std::shared_ptr<Scripts::Weapon>& nextWeapon, bool& isSwitching,
                bool& isCurrentWeaponDisabled, int& burstShotCount,
                engine::Ref<engine::GameObject>& weaponInstance,
                engine::Ref<engine::Transform>& barrelFlashSpawn,
                engine::Ref<engine::Transform>& projectileSpawn,
                engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                engine::Ref<engine::AudioSource>& barrelFlashAudioSource,
                engine::Ref<engine::Animator>& weaponAnimator);
};

}  // namespace Torvane::Utilities::WeaponSystems::Switch
