/*
 * Answers nearest-point and path queries on a baked mesh through Detour. Both ends of a path first
 * go through nearestPoint, which yields the polygons that findPath then joins into a corridor and
 * pulls straight into corners. One query object with its own search nodes serves these calls, so
 * they must not overlap on different threads, const though they are.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>

namespace engine {

namespace {

// Search nodes of one path query; enough for a path across a large level.
constexpr int kQueryNodes = 4096;
// A corridor longer than this is cut off in findPath; its last polygon is then not the goal's, so
// the path is reported as partial.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;

}  // namespace

NavMesh::NavMesh(dtNavMesh* mesh, const NavMeshBuildSettings& settings, int polygonCount)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()),
      settings_(settings), polygonCount_(polygonCount) {
    query_->init(mesh_, kQueryNodes);
}

// The query refers to the mesh, so it goes first.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::optional<vec3> NavMesh::nearestPoint(vec3 position, vec3 halfExtents) const {
    unsigned int polygon = 0;
    vec3 point;
    if (!nearestPoint(position, halfExtents, polygon, point)) return std::nullopt;
    return point;
}

// On failure polygon is 0 and point keeps its old value.
bool NavMesh::nearestPoint(vec3 position, vec3 halfExtents, unsigned int& polygon, vec3& point) const {
    dtPolyRef ref = 0;
    float nearest[3];
    const dtStatus status = query_->findNearestPoly(&position.x, &halfExtents.x, filter_.get(), &ref, nearest);
    polygon = 0;
    if (dtStatusFailed(status) || ref == 0) return false;
    // Detour picks among polygons whose bounds touch the box, so the point
    // found on one may lie outside the box: then nothing is near enough.
    const vec3 found(nearest[0], nearest[1], nearest[2]);
    const vec3 off = glm::abs(found - position);
    if (off.x > halfExtents.x || off.y > halfExtents.y || off.z > halfExtents.z) return false;
    polygon = ref;
    point = found;
    return true;
}

NavMesh::PathStatus NavMesh::findPath(vec3 from, vec3 to, std::vector<vec3>& corners) const {
    corners.clear();
    // With the default agent (radius 0.5, height 2) the box reaches 1 metre sideways and 2 metres
    // up and down.
    const vec3 extents(settings_.agentRadius * 2, settings_.agentHeight, settings_.agentRadius * 2);
    unsigned int startRef = 0, endRef = 0;
    vec3 start, end;
    if (!nearestPoint(from, extents, startRef, start) || !nearestPoint(to, extents, endRef, end))
        return PathStatus::Invalid;

    std::array<dtPolyRef, kMaxPathPolygons> path;
    int pathCount = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), path.data(), &pathCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || pathCount == 0) return PathStatus::Invalid;

    // A partial path ends in the polygon nearest the goal, not at the goal.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || path[size_t(pathCount - 1)] != endRef;
    // The straight path must end inside the corridor, so the goal is pulled onto its last polygon.
    if (partial) query_->closestPointOnPoly(path[size_t(pathCount - 1)], &end.x, &end.x, nullptr);

    std::array<float, kMaxCorners * 3> points;
    int count = 0;
    query_->findStraightPath(&start.x, &end.x, path.data(), pathCount, points.data(), nullptr, nullptr, &count,
                             kMaxCorners);
    corners.reserve(size_t(count));
    for (int i = 0; i < count; ++i) corners.emplace_back(points[size_t(i) * 3], points[size_t(i) * 3 + 1], points[size_t(i) * 3 + 2]);
    return partial ? PathStatus::Partial : PathStatus::Complete;
}

}  // namespace engine
