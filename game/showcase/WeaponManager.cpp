/*
 * Swaps the gun on the stand and pages through the catalogue. NextWeapon and BackWeapon move
 * lastID through StepID, then SpawnWeapon slides the guns and hands the new one's animator to
 * WeaponSimulation. lastID is the shared paging position: it starts at the equipped gun, and a
 * direct SpawnWeapon moves it too.
 */
#include "game/showcase/WeaponManager.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"
#include "game/showcase/WeaponSimulation.h"

void WeaponManager::OnStart() {
    lastID = DataManager::Instance().GetEquippedWeaponID();
}

engine::GameObject* WeaponManager::SpawnWeapon(std::int32_t ID, bool isLeftDir) {
    engine::Log::Error("SpawnWeapon: " + std::to_string(ID));
    const WeaponSO* config = DataManager::Instance().GetWeaponConfig(ID);
    if (config == nullptr) {
        engine::Log::Error("Missing ID: " + std::to_string(ID));
        return nullptr;
    }
    const engine::Template* prefab = config->GetPrefab();
    if (prefab == nullptr) {
        // A record whose model is not registered cannot be shown either; keep the shown gun.
        engine::Log::Error("Missing prefab: " + config->prefab);
        return nullptr;
    }
    engine::Transform* parent = container.Require();
    // The container may have been turned; clearing its rotation lets both slides run along an
    // unrotated z.
    parent->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    if (engine::GameObject* old = cacheWP.Get()) {
        // The callback needs its own reference: cacheWP already holds the new gun by the time the
        // slide ends.
        engine::Ref<engine::GameObject> leaving(old);
        engine::Tweens::LocalMoveAxis(old->GetTransform(), engine::Tweens::Axis::Z,
                                      isLeftDir ? kSlideDistance : -kSlideDistance, kSlideSeconds)
            .OnComplete([leaving] {
                if (leaving) {
                    engine::Object::Destroy(leaving.Get());
                }
            });
    }

    engine::GameObject* shown = engine::Instantiate(*prefab, parent);
    engine::Transform* tf = shown->GetTransform();
    // Read before the gun is moved to its entry side, since the slide ends at this authored
    // position.
    const glm::vec3 home = tf->GetLocalPosition();
    tf->SetPositionAndRotation(
        glm::vec3(0.0f, home.y, isLeftDir ? -kSlideDistance : kSlideDistance),
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    cacheWP = shown;
    engine::Tweens::LocalMove(tf, home, kSlideSeconds);

    WeaponSimulation::Instance().SetWeapon(shown->GetComponentInChildren<engine::Animator>(), ID);
    lastID = ID;
    return shown;
}

void WeaponManager::StepID(int step) {
    const DataManager& data = DataManager::Instance();
    // Ids run 1..highest; with gaps in the catalogue the highest id, not the record count, is
    // the end that wraps, so every record stays reachable.
    std::int32_t highest = 0;
    for (const auto& entry : data.weaponConfigDict) {
        highest = std::max(highest, entry.id);
    }
    std::int32_t id = lastID;
    // With ids 1, 2 and 5, stepping +1 from 2 passes 3 and 4 to reach 5, and from 5 wraps to 1.
    // The limit of `highest` tries ends the search; an empty catalogue makes none.
    for (std::int32_t tried = 0; tried < highest; ++tried) {
        id += step;
        if (id > highest || id < 1) {
            id = step > 0 ? 1 : highest;
        }
        if (data.weaponConfigDict.Contains(id)) {
            lastID = id;
            return;
        }
    }
}

void WeaponManager::NextWeapon(std::int32_t& id) {
    // lastID moves even if SpawnWeapon then returns nullptr, so the next step continues past a
    // record without a prefab.
    StepID(+1);
    id = lastID;
    SpawnWeapon(lastID, true);
}

void WeaponManager::BackWeapon(std::int32_t& id) {
    StepID(-1);
    id = lastID;
    SpawnWeapon(lastID, false);
}
