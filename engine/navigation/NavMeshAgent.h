#pragma once
// A character that walks the current navigation mesh (see NavMeshSurface). While the component is
// enabled and its object active in the hierarchy, the agent is in the crowd: once per frame, after
// the OnUpdate pass, the crowd steers every agent along its path around the others, in scaled
// time, and the agent writes its object's world position and turns it about world up toward its
// velocity at angularSpeed. The object's position is the agent's feet: the crowd keeps it on the
// mesh surface. A script that moves the object itself moves the agent with it (along the mesh
// surface). Disabling the component takes the agent out of the crowd and drops its path;
// enabling it puts it back where its object stands. Destination changes made in OnUpdate show as
// motion from the same frame's crowd step on, and as position in the next frame's OnUpdate.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    ENGINE_TYPE_NAME("Engine.NavMeshAgent")
    ENGINE_COPYABLE(NavMeshAgent)

    NavMeshAgent() = default;
    // Copies the settings (speed, steering limits), not the path or the place in the crowd.
    NavMeshAgent(const NavMeshAgent& other);

    // Top speed along the path, metres per second (3.5 by default). Raises ArgumentError when
    // negative or not finite.
    float GetSpeed() const { return speed_; }
    void SetSpeed(float metresPerSecond);

    // Current velocity, metres per second (zero when not in the crowd). Setting it replaces the
    // agent's velocity at once: zero stops it where it stands, and it then accelerates along its
    // path again. On a link it crosses at its speed whatever is set: the value set is what it
    // reports until the next crowd step moves it on. Raises ArgumentError when not finite.
    glm::vec3 GetVelocity() const;
    void SetVelocity(const glm::vec3& velocity);

    // Steering limits, read every crowd step.
    float acceleration = 8.0f;      // metres per second squared
    float angularSpeed = 120.0f;    // degrees per second that the object turns toward its velocity
    float stoppingDistance = 0.0f;  // metres from the destination at which the agent has arrived
    float radius = 0.5f;            // metres, what other agents keep clear of
    float height = 2.0f;            // metres

    // Asks for a path to the mesh point nearest `worldPoint` (within 1 m sideways and 2 m up or
    // down). False, changing nothing, when there is no mesh, the agent is not on it, or the point
    // is off it. The path is found in the next crowd step; an unreachable point gives a path to
    // the reachable mesh point nearest it.
    bool SetDestination(const glm::vec3& worldPoint);
    // The point the agent heads for: the requested point snapped to the mesh, or the end of the
    // reachable part of the path once found; the last one after arrival.
    glm::vec3 GetDestination() const { return destination_; }
    // Following a path toward the destination (false once arrived or stopped).
    bool HasPath() const;
    // A destination was set and its path is still being searched.
    bool PathPending() const;
    // Metres along the path from the agent to its destination; straight-line distance when it has
    // no path (0 when it never had a destination).
    float GetRemainingDistance() const;
    // Reached the destination (within stoppingDistance, or the end of the reachable part of its
    // path); cleared by the next SetDestination.
    bool HasArrived() const { return arrived_; }
    // Drops the path; the agent slows to a stop.
    void ResetPath();

    // Crossing an authored link (NavMeshLink): the agent moves straight along it at its current
    // speed, read every step, and does not steer meanwhile.
    bool IsOnOffMeshLink() const { return onLink_; }

    // In the crowd: enabled, active, and standing on the mesh.
    bool IsOnNavMesh() const;

    // Moves the agent and its object to the mesh point nearest `worldPoint` (same reach as
    // SetDestination) and clears its path. False, changing nothing, when off the mesh or there is
    // no mesh.
    bool Warp(const glm::vec3& worldPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    float speed_ = 3.5f;
    glm::vec3 destination_{0.0f};
    bool destinationSet_ = false;  // a destination was accepted since the agent was enabled
    bool seeking_ = false;  // heading for destination_: cleared on arrival, reset, warp, disable
    bool arrived_ = false;
    bool registered_ = false;  // the navigation system counts it among its agents
    // The crowd's slot of this agent, -1 while it is not in the crowd.
    int crowdIndex_ = -1;
    // Where the crowd last put the object, to notice a script moving it.
    glm::vec3 placedPosition_{0.0f};
    // Crossing a link: from where it stood to linkStart_ (once linkPastStart_), then to linkEnd_,
    // at speed_.
    bool onLink_ = false;
    bool linkPastStart_ = false;
    glm::vec3 linkPosition_{0.0f};
    glm::vec3 linkStart_{0.0f};
    glm::vec3 linkEnd_{0.0f};
    glm::vec3 linkVelocity_{0.0f};
};

}  // namespace engine
