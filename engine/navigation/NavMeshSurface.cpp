/*
 * Turns collider shapes into a triangle soup, runs it through Recast into one Detour tile and
 * hands the result to the navigation system. Build checks the settings, lets Bake gather geometry
 * and links and make the mesh, then swaps it into data_, which the system shares while it serves.
 * Enabling and disabling only offer or withdraw that stored mesh; neither bakes. The helper shapes
 * are closed and convex, and the winding of their triangles depends on that. Recast's stages read
 * the results of earlier ones, so their order in Bake matters.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace detail {
NavMeshData::~NavMeshData() {
    // Null when the allocation in Bake failed, which dtFreeNavMesh accepts. The tile data goes
    // with the mesh, which took it over through DT_TILE_FREE_DATA.
    dtFreeNavMesh(mesh);
}
}  // namespace detail

namespace {

// Used both when no collider gave a triangle and when triangles were found but no polygon came out
// of them.
constexpr const char* kNothingWalkable = "no walkable geometry to bake";

// Polygons an agent may walk; the query filters include them.
constexpr unsigned short kWalkFlag = 1;

// The triangles handed to the voxeliser, world space.
struct TriangleSoup {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices each

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int Add(const glm::vec3& v) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        return VertexCount() - 1;
    }
    glm::vec3 At(int i) const {
        return {vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]};
    }
    // One triangle, wound so that its normal points away from `inside` (the walkable test reads
    // the winding); slivers are left out.
    void AddTriangle(int a, int b, int c, const glm::vec3& inside) {
        const glm::vec3 pa = At(a), pb = At(b), pc = At(c);
        const glm::vec3 normal = glm::cross(pb - pa, pc - pa);
        // The squared length is four times the squared area, so this drops triangles under about
        // 5e-7 square metres. Their normal is too unreliable to wind by; the vertices stay in the
        // soup.
        if (glm::dot(normal, normal) < 1e-12f) {
            return;
        }
        // The vector from `inside` to the triangle's centroid points outward on a convex shape. A
        // normal against it means the winding is inward, and swapping two corners flips it; this
        // also corrects shapes mirrored by a negative scale.
        if (glm::dot(normal, (pa + pb + pc) / 3.0f - inside) < 0.0f) {
            std::swap(b, c);
        }
        triangles.insert(triangles.end(), {a, b, c});
    }
};

void AddBox(TriangleSoup& soup, const BoxCollider& box) {
    const glm::mat4 toWorld = box.GetTransform()->LocalToWorldMatrix();
    const glm::vec3 half = box.GetSize() * 0.5f;
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the positive side on x, y and z: corner 5 (binary 101) is
        // +x, -y, +z. The face table below relies on this numbering.
        const glm::vec3 local =
            box.GetCenter() + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                        (i & 4) ? half.z : -half.z);
        corner[i] = soup.Add(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
    }
    const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(box.GetCenter(), 1.0f));
    // Each face as the four corners whose bit `axis` is `side`, in a ring.
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        soup.AddTriangle(corner[f[0]], corner[f[1]], corner[f[2]], centre);
        soup.AddTriangle(corner[f[0]], corner[f[2]], corner[f[3]], centre);
    }
}

// A capsule (a sphere when halfLength is 0) of `radius` around `centre`, its axis along `axis`.
void AddRoundShape(TriangleSoup& soup, const glm::vec3& centre, const glm::vec3& axis, float radius,
                   float halfLength) {
    constexpr int kSlices = 12;
    constexpr int kHalfStacks = 4;  // rings from pole to equator on each end
    const glm::vec3 up = glm::normalize(axis);
    // The helper must not be nearly parallel to the axis, or the cross product would shrink to
    // nothing and could not be normalised. A vertical axis therefore takes x instead of y.
    const glm::vec3 helper = std::abs(up.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(helper, up));
    const glm::vec3 front = glm::cross(up, side);
    std::vector<int> rings;  // (2 * kHalfStacks + 2) rings of kSlices vertices, bottom to top
    // The bottom half runs from latitude -90 to 0 degrees and the top half from 0 to 90, each
    // shifted by halfLength along the axis. With four stacks the bottom rings lie at -90, -67.5,
    // -45, -22.5 and 0.
    for (int end = 0; end < 2; ++end) {
        const float offset = end == 0 ? -halfLength : halfLength;
        for (int s = 0; s <= kHalfStacks; ++s) {
            const float latitude =
                (end == 0 ? -1.0f : 0.0f) * glm::half_pi<float>() +
                glm::half_pi<float>() * static_cast<float>(s) / static_cast<float>(kHalfStacks);
            const float ringRadius = radius * std::cos(latitude);
            const float height = radius * std::sin(latitude) + offset;
            for (int i = 0; i < kSlices; ++i) {
                const float angle = glm::two_pi<float>() * static_cast<float>(i) / kSlices;
                rings.push_back(
                    soup.Add(centre + up * height +
                             (side * std::cos(angle) + front * std::sin(angle)) * ringRadius));
            }
        }
    }
    // Two ends of five rings give 10 rings, 120 vertices in all. The quads between the two equator
    // rings form the capsule's straight side.
    const int ringCount = static_cast<int>(rings.size()) / kSlices;
    for (int r = 0; r + 1 < ringCount; ++r) {
        for (int i = 0; i < kSlices; ++i) {
            // The last slice joins back to the first: 11 is followed by 0.
            const int j = (i + 1) % kSlices;
            const int a = rings[r * kSlices + i], b = rings[r * kSlices + j];
            const int c = rings[(r + 1) * kSlices + j], d = rings[(r + 1) * kSlices + i];
            // At a pole one ring collapses to a point, and with halfLength 0 the two equator rings
            // coincide. AddTriangle drops the flat triangles that result, so neither case needs
            // its own code here.
            soup.AddTriangle(a, b, c, centre);
            soup.AddTriangle(a, c, d, centre);
        }
    }
}

void AddSphere(TriangleSoup& soup, const SphereCollider& sphere) {
    const Transform& t = *sphere.GetTransform();
    const glm::vec3 scale = glm::abs(t.GetLossyScale());
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 with scale
    // (1, 2, 1) bakes as radius 1.
    const float radius = sphere.GetRadius() * std::max({scale.x, scale.y, scale.z});
    AddRoundShape(soup, t.TransformPoint(sphere.GetCenter()), glm::vec3(0, 1, 0), radius, 0.0f);
}

void AddCapsule(TriangleSoup& soup, const CapsuleCollider& capsule) {
    const Transform& t = *capsule.GetTransform();
    const glm::vec3 scale = glm::abs(t.GetLossyScale());
    const int axis = static_cast<int>(capsule.GetDirection());
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    // The radius follows the larger scale of the two axes across the capsule; for axis 1 those are
    // 2 and 0.
    const float radius =
        capsule.GetRadius() * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // Height includes both caps, so the radius comes off each half: height 2 and radius 0.5 leave
    // 0.5. A capsule shorter than its diameter is clamped to a sphere.
    const float halfLength = std::max(0.0f, capsule.GetHeight() * scale[axis] * 0.5f - radius);
    AddRoundShape(soup, t.TransformPoint(capsule.GetCenter()), t.TransformDirection(localAxis),
                  radius, halfLength);
}

// Level geometry: solid primitive colliders on the mask's layers. Colliders that move with a
// rigid body or belong to an agent are not ground to bake.
TriangleSoup CollectGeometry(LayerMask layerMask) {
    TriangleSoup soup;
    for (Collider* collider : FindObjectsByType<Collider>()) {
        // The shift brings the collider's layer to bit 0: layer 3 passes with mask 8 and fails
        // with mask 4.
        if (!collider->IsEnabled() || collider->IsTrigger() ||
            ((layerMask >> collider->GetGameObject()->GetLayer()) & 1u) == 0 ||
            collider->GetAttachedRigidbody() != nullptr ||
            collider->GetComponentInParent<NavMeshAgent>(true) != nullptr) {
            continue;
        }
        // A collider of another type passes the filter but adds no triangles.
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            AddBox(soup, *box);
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
            AddSphere(soup, *sphere);
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
            AddCapsule(soup, *capsule);
        }
    }
    return soup;
}

// Parallel arrays in the layout Detour takes: entry i of each belongs to link i, which has six
// floats in vertices. Add to all of them together, since Count reads only radii.
struct Links {
    std::vector<float> vertices;  // start xyz, end xyz per link
    std::vector<float> radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    std::vector<unsigned char> directions;
    std::vector<unsigned int> ids;
    int Count() const { return static_cast<int>(radii.size()); }
};

Links CollectLinks(float agentRadius) {
    Links links;
    for (NavMeshLink* link : FindObjectsByType<NavMeshLink>()) {
        if (!link->IsEnabled()) {
            continue;
        }
        const glm::vec3 a = link->GetWorldStart(), b = link->GetWorldEnd();
        links.vertices.insert(links.vertices.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
        // A width of 1 reaches 0.5 m around each end; zero or a negative width falls back to the
        // agent's radius.
        links.radii.push_back(link->width > 0.0f ? link->width * 0.5f : agentRadius);
        links.flags.push_back(kWalkFlag);
        // Links carry the same flag and area as the ground, so the path filter treats both alike.
        links.areas.push_back(RC_WALKABLE_AREA);
        links.directions.push_back(link->bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        links.ids.push_back(static_cast<unsigned int>(links.ids.size()));
    }
    return links;
}

void CheckSetting(float value, const char* name) {
    // NaN fails every comparison, so the finite test has to catch it.
    if (!std::isfinite(value) || value <= 0.0f) {
        throw ArgumentError(std::string("NavMeshSurface ") + name +
                            " must be positive and finite, got " + std::to_string(value));
    }
}

// The Recast pipeline's intermediate results, freed together.
struct BakeScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~BakeScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::Build() {
    // Checked before anything changes: a raised error leaves the current mesh in place and
    // serving. The voxel size must be above zero because Bake divides by it.
    CheckSetting(agentRadius, "agentRadius");
    CheckSetting(agentHeight, "agentHeight");
    CheckSetting(agentMaxClimb, "agentMaxClimb");
    CheckSetting(agentMaxSlope, "agentMaxSlope");
    CheckSetting(voxelSize, "voxelSize");

    const char* failure = nullptr;
    std::shared_ptr<detail::NavMeshData> baked = Bake(failure);
    if (baked == nullptr) {
        Log::Warning(std::string("NavMeshSurface: ") + failure + "; agents have no navigation mesh",
                     this);
    }
    // A new mesh replaces the old one in place, so agents keep their destinations.
    std::shared_ptr<detail::NavMeshData> old = std::exchange(data_, std::move(baked));
    if (data_ != nullptr && IsActiveAndEnabled()) {
        NavigationSystem::Get().Serve(data_);
    } else if (old != nullptr) {
        if (NavigationSystem* system = NavigationSystem::TryGet()) {
            system->Withdraw(old.get());
        }
    }
    return data_ != nullptr;
}

std::shared_ptr<detail::NavMeshData> NavMeshSurface::Bake(const char*& failure) const {
    // Any other failure is the voxeliser's or the mesh builder's: memory, or a mesh too big
    // for one tile.
    failure = "the bake failed (out of memory, or too many polygons: try a larger voxelSize)";
    const TriangleSoup soup = CollectGeometry(layerMask);
    if (soup.triangles.empty()) {
        failure = kNothingWalkable;
        return nullptr;
    }
    const Links links = CollectLinks(agentRadius);

    // Recast counts most of these limits in voxels. Height and radius round up and climb rounds
    // down, so rounding never favours the agent. With the defaults cs is 0.1 and ch 0.05, giving
    // height 40, climb 8 and radius 5.
    rcConfig config{};
    config.cs = voxelSize;
    config.ch = voxelSize * 0.5f;
    config.walkableSlopeAngle = agentMaxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(agentRadius / config.cs));
    // Edges are split at about 12 m whatever the voxel size: 120 cells at 0.1.
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas are in cells, so they shrink with the voxel size: at 0.1 an isolated patch
    // under 64 cells, 0.64 square metres, is dropped.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Six is the most vertices a Detour polygon can hold.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(soup.vertices.data(), soup.VertexCount(), config.bmin, config.bmax);
    // Room above the highest top for an agent to stand, so that top is baked too.
    config.bmax[1] += agentHeight;
    // config.height is the number of cells along z, not a vertical size.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    BakeScratch scratch;
    const int triangleCount = static_cast<int>(soup.triangles.size() / 3);
    // Zero means not walkable. The marking below sets only triangles within the slope limit, and
    // the steep ones are still rasterised as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    scratch.solid = rcAllocHeightfield();
    if (scratch.solid == nullptr ||
        !rcCreateHeightfield(&context, *scratch.solid, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch)) {
        return nullptr;
    }
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, soup.vertices.data(),
                            soup.VertexCount(), soup.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, soup.vertices.data(), soup.VertexCount(),
                              soup.triangles.data(), areas.data(), triangleCount, *scratch.solid,
                              config.walkableClimb)) {
        return nullptr;
    }
    // This filter makes low obstacles walkable again where the step is within the climb limit. It
    // runs before the ledge filter, whose verdict it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *scratch.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *scratch.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *scratch.solid);

    // Erosion comes before the regions so that they cover only places where the agent's centre may
    // stand. The distance field must exist before rcBuildRegions, which grows regions from it. The
    // border is 0 because the mesh is a single tile.
    scratch.compact = rcAllocCompactHeightfield();
    if (scratch.compact == nullptr ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb,
                                   *scratch.solid, *scratch.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *scratch.compact) ||
        !rcBuildDistanceField(&context, *scratch.compact) ||
        !rcBuildRegions(&context, *scratch.compact, 0, config.minRegionArea,
                        config.mergeRegionArea)) {
        return nullptr;
    }
    scratch.contours = rcAllocContourSet();
    if (scratch.contours == nullptr ||
        !rcBuildContours(&context, *scratch.compact, config.maxSimplificationError,
                         config.maxEdgeLen, *scratch.contours)) {
        return nullptr;
    }
    scratch.polyMesh = rcAllocPolyMesh();
    if (scratch.polyMesh == nullptr ||
        !rcBuildPolyMesh(&context, *scratch.contours, config.maxVertsPerPoly, *scratch.polyMesh)) {
        return nullptr;
    }
    // Geometry can exist and still leave no polygon, for example a lone plank 0.8 m wide with
    // agentRadius 0.5, which erosion removes entirely.
    if (scratch.polyMesh->npolys == 0) {
        failure = kNothingWalkable;
        return nullptr;
    }
    scratch.detail = rcAllocPolyMeshDetail();
    if (scratch.detail == nullptr ||
        !rcBuildPolyMeshDetail(&context, *scratch.polyMesh, *scratch.compact,
                               config.detailSampleDist, config.detailSampleMaxError,
                               *scratch.detail)) {
        return nullptr;
    }
    rcPolyMesh& pm = *scratch.polyMesh;
    // Detour's filter rejects a polygon without any flag, so walkable ones need kWalkFlag before
    // the tile is built.
    for (int i = 0; i < pm.npolys; ++i) {
        pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    // These pointers borrow from scratch and links, which must live until dtCreateNavMeshData has
    // copied them into the tile.
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = scratch.detail->meshes;
    params.detailVerts = scratch.detail->verts;
    params.detailVertsCount = scratch.detail->nverts;
    params.detailTris = scratch.detail->tris;
    params.detailTriCount = scratch.detail->ntris;
    if (links.Count() > 0) {
        params.offMeshConVerts = links.vertices.data();
        params.offMeshConRad = links.radii.data();
        params.offMeshConFlags = links.flags.data();
        params.offMeshConAreas = links.areas.data();
        params.offMeshConDir = links.directions.data();
        params.offMeshConUserID = links.ids.data();
        params.offMeshConCount = links.Count();
    }
    // Detour takes these in metres, unlike the voxel counts in config.
    params.walkableHeight = agentHeight;
    params.walkableRadius = agentRadius;
    params.walkableClimb = agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* tileData = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
        return nullptr;
    }
    auto data = std::make_shared<detail::NavMeshData>();
    data->mesh = dtAllocNavMesh();
    if (data->mesh == nullptr) {
        dtFree(tileData);
        return nullptr;
    }
    // On success the mesh owns tileData; on failure it is still ours to free. This form of init
    // makes a one-tile mesh, and NavigationSystem searches only tile 0 for links, so a tiled bake
    // would need changes there too.
    if (dtStatusFailed(data->mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tileData);
        return nullptr;
    }
    // Counts ground polygons only; those Detour adds for links are left out.
    data->polygonCount = pm.npolys;
    return data;
}

bool NavMeshSurface::HasMesh() const {
    return data_ != nullptr;
}

int NavMeshSurface::GetPolygonCount() const {
    return data_ != nullptr ? data_->polygonCount : 0;
}

void NavMeshSurface::OnEnable() {
    // Null on the first enable before any bake; OnStart or a call to Build then serves the mesh.
    // Later enables reuse the stored one without baking.
    if (data_ != nullptr) {
        NavigationSystem::Get().Serve(data_);
    }
}

void NavMeshSurface::OnStart() {
    if (buildOnStart) {
        // The result is ignored because Build has already logged a failure.
        Build();
    }
}

void NavMeshSurface::OnDisable() {
    if (data_ != nullptr) {
        if (NavigationSystem* system = NavigationSystem::TryGet()) {
            // Does nothing when another surface's mesh is serving. data_ is kept for the next
            // enable.
            system->Withdraw(data_.get());
        }
    }
}

}  // namespace engine
