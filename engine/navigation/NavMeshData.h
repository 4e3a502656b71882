#pragma once
// A baked navigation mesh, shared by the surface that baked it and the navigation system while it
// serves. Internal to engine/navigation.

class dtNavMesh;

namespace engine::detail {

struct NavMeshData {
    NavMeshData() = default;
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* mesh = nullptr;  // owned
    int polygonCount = 0;
};

}  // namespace engine::detail
