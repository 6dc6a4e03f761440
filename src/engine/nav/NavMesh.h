#pragma once
// NavMesh: a baked navigation mesh and the queries run on it: the nearest
// point on the mesh and the shortest path between two points.

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh {
public:
    // How much of the way a found path covers.
    enum class PathStatus {
        Complete,  // reaches the end
        Partial,   // the end is cut off; the path stops at the nearest reachable point
        Invalid,   // the start or the end is not on the mesh
    };

    // Takes ownership of a mesh built with NavMeshBuilder.
    NavMesh(dtNavMesh* mesh, const NavMeshBuildSettings& settings, int polygonCount);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const { return polygonCount_; }

    // The point on the mesh nearest to position, if one lies within
    // halfExtents (metres along each axis) of it.
    std::optional<vec3> nearestPoint(vec3 position, vec3 halfExtents) const;
    // Same, with the polygon the point lies on (0 when none).
    bool nearestPoint(vec3 position, vec3 halfExtents, unsigned int& polygon, vec3& point) const;
    // The corners of the shortest path from one point to another, both
    // ends included; each end is first moved to the mesh, from up to twice
    // the agent radius sideways and the agent height up or down.
    PathStatus findPath(vec3 from, vec3 to, std::vector<vec3>& corners) const;

    dtNavMesh& detourMesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshBuildSettings settings_;  // what the mesh was baked for
    int polygonCount_ = 0;
};

}  // namespace engine
