#pragma once
// The current runtime's navigation: the mesh that serves (baked by a NavMeshSurface), the path
// queries on it, and the crowd of agents (NavMeshAgent). Once per frame, in the advance step after
// the OnUpdate pass, it picks up objects that scripts moved, steps the crowd by the scaled frame
// time, moves agents across links, and writes every agent's object. It calls no script, so
// nothing re-enters it during the step. Added on first use; main thread only.

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

namespace detail {
struct NavMeshData;
}

class NavigationSystem final : public FrameSystem {
public:
    // The current runtime's navigation, added on first use.
    static NavigationSystem& Get();
    // The current runtime's navigation if it has one, else nullptr (never adds it).
    static NavigationSystem* TryGet();

    NavigationSystem();
    ~NavigationSystem() override;

    // A mesh serves.
    bool HasMesh() const;
    // The mesh point nearest `worldPoint` within 1 m sideways and 2 m up or down, if any.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& worldPoint) const;

    void OnAdvance() override;
    void OnShutdown() override;

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;
    struct Impl;

    // The surface's mesh serves from now on, replacing any other; agents move onto it.
    void Serve(const std::shared_ptr<detail::NavMeshData>& mesh);
    // The mesh stops serving if it is the one serving.
    void Withdraw(const detail::NavMeshData* mesh);

    // An agent joins or leaves the crowd (its enable and disable).
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // The agent operations that reach into the crowd (see NavMeshAgent).
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& worldPoint);
    bool Warp(NavMeshAgent& agent, const glm::vec3& worldPoint);
    void ResetPath(NavMeshAgent& agent);
    glm::vec3 GetVelocity(const NavMeshAgent& agent) const;
    void SetVelocity(NavMeshAgent& agent, const glm::vec3& velocity);
    void ApplyParameters(NavMeshAgent& agent);
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    bool IsOnNavMesh(const NavMeshAgent& agent) const;
    float GetRemainingDistance(const NavMeshAgent& agent) const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
