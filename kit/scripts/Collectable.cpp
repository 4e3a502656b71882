/*
 * Builds the pick-up's manager at creation and forwards each trigger entry to it, holding no
 * collection logic itself.
 */
#include "kit/scripts/Collectable.h"

#include "engine/physics/Collider.h"

namespace Torvane::Scripts {

void Collectable::OnCreate() {
    collectableManager_ = std::make_unique<Utilities::Collectable::Manager>(
        static_cast<std::uint8_t>(_CollectionType), GetGameObject(), _Weapon, _Ammo, _Enable,
        _AmmoInWeapon, _AddToAmmoTotal, _HealthToAdd, _AfterCollectionDespawnTime, _LivesToAdd,
        static_cast<std::uint8_t>(_DespawnType), _AfterCollectionObject);
}

void Collectable::OnTriggerEnter(engine::Collider& other) {
    // The manager is null until OnCreate has run; an entry before that is ignored.
    if (collectableManager_) {
        collectableManager_->DetectColliderEntry(other);
    }
}

}  // namespace Torvane::Scripts
