#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

namespace engine {

void NavMeshAgent::SetSpeed(float metresPerSecond) {
    if (!std::isfinite(metresPerSecond) || metresPerSecond < 0.0f) {
        throw ArgumentError("NavMeshAgent speed must be finite and not negative");
    }
    speed_ = metresPerSecond;
}

glm::vec3 NavMeshAgent::GetVelocity() const {
    return glm::vec3(0.0f);
}
void NavMeshAgent::SetVelocity(const glm::vec3&) {}
bool NavMeshAgent::SetDestination(const glm::vec3&) {
    return false;
}
bool NavMeshAgent::HasPath() const {
    return false;
}
bool NavMeshAgent::PathPending() const {
    return false;
}
float NavMeshAgent::GetRemainingDistance() const {
    return 0.0f;
}
void NavMeshAgent::ResetPath() {}
bool NavMeshAgent::IsOnNavMesh() const {
    return false;
}
bool NavMeshAgent::Warp(const glm::vec3&) {
    return false;
}
void NavMeshAgent::OnEnable() {}
void NavMeshAgent::OnDisable() {}

}  // namespace engine
