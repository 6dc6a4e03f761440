/*
 * Bakes collected triangles into a Detour mesh in one run: the settings are checked and turned
 * into cell counts, the triangles voxelised, filtered and shrunk, and the remaining floor
 * outlined, cut into polygons and packed. Each stage reads what an earlier one left, so their
 * order is fixed. The Recast objects sit in unique_ptrs with matching free functions, so an early
 * return releases them. A failed stage returns null and puts its name in error, with the first
 * message Recast logged, if there is one.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {

// Grids larger than this take seconds and hundreds of megabytes to bake.
constexpr long kMaxCells = 4'000'000;
// Regions smaller than this are merged into their neighbours, which keeps
// the polygon count down on open floors.
constexpr float kMergeRegionArea = 16.0f;  // square metres
// Outline edges along walls are split beyond this length. build turns it into cells: 60 at the
// default cell size of 0.2.
constexpr float kMaxEdgeLength = 12.0f;    // metres
// How far a simplified outline may stray from the voxel edge: 0.26 metres at the default cell
// size.
constexpr float kMaxSimplificationError = 1.3f;  // cells

// Keeps the first error Recast reports, for the bake's error text.
class BakeContext : public rcContext {
public:
    // Logging must stay on for doLog to be called; only the timers are switched off.
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Later errors are usually consequences of the first, so they are dropped.
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, size_t(len));
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

std::string failed(const char* step, const BakeContext& ctx) {
    return ctx.firstError.empty() ? fmt::format("navigation mesh bake failed while {}", step)
                                  : fmt::format("navigation mesh bake failed while {}: {}", step, ctx.firstError);
}

}  // namespace

// The comparisons are negated so that NaN, which fails any comparison, is rejected too. Infinity
// is caught by isfinite, or by the upper limit for maxSlope. The lower limits on the cell sizes
// also keep the divisions in build away from zero.
std::string NavMeshBuilder::checkSettings(const NavMeshBuildSettings& s) {
    auto bad = [](const char* field, float value, const char* expected) {
        return fmt::format("navigation settings: {} is {}, expected {}", field, value, expected);
    };
    if (!(s.agentRadius >= 0) || !std::isfinite(s.agentRadius)) return bad("agentRadius", s.agentRadius, "0 or more metres");
    if (!(s.agentHeight > 0) || !std::isfinite(s.agentHeight)) return bad("agentHeight", s.agentHeight, "more than 0 metres");
    if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return bad("maxSlope", s.maxSlope, "0 to 90 degrees");
    if (!(s.maxClimb >= 0) || !std::isfinite(s.maxClimb)) return bad("maxClimb", s.maxClimb, "0 or more metres");
    if (!(s.cellSize >= 0.01f) || !std::isfinite(s.cellSize)) return bad("cellSize", s.cellSize, "0.01 metres or more");
    if (!(s.cellHeight >= 0.01f) || !std::isfinite(s.cellHeight)) return bad("cellHeight", s.cellHeight, "0.01 metres or more");
    if (!(s.minRegionArea >= 0) || !std::isfinite(s.minRegionArea)) return bad("minRegionArea", s.minRegionArea, "0 or more square metres");
    return {};
}

std::unique_ptr<NavMesh> NavMeshBuilder::build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                               std::string& error) {
    // An empty result also clears any text left in error by an earlier bake.
    error = checkSettings(s);
    if (!error.empty()) return nullptr;
    if (geometry.empty()) {
        error = "navigation mesh bake found no walkable geometry: put the floors on a walkable layer";
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more nimble than the real one. The defaults give 20 cells of height, 4 of climb and 3 of
    // radius (0.5 / 0.2 = 2.5, rounded up). Recast needs a height of at least 3 cells.
    cfg.walkableHeight = std::max(3, int(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = int(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // Region sizes are counted in cells, hence the division by the area of one: 2 square metres at
    // 0.2 metre cells are 50 cells, and the merge size of 16 is 400.
    cfg.minRegionArea = int(std::ceil(s.minRegionArea / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = int(std::ceil(kMergeRegionArea / (cfg.cs * cfg.cs)));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Heights are sampled every 6 cells (1.2 metres by default), and the detail surface may be off
    // by about one cell height.
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    // The bounds cover the obstacles as well, since both roles share one vertex array.
    const vec3 lo = geometry.boundsMin(), hi = geometry.boundsMax();
    cfg.bmin[0] = lo.x;
    cfg.bmin[2] = lo.z;
    cfg.bmax[0] = hi.x;
    cfg.bmax[2] = hi.z;
    // Voxel tops are rounded up to the next cell boundary; starting the grid
    // just above a boundary keeps floors at whole multiples of the cell
    // height (y = 0 among them) at their true height instead of one cell up.
    cfg.bmin[1] = std::floor(lo.y / cfg.ch) * cfg.ch - cfg.ch + cfg.ch * 1e-3f;
    cfg.bmax[1] = hi.y + cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast rounds to the nearest cell count, so an area less than half a cell wide would get a
    // grid without cells.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);
    // At the default cell size the limit is reached by a square of 400 by 400 metres, which is
    // 2000 by 2000 cells and still passes.
    if (long(cfg.width) * long(cfg.height) > kMaxCells) {
        error = fmt::format(
            "navigation mesh bake: the walkable area is {:.0f} by {:.0f} metres, {} by {} cells of {} metres; "
            "that is more than {} cells, raise cellSize",
            hi.x - lo.x, hi.z - lo.z, cfg.width, cfg.height, cfg.cs, kMaxCells);
        return nullptr;
    }

    BakeContext ctx;
    const float* verts = geometry.vertices().data();
    const int nverts = geometry.vertexCount();
    const std::vector<int>& walkTris = geometry.walkableTriangles();
    const std::vector<int>& obstacleTris = geometry.obstacleTriangles();
    const int nwalk = int(walkTris.size() / 3);
    const int nobstacle = int(obstacleTris.size() / 3);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = failed("making the voxel grid", ctx);
        return nullptr;
    }
    // Sized for the longer of the two lists because both passes use it. Marking only sets the
    // walkable triangles, so those too steep or facing down keep the null area given here.
    std::vector<unsigned char> areas(size_t(std::max(nwalk, nobstacle)), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, walkTris.data(), nwalk, areas.data());
    // Where merged voxels have tops within walkableClimb of each other, the walkable area wins
    // over the blocked one.
    if (!rcRasterizeTriangles(&ctx, verts, nverts, walkTris.data(), areas.data(), nwalk, *solid, cfg.walkableClimb)) {
        error = failed("voxelising the walkable triangles", ctx);
        return nullptr;
    }
    // Obstacles after floors, with no merge tolerance: where an obstacle
    // reaches above a floor voxel, the merged voxel takes the obstacle's
    // blocked area whatever the height difference.
    std::fill(areas.begin(), areas.end(), RC_NULL_AREA);
    // The refill above wipes the marks of the floor pass; otherwise an obstacle triangle would
    // become walkable whenever the floor triangle of the same index was.
    if (nobstacle > 0 &&
        !rcRasterizeTriangles(&ctx, verts, nverts, obstacleTris.data(), areas.data(), nobstacle, *solid, 0)) {
        error = failed("voxelising the obstacles", ctx);
        return nullptr;
    }
    // The first filter can make blocked voxels walkable when they lie within a step of walkable
    // ones below, so it runs before the other two, which only take voxels away: at ledges, and
    // where headroom is too low.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = failed("compacting the voxels", ctx);
        return nullptr;
    }
    // The compact form holds all that the later stages read, so the voxel grid is freed before
    // they allocate their own memory.
    solid.reset();
    // Shrinking comes first so that distances are measured to the agent's limits and not to the
    // walls; the regions are then grown from the distance field. The border is 0 because the mesh
    // is a single tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = failed("splitting the walkable area into regions", ctx);
        return nullptr;
    }
    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = failed("tracing region outlines", ctx);
        return nullptr;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        error = failed("building polygons", ctx);
        return nullptr;
    }
    // Polygon corners alone would flatten uneven floors; the detail mesh adds heights sampled from
    // the compact voxels.
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = failed("building polygon heights", ctx);
        return nullptr;
    }
    // Recast does not treat an empty result as an error, and Detour would refuse it without giving
    // a reason.
    if (pmesh->npolys == 0) {
        error = fmt::format(
            "navigation mesh bake left nothing walkable: the floors are steeper than {} degrees, lower than the "
            "agent height {} m, narrower than twice the agent radius {} m or smaller than {} square metres",
            s.maxSlope, s.agentHeight, s.agentRadius, s.minRegionArea);
        return nullptr;
    }
    // Corner indices are 16 bits wide and 0xffff marks an unused one, so 65534 corners are the
    // most accepted.
    if (pmesh->nverts >= 0xffff) {
        error = fmt::format("navigation mesh bake made {} corners, more than one mesh holds; raise cellSize",
                            pmesh->nverts);
        return nullptr;
    }
    // Every polygon gets the walkable flag, which the default query filter requires.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    // The parameters point into pmesh and dmesh, which must live until the data is packed. Fields
    // not set here stay zero, so the tile has no off-mesh links.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's size in metres, not in the cell counts of cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    // The packed corners are cell offsets from this minimum, so the bounds must be those of the
    // polygon mesh.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up box searches such as the one in nearestPoint.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "navigation mesh bake failed while packing the polygons for path finding";
        return nullptr;
    }
    dtNavMesh* nav = dtAllocNavMesh();
    // The flag hands data to the mesh only when init succeeds; on failure it still belongs to this
    // function and is freed separately.
    if (!nav || dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(nav);
        error = "navigation mesh bake failed while loading the packed polygons";
        return nullptr;
    }
    // The mesh keeps a copy of the settings, whose agent size later sets the search box of
    // findPath.
    return std::make_unique<NavMesh>(nav, s, pmesh->npolys);
}

}  // namespace engine
