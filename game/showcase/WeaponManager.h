#pragma once
// The home scene's gun stand: shows one catalogue gun at a time under `container`, sliding the old
// gun out to one side and the new one in from the other over kSlideSeconds, and pages through the
// catalogue ids with wrap-around. Each shown gun is handed to WeaponSimulation.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/singletons/MonoSingleton.h"

class WeaponManager : public MonoSingleton<WeaponManager> {
public:
    ENGINE_TYPE_NAME("WeaponManager")

    // Seconds (scaled time) of each slide; distance along the container's local z of the side a
    // gun leaves to or enters from.
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kSlideDistance = 30.0f;

    // Editor data: the parent of the shown gun.
    engine::Ref<engine::Transform> container;

    // Shows the gun with that id: the old one slides away and is destroyed, the new one (from the
    // record's prefab) slides in. isLeftDir brings it in from -z and sends the old one to +z.
    // Returns the new gun, or nullptr with "Missing ID: <id>" logged (nothing changes then).
    engine::GameObject* SpawnWeapon(std::int32_t ID, bool isLeftDir);
    // Shows the next (or previous) catalogue id, wrapping at the ends and skipping ids without a
    // record; `id` receives the id shown.
    void NextWeapon(std::int32_t& id);
    void BackWeapon(std::int32_t& id);

    // The gun now shown, which this component owns; nullptr before the first spawn.
    engine::GameObject* GetShownWeapon() const { return cacheWP.Get(); }
    std::int32_t GetLastID() const { return lastID; }

protected:
    void OnStart() override;

private:
    // Steps lastID by `step` (+1 or -1) over 1..highest id, wrapping, to the next id that has a
    // record; lastID stays when no id has one.
    void StepID(int step);

    engine::Ref<engine::GameObject> cacheWP;
    std::int32_t lastID = 0;
};
