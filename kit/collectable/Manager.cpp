/*
 * Hands a pick-up's contents to whatever collider entered it, then removes the pick-up.
 * DetectColliderEntry branches on the collection type, finds the receiver (a weapon hub through
 * FindHub, or a Health component), applies the amounts and ends in Despawn. Branches that find no
 * receiver return early, so reaching Despawn means something was handed over. Despawn places the
 * optional effect, then destroys or deactivates the object; only the destroying path sets the flag
 * that blocks later entries.
 */
#include "kit/collectable/Manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "kit/scripts/Health.h"
#include "kit/scripts/WeaponSystems.h"

namespace Torvane::Utilities::Collectable {

namespace {

// The hub of the rig on the collider's object or below it; null when there is no rig.
WeaponSystems::Manager* FindHub(engine::Collider& enteringCollider) {
    auto* rig = enteringCollider.GetComponentInChildren<Scripts::WeaponSystems>();
    if (rig == nullptr) {
        return nullptr;
    }
    // A rig without a hub is a setup error and throws, whereas a collider without a rig is an
    // ordinary miss and yields null.
    if (!rig->WeaponSpaceManager) {
        throw engine::NullReferenceError("Collectable: the weapon system has no weapon hub");
    }
    return rig->WeaponSpaceManager.get();
}

// Turns a shared asset into a reference, throwing when it is unset or its engine object is
// destroyed; a non-null shared_ptr alone would not reveal the latter. The text in what ends the
// message, as in "Collectable: the pick-up has no weapon".
template <class T>
const T& Require(const std::shared_ptr<T>& asset, const char* what) {
    if (!engine::IsAlive(asset.get())) {
        throw engine::NullReferenceError(std::string("Collectable: the pick-up has no ") + what);
    }
    return *asset;
}

}  // namespace

// Stores the settings unchecked; missing assets surface only at collection. The lift time comes
// before livesToAdd here although its field is declared last, and swapping the two numbers would
// still compile.
Manager::Manager(std::uint8_t collectionTypeIndex, engine::GameObject* collectableGameObject,
                 std::shared_ptr<Scripts::Weapon> weapon, std::shared_ptr<Scripts::Ammo> ammo,
                 bool willEnable, std::int32_t weaponAmmoCount, std::int32_t totalAmmoCountToAdd,
                 float healthToAdd, float afterCollectionObjectLiftTime, std::int16_t livesToAdd,
                 std::uint8_t despawnTypeIndex, engine::Ref<engine::Template> afterCollectionObject)
    : CollectionTypeIndex(collectionTypeIndex),
      CollectableGameObject(collectableGameObject),
      WeaponProperty(std::move(weapon)),
      AmmoProperty(std::move(ammo)),
      WillEnable(willEnable),
      WeaponAmmoCount(weaponAmmoCount),
      TotalAmmoCountToAdd(totalAmmoCountToAdd),
      HealthToAdd(healthToAdd),
      LivesToAdd(livesToAdd),
      DespawnTypeIndex(despawnTypeIndex),
      AfterCollectionObject(std::move(afterCollectionObject)),
      AfterCollectionObjectLiftTime(afterCollectionObjectLiftTime) {}

void Manager::DetectColliderEntry(engine::Collider& enteringCollider) {
    if (isDestroyed_) {
        return;
    }
    switch (CollectionTypeIndex) {
        case TargetWeaponCollectionTypeIndex: {
            WeaponSystems::Manager* hub = FindHub(enteringCollider);
            if (hub == nullptr) {
                return;
            }
            // Both assets are checked before the first hub call, so a missing one throws with the
            // hub untouched.
            const Scripts::Weapon& weapon = Require(WeaponProperty, "weapon");
            const Scripts::Ammo& ammo = Require(weapon.AmmoProperty, "ammunition on its weapon");
            hub->AmmoManager().WeaponAmmoCount(weapon, WeaponAmmoCount, ammo);
            hub->AmmoManager().IncreaseTotalAmmoCount(ammo, TotalAmmoCountToAdd);
            if (WillEnable) {
                hub->EnableManager().EnableWeapon(weapon);
            } else {
                hub->EnableManager().DisableWeapon(weapon);
            }
            break;
        }
        case TargetAmmoCollectionTypeIndex: {
            WeaponSystems::Manager* hub = FindHub(enteringCollider);
            if (hub == nullptr) {
                return;
            }
            hub->AmmoManager().IncreaseTotalAmmoCount(Require(AmmoProperty, "ammunition"),
                                                      TotalAmmoCountToAdd);
            break;
        }
        case TargetHealthCollectionTypeIndex: {
            // Looks only on the collider's own object, unlike the rig search, which also covers
            // its children.
            auto* health = enteringCollider.GetGameObject()->GetComponent<Scripts::Health>();
            if (health == nullptr) {
                return;
            }
            health->AddHealth(HealthToAdd);
            break;
        }
        case TargetLivesCollectionTypeIndex: {
            auto* health = enteringCollider.GetGameObject()->GetComponent<Scripts::Health>();
            if (health == nullptr) {
                return;
            }
            health->AddLives(LivesToAdd);
            break;
        }
        // An unknown type gives nothing and leaves the pick-up in place.
        default:
            return;
    }
    Despawn();
}

void Manager::Despawn() {
    engine::GameObject* pickUp = CollectableGameObject.Get();
    if (pickUp == nullptr) {
        return;
    }
    // The clone is made first, while the pick-up is still there to supply position and rotation.
    if (const engine::Template* effect = AfterCollectionObject.Get()) {
        const engine::Transform* at = pickUp->GetTransform();
        engine::GameObject* clone =
            engine::Instantiate(*effect, at->GetPosition(), at->GetRotation());
        // Schedules the clone's own removal, independent of the pick-up's.
        engine::Object::Destroy(clone, AfterCollectionObjectLiftTime);
    }
    if (DespawnTypeIndex == DestroyDespawnTypeIndex) {
        // Two colliders may walk in within one physics step: the second finds it gone.
        isDestroyed_ = true;
        engine::Object::Destroy(pickUp);
    } else {
        // Any index other than the destroying one lands here. isDestroyed_ stays false, so the
        // pick-up can be taken again once reactivated.
        pickUp->SetActive(false);
    }
}

}  // namespace Torvane::Utilities::Collectable
