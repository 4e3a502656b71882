#pragma once
// A pick-up in a level: a trigger that gives what it holds to the collider walking into it (a gun
// with rounds, rounds, health or a life) and then disappears. The work is its manager's
// (kit/collectable/Manager.h), built from these fields when the component is created: set them
// before.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "kit/collectable/Manager.h"
#include "kit/scripts/Ammo.h"
#include "kit/scripts/Weapon.h"

namespace Torvane::Scripts {

class Collectable : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Collectable")

    enum class CollectionType : std::int32_t { Weapon = 0, Ammo = 1, Health = 2, Lives = 3 };
    enum class DespawnType : std::int32_t { Disable = 0, Destroy = 1 };

    CollectionType _CollectionType = CollectionType::Weapon;
    std::shared_ptr<Weapon> _Weapon;
    std::shared_ptr<Ammo> _Ammo;
    bool _Enable = true;
    std::int32_t _AmmoInWeapon = 0;
    std::int32_t _AddToAmmoTotal = 0;
    float _HealthToAdd = 10.0f;
    std::int16_t _LivesToAdd = 1;
    DespawnType _DespawnType = DespawnType::Disable;
    engine::Ref<engine::Template> _AfterCollectionObject;
    // Seconds (scaled).
    float _AfterCollectionDespawnTime = 2.0f;

    // Built at creation from the fields; null before.
    const std::unique_ptr<Utilities::Collectable::Manager>& CollectableManager() const {
        return collectableManager_;
    }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnCreate() override;

private:
    std::unique_ptr<Utilities::Collectable::Manager> collectableManager_;
};

}  // namespace Torvane::Scripts
