#pragma once
// Bakes the navigation mesh that agents walk (see NavMeshAgent) from the solid colliders of the
// loaded scenes: boxes, spheres and capsules that are enabled on active objects whose layer is in
// layerMask; triggers, colliders moved by a rigid body and the agents' own bodies are ignored. Tops
// no steeper than agentMaxSlope, with agentHeight of clear room above them, are walkable, shrunk by
// agentRadius away from walls and edges; shapes taller than agentMaxClimb are obstacles; links
// (NavMeshLink) join what the surface does not. The mesh serves the runtime while the surface is
// enabled on an active object; the last surface to build or be enabled replaces any other mesh, and
// every agent in the crowd is placed on the new one where its object stands, keeping its
// destination. Disabling or destroying the surface takes its mesh away: agents stay where they are,
// without a path.

#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/LayerSettings.h"

namespace engine {

namespace detail {
struct NavMeshData;
}

class NavMeshSurface : public Component {
public:
    ENGINE_TYPE_NAME("Engine.NavMeshSurface")

    NavMeshSurface();
    ~NavMeshSurface() override;

    // Bake in OnStart.
    bool buildOnStart = true;
    // Layers whose colliders are baked.
    LayerMask layerMask = kAllLayers;
    // The agent the mesh is baked for, in metres and degrees.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;   // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // steepest walkable top, degrees from horizontal
    // Horizontal resolution of the bake, metres; finer is truer to the shapes and slower.
    float voxelSize = 0.1f;

    // Bakes now and, when enabled on an active object, serves the new mesh. False, with a warning
    // in the log and no mesh (agents cannot set destinations), when nothing walkable was found
    // or the bake failed.
    // Raises ArgumentError for a non-positive or non-finite agent setting or voxel size.
    bool Build();
    // A mesh is baked (whether or not it serves now).
    bool HasMesh() const;
    // Polygons of the baked mesh (0 without one); for diagnostics and tests.
    int GetPolygonCount() const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    // The mesh of the geometry found now, or nullptr with the reason in `failure`.
    std::shared_ptr<detail::NavMeshData> Bake(const char*& failure) const;

    std::shared_ptr<detail::NavMeshData> data_;
};

}  // namespace engine
