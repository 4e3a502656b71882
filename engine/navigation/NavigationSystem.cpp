#include "engine/navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

namespace {

// How far a point may lie from the mesh and still count as on it: 1 m sideways, 2 m up or down
// (a character's pivot may sit anywhere on its body).
constexpr float kReach[3] = {1.0f, 2.0f, 1.0f};
// A destination this close to the current one keeps the path found so far and moves its end.
constexpr float kRetargetReach = 1.0f;
// An agent this close to the end of its path has arrived, whatever its stopping distance.
constexpr float kArrivalSlack = 0.05f;
// A script moved the object when it stands this far from where the crowd put it.
constexpr float kMovedThreshold = 1e-4f;
constexpr int kQueryNodes = 2048;
constexpr int kInitialCapacity = 32;
constexpr int kMaxStraightPath = 128;

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}
void Copy(float* out, const glm::vec3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

}  // namespace

struct NavigationSystem::Impl {
    std::shared_ptr<detail::NavMeshData> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int capacity = kInitialCapacity;
    // Enabled agents on active objects, in the order they joined.
    std::vector<NavMeshAgent*> agents;
    // Each crowd slot's position and velocity before the step: where a link crossing began, and
    // what the crowd's own crossing wiped out (see Crossing).
    std::vector<glm::vec3> stepStart;
    std::vector<glm::vec3> stepVelocity;
    // The crowd's own timing of a link crossing, kept by slot. While it runs, each crowd step
    // moves whatever agent holds the slot along the crossing and zeroes its velocity: the crossing
    // outlives an agent that leaves mid-link, even into the next agent given the slot, and only
    // advances while the slot is held. Mirrored here to undo it for every agent but the one
    // crossing, which moves by its own speed instead.
    struct Crossing {
        float time = 0.0f;
        float duration = 0.0f;
        bool running = false;
    };
    std::vector<Crossing> crossings;
    float stepDelta = 0.0f;  // of the step under way

    const dtQueryFilter* Filter() const { return crowd->getFilter(0); }

    struct MeshPoint {
        dtPolyRef ref;
        glm::vec3 position;
    };
    std::optional<MeshPoint> Nearest(const glm::vec3& point) const {
        if (query == nullptr) {
            return std::nullopt;
        }
        float centre[3], nearest[3];
        Copy(centre, point);
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(centre, kReach, Filter(), &ref, nearest)) ||
            ref == 0) {
            return std::nullopt;
        }
        return MeshPoint{ref, ToVec(nearest)};
    }

    dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const {
        return crowd != nullptr && agent.crowdIndex_ >= 0
                   ? crowd->getEditableAgent(agent.crowdIndex_)
                   : nullptr;
    }

    static dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.0f, agent.radius);
        p.height = std::max(0.01f, agent.height);
        p.maxAcceleration = std::max(0.0f, agent.acceleration);
        p.maxSpeed = agent.speed_;
        p.collisionQueryRange = std::max(p.radius, 0.1f) * 8.0f;
        p.pathOptimizationRange = std::max(p.radius, 0.1f) * 15.0f;
        // Avoidance and the crowd's collision pass keep agents apart. Separation is left off: it
        // pushes agents within the look-ahead range apart, so neighbours would stop short of
        // destinations a couple of metres from each other.
        p.separationWeight = 0.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    void ClearLink(NavMeshAgent& agent) {
        agent.onLink_ = false;
        agent.linkPastStart_ = false;
        agent.linkVelocity_ = glm::vec3(0.0f);
    }

    void LeaveCrowd(NavMeshAgent& agent) {
        if (crowd != nullptr && agent.crowdIndex_ >= 0) {
            crowd->removeAgent(agent.crowdIndex_);
        }
        agent.crowdIndex_ = -1;
        ClearLink(agent);
    }

    // Puts the agent into the crowd at the mesh point nearest its object; false when it is off
    // the mesh (it is tried again each step).
    bool Place(NavMeshAgent& agent) {
        if (crowd == nullptr) {
            return false;
        }
        const glm::vec3 at = agent.GetTransform()->GetPosition();
        const std::optional<MeshPoint> point = Nearest(at);
        if (!point) {
            return false;
        }
        float pos[3];
        Copy(pos, point->position);
        const dtCrowdAgentParams params = ParamsOf(agent);
        int index = crowd->addAgent(pos, &params);
        if (index < 0) {
            capacity *= 2;
            Rebuild();
            return agent.crowdIndex_ >= 0;
        }
        agent.crowdIndex_ = index;
        agent.placedPosition_ = at;
        ClearLink(agent);
        return true;
    }

    // Asks the crowd for a path to `point`. A search under way for a point close by carries on
    // (a chased target moves every frame, and searching again each time would never finish).
    void Request(NavMeshAgent& agent, const MeshPoint& point) {
        dtCrowdAgent* ag = CrowdAgent(agent);
        if (ag == nullptr) {
            return;
        }
        float pos[3];
        Copy(pos, point.position);
        if (agent.seeking_ && IsPending(ag->targetState) &&
            HorizontalDistance(ToVec(ag->targetPos), point.position) < kRetargetReach) {
            // The search under way serves the new point too; the crowd mends its end.
            ag->targetRef = point.ref;
            dtVcopy(ag->targetPos, pos);
            return;
        }
        crowd->requestMoveTarget(agent.crowdIndex_, point.ref, pos);
    }

    // A chased point moves a little every frame: when it is still on the mesh, just beyond the
    // end of the path found, slide that end onto it instead of searching again. Nothing when the
    // point cannot be followed that way (the caller searches).
    std::optional<MeshPoint> Follow(NavMeshAgent& agent, dtCrowdAgent& ag, const glm::vec3& point) {
        const glm::vec3 end = ToVec(ag.corridor.getTarget());
        if (!agent.seeking_ || ag.targetState != DT_CROWDAGENT_TARGET_VALID ||
            HorizontalDistance(end, point) >= kRetargetReach ||
            std::abs(end.y - point.y) > kReach[1]) {
            return std::nullopt;
        }
        float pos[3];
        Copy(pos, point);
        if (ag.corridor.moveTargetPosition(pos, query.get(), Filter())) {
            const glm::vec3 moved = ToVec(ag.corridor.getTarget());
            if (HorizontalDistance(moved, point) < 1e-3f &&
                std::abs(moved.y - point.y) <= kReach[1]) {
                ag.targetRef = ag.corridor.getLastPoly();
                dtVcopy(ag.targetPos, ag.corridor.getTarget());
                return MeshPoint{ag.targetRef, moved};
            }
        }
        // Off the mesh or behind a wall from the old end: put the end back and let a search
        // decide.
        Copy(pos, end);
        ag.corridor.moveTargetPosition(pos, query.get(), Filter());
        return std::nullopt;
    }

    // Whether the agent may be within `reach` of its path's end, judged from the corners the
    // crowd found this step: the path is at least as long as the way through them.
    static bool MayBeWithin(const dtCrowdAgent& ag, float reach) {
        float length = 0.0f;
        glm::vec3 from = ToVec(ag.npos);
        for (int i = 0; i < ag.ncorners; ++i) {
            const glm::vec3 corner = ToVec(&ag.cornerVerts[i * 3]);
            length += glm::distance(from, corner);
            from = corner;
        }
        return length <= reach + kArrivalSlack;
    }

    void Stop(NavMeshAgent& agent) {
        if (dtCrowdAgent* ag = CrowdAgent(agent)) {
            crowd->resetMoveTarget(agent.crowdIndex_);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
        }
    }

    // Replaces the crowd (a new mesh, or more room): every agent joins it where its object
    // stands and asks again for the destination it was heading for.
    void Rebuild() {
        for (NavMeshAgent* agent : agents) {
            agent->crowdIndex_ = -1;
            ClearLink(*agent);
        }
        crowd.reset();
        query.reset();
        if (mesh == nullptr) {
            return;
        }
        query.reset(dtAllocNavMeshQuery());
        crowd.reset(dtAllocCrowd());
        // The crowd sizes its neighbour grid's cells to three times this: a metre gives cells
        // about as wide as an agent looks round itself, so each look visits few of them.
        float maxRadius = 1.0f;
        for (const NavMeshAgent* agent : agents) {
            maxRadius = std::max(maxRadius, agent->radius);
        }
        while (capacity < static_cast<int>(agents.size())) {
            capacity *= 2;
        }
        if (query == nullptr || crowd == nullptr ||
            dtStatusFailed(query->init(mesh->mesh, kQueryNodes)) ||
            !crowd->init(capacity, maxRadius, mesh->mesh)) {
            crowd.reset();
            query.reset();
            return;
        }
        // Look ahead one second for collisions: far enough to steer round one another, near
        // enough that a wall beyond the destination does not slow an agent down. Eleven velocity
        // samples an agent (two rings of five round the wanted velocity, no refinement) keep a
        // chasing crowd apart; the default seventy-five cost most of a frame's budget.
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
        avoidance.horizTime = 1.0f;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &avoidance);
        stepStart.assign(static_cast<std::size_t>(capacity), glm::vec3(0.0f));
        stepVelocity.assign(static_cast<std::size_t>(capacity), glm::vec3(0.0f));
        crossings.assign(static_cast<std::size_t>(capacity), Crossing{});
        for (NavMeshAgent* agent : agents) {
            if (!Place(*agent)) {
                continue;
            }
            if (agent->seeking_) {
                const std::optional<MeshPoint> point = Nearest(agent->destination_);
                if (point) {
                    Request(*agent, *point);
                }
                agent->seeking_ = point.has_value();
            }
        }
    }

    // The crowd has just put the agent on a link: find which one, from where it landed.
    void BeginLink(NavMeshAgent& agent, dtCrowdAgent& ag) {
        const glm::vec3 from = stepStart[static_cast<std::size_t>(agent.crowdIndex_)];
        const glm::vec3 landing = ToVec(ag.corridor.getPos());
        glm::vec3 start = from;
        float best = std::numeric_limits<float>::infinity();
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh->mesh)->getTile(0);
        for (int i = 0;
             tile != nullptr && tile->header != nullptr && i < tile->header->offMeshConCount; ++i) {
            const dtOffMeshConnection& con = tile->offMeshCons[i];
            const dtPoly& poly = tile->polys[con.poly];
            const glm::vec3 a = ToVec(&tile->verts[poly.verts[0] * 3]);
            const glm::vec3 b = ToVec(&tile->verts[poly.verts[1] * 3]);
            const auto consider = [&](const glm::vec3& s, const glm::vec3& e) {
                const float score = glm::distance(e, landing) * 1000.0f + glm::distance(s, from);
                if (score < best) {
                    best = score;
                    start = s;
                }
            };
            consider(a, b);
            if ((con.flags & DT_OFFMESH_CON_BIDIR) != 0) {
                consider(b, a);
            }
        }
        agent.onLink_ = true;
        agent.linkPastStart_ = false;
        agent.linkPosition_ = from;
        agent.linkStart_ = start;
        agent.linkEnd_ = landing;
        // The crowd's crossing: at twice the speed the agent has now, and under way since the
        // start of this step.
        Crossing& crossing = crossings[static_cast<std::size_t>(agent.crowdIndex_)];
        crossing.running = true;
        crossing.time = stepDelta;
        crossing.duration = ag.params.maxSpeed > 0.0f
                                ? HorizontalDistance(start, landing) / ag.params.maxSpeed * 0.5f
                                : std::numeric_limits<float>::infinity();
    }

    // Moves an agent along its link at its current speed; it walks on once it has landed.
    void AdvanceLink(NavMeshAgent& agent, dtCrowdAgent& ag, float dt) {
        float budget = agent.speed_ * dt;
        agent.linkVelocity_ = glm::vec3(0.0f);
        for (int leg = 0; leg < 2 && budget > 0.0f; ++leg) {
            const glm::vec3 target = agent.linkPastStart_ ? agent.linkEnd_ : agent.linkStart_;
            const glm::vec3 delta = target - agent.linkPosition_;
            const float length = glm::length(delta);
            if (length > 1e-6f) {
                agent.linkVelocity_ = delta / length * agent.speed_;
            }
            if (length <= budget) {
                agent.linkPosition_ = target;
                budget -= length;
                if (agent.linkPastStart_) {
                    break;
                }
                agent.linkPastStart_ = true;
            } else {
                agent.linkPosition_ += delta / length * budget;
                budget = 0.0f;
            }
        }
        Copy(ag.npos, agent.linkPosition_);
        Copy(ag.vel, agent.linkVelocity_);
        if (!agent.linkPastStart_ || agent.linkPosition_ != agent.linkEnd_) {
            ag.state = DT_CROWDAGENT_STATE_OFFMESH;  // the crowd leaves it alone meanwhile
            return;
        }
        if (crossings[static_cast<std::size_t>(agent.crowdIndex_)].running) {
            // Landed before the crowd's own crossing is over (the agent sped up on the link):
            // walking on now would be pulled back along that crossing, so it waits at the landing.
            ag.state = DT_CROWDAGENT_STATE_OFFMESH;
            return;
        }
        ag.state = DT_CROWDAGENT_STATE_WALKING;
        ClearLink(agent);
    }

    // Puts back what a stale crossing of its slot did to a walking agent this step: the crowd
    // walked it (its corridor holds where to), then moved it along the crossing and zeroed its
    // velocity, which it had changed toward the steered one within its acceleration.
    void UndoCrossing(NavMeshAgent& agent, dtCrowdAgent& ag, float dt) {
        const std::size_t slot = static_cast<std::size_t>(agent.crowdIndex_);
        dtVcopy(ag.npos, ag.corridor.getPos());
        const glm::vec3 before = stepVelocity[slot];
        glm::vec3 change = ToVec(ag.nvel) - before;
        const float limit = ag.params.maxAcceleration * dt;
        const float size = glm::length(change);
        if (size > limit) {
            change *= limit / size;
        }
        const glm::vec3 velocity = before + change;
        Copy(ag.vel, glm::length(velocity) > 1e-4f ? velocity : glm::vec3(0.0f));
    }

    static glm::vec3 GetVelocityOf(const NavMeshAgent& agent, const dtCrowdAgent& ag) {
        return agent.onLink_ ? agent.linkVelocity_ : ToVec(ag.vel);
    }

    float PathLength(const dtCrowdAgent& ag) const {
        float corners[kMaxStraightPath * 3];
        int count = 0;
        if (dtStatusFailed(query->findStraightPath(
                ag.corridor.getPos(), ag.corridor.getTarget(), ag.corridor.getPath(),
                ag.corridor.getPathCount(), corners, nullptr, nullptr, &count, kMaxStraightPath)) ||
            count == 0) {
            return glm::distance(ToVec(ag.corridor.getPos()), ToVec(ag.corridor.getTarget()));
        }
        float length = 0.0f;
        for (int i = 1; i < count; ++i) {
            length += glm::distance(ToVec(&corners[(i - 1) * 3]), ToVec(&corners[i * 3]));
        }
        // The straight path stops where the corridor's polygons end, short of the target.
        return length +
               glm::distance(ToVec(&corners[(count - 1) * 3]), ToVec(ag.corridor.getTarget()));
    }

    // Writes the agent's object: its position, and its heading turned toward its velocity.
    static void WriteObject(NavMeshAgent& agent, const glm::vec3& position,
                            const glm::vec3& velocity, float dt) {
        Transform& transform = *agent.GetTransform();
        if (glm::distance(position, transform.GetPosition()) > 1e-6f) {
            transform.SetPosition(position);
        }
        agent.placedPosition_ = transform.GetPosition();
        const glm::vec2 heading(velocity.x, velocity.z);
        if (glm::dot(heading, heading) < 1e-6f || agent.angularSpeed <= 0.0f) {
            return;
        }
        const glm::quat rotation = transform.GetRotation();
        const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        if (forward.x * forward.x + forward.z * forward.z < 1e-8f) {
            return;
        }
        const float current = std::atan2(forward.x, forward.z);
        const float wanted = std::atan2(heading.x, heading.y);
        float turn = std::remainder(wanted - current, glm::two_pi<float>());
        const float maxTurn = glm::radians(agent.angularSpeed) * dt;
        turn = std::clamp(turn, -maxTurn, maxTurn);
        if (std::abs(turn) > 1e-7f) {
            transform.SetRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * rotation);
        }
    }

    void Step(float dt) {
        if (crowd == nullptr || dt <= 0.0f) {
            return;
        }
        for (NavMeshAgent* agent : agents) {
            if (agent->crowdIndex_ < 0 && !Place(*agent)) {
                continue;
            }
            dtCrowdAgent* ag = CrowdAgent(*agent);
            const dtCrowdAgentParams params = ParamsOf(*agent);
            crowd->updateAgentParameters(agent->crowdIndex_, &params);
            const glm::vec3 at = agent->GetTransform()->GetPosition();
            if (!agent->onLink_ && glm::distance(at, agent->placedPosition_) > kMovedThreshold) {
                Copy(ag->npos, at);  // the corridor follows along the surface
            }
            stepStart[static_cast<std::size_t>(agent->crowdIndex_)] = ToVec(ag->npos);
            stepVelocity[static_cast<std::size_t>(agent->crowdIndex_)] = ToVec(ag->vel);
        }
        stepDelta = dt;
        crowd->update(dt, nullptr);
        for (NavMeshAgent* agent : agents) {
            dtCrowdAgent* ag = CrowdAgent(*agent);
            if (ag == nullptr) {
                continue;
            }
            Crossing& crossing = crossings[static_cast<std::size_t>(agent->crowdIndex_)];
            const bool crossingRan = crossing.running;
            if (crossing.running) {
                crossing.time += dt;
                // A little past the crowd's own end: waiting a frame longer costs nothing.
                crossing.running = crossing.time <= crossing.duration + 1e-3f;
            }
            if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
                // Its polygon vanished under it: join again where it stands.
                LeaveCrowd(*agent);
                continue;
            }
            if (ag->state == DT_CROWDAGENT_STATE_OFFMESH && !agent->onLink_) {
                BeginLink(*agent, *ag);
            }
            if (crossingRan && !agent->onLink_) {
                UndoCrossing(*agent, *ag, dt);
            }
            if (agent->onLink_) {
                AdvanceLink(*agent, *ag, dt);
            } else if (agent->seeking_) {
                if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
                    ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
                    agent->seeking_ = false;
                } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                    agent->destination_ = ToVec(ag->corridor.getTarget());
                    const float reach = std::max(agent->stoppingDistance, kArrivalSlack);
                    if (MayBeWithin(*ag, reach) && PathLength(*ag) <= reach) {
                        agent->arrived_ = true;
                        agent->seeking_ = false;
                        Stop(*agent);
                    }
                }
            }
            WriteObject(*agent, ToVec(ag->npos), GetVelocityOf(*agent, *ag), dt);
        }
    }
};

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
    return impl_->crowd != nullptr;
}

std::optional<glm::vec3> NavigationSystem::SamplePosition(const glm::vec3& worldPoint) const {
    if (const auto point = impl_->Nearest(worldPoint)) {
        return point->position;
    }
    return std::nullopt;
}

void NavigationSystem::OnAdvance() {
    impl_->Step(Time::DeltaTime());
}

void NavigationSystem::OnShutdown() {
    impl_->agents.clear();
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
}

void NavigationSystem::Serve(const std::shared_ptr<detail::NavMeshData>& mesh) {
    impl_->mesh = mesh;
    impl_->Rebuild();
}

void NavigationSystem::Withdraw(const detail::NavMeshData* mesh) {
    if (impl_->mesh.get() != mesh) {
        return;
    }
    impl_->mesh.reset();
    for (NavMeshAgent* agent : impl_->agents) {
        agent->seeking_ = false;
    }
    impl_->Rebuild();
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    if (agent.registered_) {
        return;
    }
    agent.registered_ = true;
    agent.seeking_ = false;
    agent.arrived_ = false;
    agent.destinationSet_ = false;
    impl_->agents.push_back(&agent);
    impl_->Place(agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    if (!agent.registered_) {
        return;
    }
    impl_->LeaveCrowd(agent);
    agent.registered_ = false;
    agent.seeking_ = false;
    auto& list = impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), &agent), list.end());
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, const glm::vec3& worldPoint) {
    if (!agent.registered_ || (agent.crowdIndex_ < 0 && !impl_->Place(agent))) {
        return false;
    }
    dtCrowdAgent* ag = impl_->CrowdAgent(agent);
    std::optional<Impl::MeshPoint> point = impl_->Follow(agent, *ag, worldPoint);
    const bool followed = point.has_value();
    if (!followed) {
        point = impl_->Nearest(worldPoint);
        if (!point) {
            return false;
        }
    }
    agent.destination_ = point->position;
    agent.destinationSet_ = true;
    agent.arrived_ = false;
    if (!agent.onLink_ && glm::distance(ToVec(ag->npos), point->position) <=
                              std::max(agent.stoppingDistance, kArrivalSlack)) {
        // Already there: stand still rather than step off and back.
        agent.seeking_ = false;
        agent.arrived_ = true;
        impl_->Stop(agent);
        return true;
    }
    if (!followed) {
        impl_->Request(agent, *point);
    }
    agent.seeking_ = true;
    return true;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const glm::vec3& worldPoint) {
    if (!agent.registered_) {
        return false;
    }
    const std::optional<Impl::MeshPoint> point = impl_->Nearest(worldPoint);
    if (!point) {
        return false;
    }
    impl_->LeaveCrowd(agent);
    agent.seeking_ = false;
    agent.arrived_ = false;
    Transform& transform = *agent.GetTransform();
    transform.SetPosition(point->position);
    return impl_->Place(agent);
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    agent.seeking_ = false;
    agent.arrived_ = false;
    if (impl_->CrowdAgent(agent) != nullptr) {
        impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    }
}

glm::vec3 NavigationSystem::GetVelocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->CrowdAgent(agent);
    return ag != nullptr ? Impl::GetVelocityOf(agent, *ag) : glm::vec3(0.0f);
}

void NavigationSystem::SetVelocity(NavMeshAgent& agent, const glm::vec3& velocity) {
    dtCrowdAgent* ag = impl_->CrowdAgent(agent);
    if (ag == nullptr) {
        return;
    }
    if (agent.onLink_) {
        // A crossing keeps its pace (the next step moves it on at its speed), but what was set is
        // what the agent reports until then, as a stop at the start of a link would show.
        agent.linkVelocity_ = velocity;
        return;
    }
    Copy(ag->vel, velocity);
    Copy(ag->nvel, velocity);
    Copy(ag->dvel, velocity);
}

void NavigationSystem::ApplyParameters(NavMeshAgent& agent) {
    if (impl_->CrowdAgent(agent) != nullptr) {
        const dtCrowdAgentParams params = Impl::ParamsOf(agent);
        impl_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
    }
}

bool NavigationSystem::HasPath(const NavMeshAgent& agent) const {
    if (agent.onLink_) {
        return true;
    }
    const dtCrowdAgent* ag = impl_->CrowdAgent(agent);
    return agent.seeking_ && ag != nullptr &&
           (ag->targetState == DT_CROWDAGENT_TARGET_VALID ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

bool NavigationSystem::PathPending(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->CrowdAgent(agent);
    return agent.seeking_ && ag != nullptr && IsPending(ag->targetState);
}

bool NavigationSystem::IsOnNavMesh(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->CrowdAgent(agent);
    return ag != nullptr && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

float NavigationSystem::GetRemainingDistance(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->CrowdAgent(agent);
    if (ag != nullptr && agent.onLink_) {
        const glm::vec3 next = agent.linkPastStart_ ? agent.linkEnd_ : agent.linkStart_;
        float rest = glm::distance(agent.linkPosition_, next);
        if (!agent.linkPastStart_) {
            rest += glm::distance(agent.linkStart_, agent.linkEnd_);
        }
        return rest + impl_->PathLength(*ag);
    }
    if (ag != nullptr && agent.seeking_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        return impl_->PathLength(*ag);
    }
    if (!agent.destinationSet_) {
        return 0.0f;
    }
    return glm::distance(agent.GetTransform()->GetPosition(), agent.destination_);
}

}  // namespace engine
