/*
 * Copies the component's seven bake values into a fresh struct; the layer masks are left for
 * callers to read.
 */
#include "engine/nav/NavMeshSettings.h"

namespace engine {

NavMeshBuildSettings NavMeshSettings::buildSettings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.maxSlope = maxSlope;
    s.maxClimb = maxClimb;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    return s;
}

}  // namespace engine
