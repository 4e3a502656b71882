#include "engine/navigation/NavMeshSurface.h"

namespace engine {

namespace detail {
struct NavMeshData {};
}  // namespace detail

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;
bool NavMeshSurface::Build() {
    return false;
}
bool NavMeshSurface::HasMesh() const {
    return false;
}
int NavMeshSurface::GetPolygonCount() const {
    return 0;
}
void NavMeshSurface::OnEnable() {}
void NavMeshSurface::OnStart() {}
void NavMeshSurface::OnDisable() {}

}  // namespace engine
