#pragma once
// Loads one gun into the weapon space: drops the previous model, instantiates the gun's model
// under the weapon space (named as its template, without "(Clone)"), finds its three spawn points
// by their scene paths, gives the barrel-flash point's audio source the fire clip, resets the
// burst count, gives the weapon-space animator the gun's controller afresh and moves the offset
// transform by the gun's position offset. Every in/out value is the hub's own reference.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/scripts/Weapon.h"

namespace Torvane::Utilities::WeaponSystems::Switch {

class Loader {
public:
    // Records the offset transform's local position now (OriginalWeaponSpaceOffsetPosition).
    Loader(engine::Transform* weaponSpaceOffsetTransform, engine::Transform* weaponSpaceTransform);

    std::uint8_t CharactersToShortenInstanceNameBy = 7;
    engine::Ref<engine::Transform> WeaponSpaceOffsetTransform;
    engine::Ref<engine::Transform> WeaponSpaceTransform;
    glm::vec3 OriginalWeaponSpaceOffsetPosition{0.0f};

    // In this order: the earlier instance is destroyed (at the end of the frame); the model is
    // instantiated (left as it was without a model); the spawn paths are looked up (a path that
    // finds nothing throws its "Ensure ... Spawn Name field matches GameObject's name." text, in
    // the order barrel flash, projectile, cartridge, with the references already written); the
    // fire clip; the burst count; the controller; the offset.
    void LoadWeapon(const Scripts::Weapon& weapon, int& burstShotCount,
                    engine::Ref<engine::Animator>& weaponSpaceAnimator,
                    engine::Ref<engine::GameObject>& weaponInstance,
                    engine::Ref<engine::Transform>& barrelFlashSpawn,
                    engine::Ref<engine::Transform>& projectileSpawn,
                    engine::Ref<engine::Transform>& ejectedCartridgeSpawn,
                    engine::Ref<engine::AudioSource>& barrelFlashAudioSource);

private:
    static void DestroyLastWeapon(engine::Ref<engine::GameObject>& weaponInstance);
    void InstantiateWeapon(const Scripts::Weapon& weapon,
                           engine::Ref<engine::GameObject>& weaponInstance);
    static void FindWeaponSpawnPoints(const Scripts::Weapon& weapon,
                                      engine::Ref<engine::Transform>& barrelFlashSpawn,
                                      engine::Ref<engine::Transform>& projectileSpawn,
                                      engine::Ref<engine::Transform>& ejectedCartridgeSpawn);
};

}  // namespace Torvane::Utilities::WeaponSystems::Switch
