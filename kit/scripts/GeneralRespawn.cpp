/*
 * Places objects at respawn points, either by instantiating new ones or by enabling inactive ones
 * from a fixed list. A spawn comes at start, after a requested delay, or automatically while fewer
 * objects are out than the limit. FindGameObjectToSpawn offers a candidate; SpawnGameObject places
 * it and records it in SpawnedGameObjectsList, whose size after spent entries are removed decides
 * whether the automatic delay starts. Both countdowns advance at the end of OnUpdate, after their
 * ends have been tested.
 */
#include "kit/scripts/GeneralRespawn.h"

#include <algorithm>
#include <string>

#include "engine/core/Instantiate.h"
#include "kit/general/ObjectNamer.h"
#include "kit/general/console/Logger.h"
#include "kit/general/error_checking/ArrayChecker.h"

namespace Torvane::Scripts {

using Utilities::General::ErrorChecking::ArrayChecker;

void GeneralRespawn::DelayedRespawnAtNextPoint(float delayInSeconds) {
    // A delay already started wins: a second request is dropped and changes neither the time nor
    // the point.
    if (DelayCountDown.HasStarted()) {
        return;
    }
    DelayCountDown.Start(delayInSeconds);
}

void GeneralRespawn::DelayedRespawnAtSpecificPoint(int respawnPointIndex, float delayInSeconds) {
    if (DelayCountDown.HasStarted()) {
        return;
    }
    // Checked before anything is stored, so a refused request leaves the index and the countdown
    // untouched.
    if (!IsRespawnPointIndexValid(respawnPointIndex)) {
        Utilities::General::Console::Logger::LogWarning(
            "Delayed respawn at point " + std::to_string(respawnPointIndex) +
                " refused: there are " + std::to_string(_RespawnPoints.size()) + " respawn points.",
            "Ask for an index below the number of respawn points.", GetGameObject(), this);
        return;
    }
    DelayedRespawnPointIndex = static_cast<std::int16_t>(respawnPointIndex);
    DelayCountDown.Start(delayInSeconds);
}

void GeneralRespawn::OnCreate() {
    if (_RespawnType == RespawnType::Reset) {
        ArrayChecker::ThrowIfElementIsNull("Game Objects To Enable", _GameObjectsToEnable, "",
                                           GetGameObject(), this);
    }
    ArrayChecker::ThrowIfElementIsNull("Respawn Points", _RespawnPoints, "", GetGameObject(), this);
}

void GeneralRespawn::OnStart() {
    if (_RespawnType == RespawnType::Reset) {
        // Listed objects already active count as spawned, and one of them is enough to skip the
        // start spawn even when _WillSpawnOnStart is set.
        bool anyActive = false;
        for (const engine::Ref<engine::GameObject>& object : _GameObjectsToEnable) {
            if (object.Get() != nullptr && object->IsActiveSelf()) {
                SpawnedGameObjectsList.push_back(object);
                anyActive = true;
            }
        }
        if (anyActive) {
            return;
        }
    }
    if (_WillSpawnOnStart) {
        RespawnAtNextPoint();
    }
}

void GeneralRespawn::OnUpdate() {
    if (DelayCountDown.HasEnded()) {
        const int index = DelayedRespawnPointIndex;
        // Cleared before the respawn, so a chosen point serves one delay only; -1 means the next
        // point.
        DelayedRespawnPointIndex = -1;
        if (index == -1) {
            RespawnAtNextPoint();
        } else {
            // Refused (with the base's warning) when the points shrank during the delay.
            RespawnAtSpecificPoint(index);
        }
    }
    if (_WillAutoRespawn) {
        // Spent entries go first, so an object destroyed since the last frame frees its place in
        // this frame's count.
        RemoveSpentObjects();
        if (static_cast<int>(SpawnedGameObjectsList.size()) < SpawnLimit() &&
            !AutoRespawnDelayCountDown.HasStarted()) {
            AutoRespawnDelayCountDown.Start(_AutoRespawnDelayInSeconds);
        }
        if (AutoRespawnDelayCountDown.HasEnded()) {
            RespawnAtNextPoint();
        }
    }
    DelayCountDown.Update();
    AutoRespawnDelayCountDown.Update();
}

engine::GameObject* GeneralRespawn::FindGameObjectToSpawn() {
    if (_RespawnType == RespawnType::Instantiate) {
        // Null is normal here: SpawnGameObject ignores its first argument for this type and makes
        // a new object.
        return nullptr;
    }
    for (const engine::Ref<engine::GameObject>& object : _GameObjectsToEnable) {
        if (object.Get() != nullptr && !object->IsActiveSelf()) {
            return object.Get();
        }
    }
    return nullptr;
}

engine::GameObject* GeneralRespawn::SpawnGameObject(engine::GameObject* gameObjectToSpawn,
                                                    const glm::vec3& position,
                                                    const glm::quat& rotation) {
    engine::GameObject* spawned = nullptr;
    if (_RespawnType == RespawnType::Instantiate) {
        spawned = engine::Instantiate(*_GameObjectToSpawn.Require(), position, rotation);
        Utilities::General::ObjectNamer::ShortenName(*spawned);
    } else {
        // Every listed object is out already: nothing to reuse.
        if (gameObjectToSpawn == nullptr) {
            return nullptr;
        }
        spawned = gameObjectToSpawn;
        // Moved before it is activated, so the object is already at its point when it becomes
        // active.
        spawned->GetTransform()->SetPositionAndRotation(position, rotation);
        if (!spawned->IsActiveSelf()) {
            spawned->SetActive(true);
        }
    }
    SpawnedGameObjectsList.emplace_back(spawned);
    return spawned;
}

void GeneralRespawn::RemoveSpentObjects() {
    // Being inactive makes an object spent only in Reset, where it can be enabled again; an
    // instantiated one counts until it is destroyed.
    const bool isReset = _RespawnType == RespawnType::Reset;
    std::erase_if(SpawnedGameObjectsList, [isReset](const engine::Ref<engine::GameObject>& object) {
        engine::GameObject* live = object.Get();
        return live == nullptr || (isReset && !live->IsActiveSelf());
    });
}

// Reset can have no more out than it lists: with 4 listed objects the limit is 4, whatever the
// maximum says.
int GeneralRespawn::SpawnLimit() const {
    return _RespawnType == RespawnType::Reset ? static_cast<int>(_GameObjectsToEnable.size())
                                              : _MaximumSpawnedGameObjectsInExistance;
}

}  // namespace Torvane::Scripts
