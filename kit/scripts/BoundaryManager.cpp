/*
 * Keeps tagged objects inside an axis-aligned box by testing a few of them per frame. Creation
 * gathers them into one list, and each update walks it in turn through a shared index that carries
 * over from frame to frame. What happens to an object outside depends on its tag when it is
 * tested, not when it was collected.
 */
#include "kit/scripts/BoundaryManager.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"
#include "kit/scripts/Health.h"

namespace Torvane::Scripts {

void BoundaryManager::OnCreate() {
    for (const std::string* tag :
         {&PlayerGameObjectsTag, &DeathBodyGameObjectsTag, &LooseGameObjectsTag}) {
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(*tag)) {
            boundaryRestrictedGameObjects_.emplace_back(object);
        }
    }
}

void BoundaryManager::OnUpdate() {
    // Emptiness is tested again on each pass because CheckCurrent can erase the last entry.
    for (int i = 0; i < remainingChecksForFrame_ && !boundaryRestrictedGameObjects_.empty(); ++i) {
        CheckCurrent();
    }
    // Set after the loop, so a changed setting takes effect one frame later.
    remainingChecksForFrame_ = GameObjectPositionCheckPerFrame;
}

bool BoundaryManager::IsOutside(const glm::vec3& position) const {
    // With centre 0 and size 10 the half is 5: a coordinate of 5 is inside, 5.1 is outside. One
    // axis out of range is enough.
    const glm::vec3 half = _Dimensions * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        if (position[axis] > _Centre[axis] + half[axis] ||
            position[axis] < _Centre[axis] - half[axis]) {
            return true;
        }
    }
    return false;
}

void BoundaryManager::CheckCurrent() {
    if (currentCheckIndex_ >= static_cast<int>(boundaryRestrictedGameObjects_.size())) {
        currentCheckIndex_ = 0;
    }
    const auto slot = boundaryRestrictedGameObjects_.begin() + currentCheckIndex_;
    engine::GameObject* object = slot->Get();
    if (object == nullptr) {
        // Destroyed since it was collected: nothing is left to keep in the box.
        boundaryRestrictedGameObjects_.erase(slot);
    } else if (IsOutside(object->GetTransform()->GetPosition())) {
        // Players and death bodies stay in the list, so they are handled again on every later
        // visit that finds them outside.
        if (object->CompareTag(PlayerGameObjectsTag)) {
            if (auto* health = object->GetComponent<Health>()) {
                health->SetHealth(health->MinimumHealth());
            }
        } else if (object->CompareTag(DeathBodyGameObjectsTag)) {
            if (auto* body = object->GetComponent<engine::Rigidbody>()) {
                body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
            }
        } else if (object->CompareTag(LooseGameObjectsTag)) {
            object->SetActive(false);
            boundaryRestrictedGameObjects_.erase(slot);
        }
    }
    ++currentCheckIndex_;
    if (currentCheckIndex_ >= static_cast<int>(boundaryRestrictedGameObjects_.size())) {
        currentCheckIndex_ = 0;
    }
}

void BoundaryManager::OnDrawGizmosSelected() const {
    engine::Gizmos::SetColor({1.0f, 0.0f, 0.0f, 0.2f});
    engine::Gizmos::DrawCube(_Centre, _Dimensions);
    engine::Gizmos::SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    engine::Gizmos::DrawWireCube(_Centre, _Dimensions);
}

}  // namespace Torvane::Scripts
