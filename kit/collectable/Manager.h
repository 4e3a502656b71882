#pragma once
// The work of a pick-up, apart from its component: what the collider that walked into it receives
// (a weapon with its rounds, rounds for a reserve, health or a life) and what becomes of the
// pick-up once taken. A collider that does not carry what the type gives (a weapon rig, a health)
// leaves the pick-up in place; once that test passes the pick-up is taken, even for an amount of
// 0. A failure of the weapon hub (a gun the rig does not carry, an ammunition without a reserve)
// reaches the caller before anything changed, so the pick-up stays.

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "kit/scripts/Ammo.h"
#include "kit/scripts/Weapon.h"

namespace engine {
class Collider;
}

namespace Torvane::Utilities::Collectable {

class Manager {
public:
    // The CollectionTypeIndex values.
    static constexpr std::uint8_t TargetWeaponCollectionTypeIndex = 0;
    static constexpr std::uint8_t TargetAmmoCollectionTypeIndex = 1;
    static constexpr std::uint8_t TargetHealthCollectionTypeIndex = 2;
    static constexpr std::uint8_t TargetLivesCollectionTypeIndex = 3;
    // The DespawnTypeIndex values.
    static constexpr std::uint8_t DisableDespawnTypeIndex = 0;
    static constexpr std::uint8_t DestroyDespawnTypeIndex = 1;

    Manager(std::uint8_t collectionTypeIndex, engine::GameObject* collectableGameObject,
            std::shared_ptr<Scripts::Weapon> weapon, std::shared_ptr<Scripts::Ammo> ammo,
            bool willEnable, std::int32_t weaponAmmoCount, std::int32_t totalAmmoCountToAdd,
            float healthToAdd, float afterCollectionObjectLiftTime, std::int16_t livesToAdd,
            std::uint8_t despawnTypeIndex, engine::Ref<engine::Template> afterCollectionObject);

    std::uint8_t CollectionTypeIndex;
    // The pick-up's own object: cloned's pose, and destroyed or deactivated when taken.
    engine::Ref<engine::GameObject> CollectableGameObject;
    // Weapon type: the gun given.
    std::shared_ptr<Scripts::Weapon> WeaponProperty;
    // Ammo type: the reserve added to.
    std::shared_ptr<Scripts::Ammo> AmmoProperty;
    // Weapon type: enable the gun (false: disable it).
    bool WillEnable;
    // Weapon type: rounds for the magazine (clamped by the hub to the gun's capacity).
    std::int32_t WeaponAmmoCount;
    // Weapon and Ammo types: rounds for the reserve.
    std::int32_t TotalAmmoCountToAdd;
    // Health type: points added, capped at the maximum; 0 or less adds nothing.
    float HealthToAdd;
    // Lives type: lives added, capped at the maximum; 0 or less adds nothing.
    std::int16_t LivesToAdd;
    std::uint8_t DespawnTypeIndex;
    // Cloned at the pick-up's pose when taken; may be unset.
    engine::Ref<engine::Template> AfterCollectionObject;
    // Seconds (scaled) the clone lives.
    float AfterCollectionObjectLiftTime;

    // The pick-up's trigger met enteringCollider: give, then despawn, as above. Nothing once a
    // pick-up of the Destroy kind was taken, though its object lives to the end of the frame.
    void DetectColliderEntry(engine::Collider& enteringCollider);

private:
    // The clone of the effect, then the pick-up's end.
    void Despawn();

    bool isDestroyed_ = false;
};

}  // namespace Torvane::Utilities::Collectable
