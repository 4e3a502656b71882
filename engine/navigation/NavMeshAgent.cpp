/*
 * Passes an agent's movement requests and queries on to the NavigationSystem, handing over the
 * agent itself as the key. The component keeps its settings, while path and velocity are asked of
 * the system. Enabling registers the agent and disabling removes it. When TryGet finds no system,
 * commands do nothing and queries answer false or zero.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

// Copies the settings by hand. A field added to the class must be listed here too, or copies get
// its default value.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      speed_(other.speed_) {}

void NavMeshAgent::SetSpeed(float metresPerSecond) {
    if (!std::isfinite(metresPerSecond) || metresPerSecond < 0.0f) {
        throw ArgumentError("NavMeshAgent speed must be finite and not negative, got " +
                            std::to_string(metresPerSecond));
    }
    // Stored before the call below, because the system is given the agent itself and not the new
    // speed.
    speed_ = metresPerSecond;
    if (NavigationSystem* system = NavigationSystem::TryGet()) {
        system->ApplyParameters(*this);
    }
}

glm::vec3 NavMeshAgent::GetVelocity() const {
    const NavigationSystem* system = NavigationSystem::TryGet();
    return system != nullptr ? system->GetVelocity(*this) : glm::vec3(0.0f);
}

// The check comes first, so a bad value throws even without a system; a valid one is then dropped,
// as nothing is stored here.
void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
        throw ArgumentError("NavMeshAgent velocity must be finite");
    }
    if (NavigationSystem* system = NavigationSystem::TryGet()) {
        system->SetVelocity(*this, velocity);
    }
}

bool NavMeshAgent::SetDestination(const glm::vec3& worldPoint) {
    NavigationSystem* system = NavigationSystem::TryGet();
    return system != nullptr && system->SetDestination(*this, worldPoint);
}

bool NavMeshAgent::HasPath() const {
    const NavigationSystem* system = NavigationSystem::TryGet();
    return system != nullptr && system->HasPath(*this);
}

bool NavMeshAgent::PathPending() const {
    const NavigationSystem* system = NavigationSystem::TryGet();
    return system != nullptr && system->PathPending(*this);
}

// Zero is also the answer without a system, so it does not by itself prove arrival.
float NavMeshAgent::GetRemainingDistance() const {
    const NavigationSystem* system = NavigationSystem::TryGet();
    return system != nullptr ? system->GetRemainingDistance(*this) : 0.0f;
}

void NavMeshAgent::ResetPath() {
    if (NavigationSystem* system = NavigationSystem::TryGet()) {
        system->ResetPath(*this);
    }
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavigationSystem* system = NavigationSystem::TryGet();
    return system != nullptr && system->IsOnNavMesh(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& worldPoint) {
    NavigationSystem* system = NavigationSystem::TryGet();
    return system != nullptr && system->Warp(*this, worldPoint);
}

void NavMeshAgent::OnEnable() {
    NavigationSystem::Get().AddAgent(*this);
}

// Uses TryGet, unlike OnEnable, because with no system there is nothing to be removed from.
void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = NavigationSystem::TryGet()) {
        system->RemoveAgent(*this);
    }
}

}  // namespace engine
