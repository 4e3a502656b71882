#include "engine/navigation/NavigationSystem.h"

#include "engine/core/Runtime.h"

namespace engine {

struct NavigationSystem::Impl {};

NavigationSystem& NavigationSystem::Get() {
    return Runtime::Current().GetOrAddSystem<NavigationSystem>();
}
NavigationSystem* NavigationSystem::TryGet() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr ? runtime->GetSystem<NavigationSystem>() : nullptr;
}
NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {}
NavigationSystem::~NavigationSystem() = default;
bool NavigationSystem::HasMesh() const {
    return false;
}
std::optional<glm::vec3> NavigationSystem::SamplePosition(const glm::vec3&) const {
    return std::nullopt;
}
void NavigationSystem::OnAdvance() {}
void NavigationSystem::OnShutdown() {}
void NavigationSystem::Serve(const std::shared_ptr<detail::NavMeshData>&) {}
void NavigationSystem::Withdraw(const detail::NavMeshData*) {}
void NavigationSystem::AddAgent(NavMeshAgent&) {}
void NavigationSystem::RemoveAgent(NavMeshAgent&) {}

}  // namespace engine
