#pragma once
// The hunt's HUD (the class name is spelt so). So far it holds what the weapon kit's hooks need:
// the ammo counter and the sniper scope.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "framework/singletons/MonoSingleton.h"
#include "kit/hooks/IngameUIHook.h"

class IngameUIManger : public MonoSingleton<IngameUIManger>, public IngameUIHook {
public:
    ENGINE_TYPE_NAME("IngameUIManger")

    // The ammo counter.
    engine::Ref<engine::Label> tmpAmmo;
    // The sniper scope overlay.
    engine::Ref<engine::GameObject> scope;

    // "{ammo}/{cacheAmmo}" on the ammo counter; nothing without one.
    void UpdateAmmo(int ammo) override;
    // The scope overlay shown or hidden; the camera of the first object tagged "MainCamera", if
    // it has one, narrows to 30 degrees while on and returns to 60.
    void SetScope(bool isOn) override;

private:
    // The counter's second number.
    std::int32_t cacheAmmo = 0;
};
