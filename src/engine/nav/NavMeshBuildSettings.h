#pragma once
// NavMeshBuildSettings: the agent size and the voxel resolution a
// navigation mesh is baked for. The mesh keeps agentRadius clear of walls
// and obstacles, leaves out places lower than agentHeight, slopes steeper
// than maxSlope and ledges higher than maxClimb.
//
// A slope rises from voxel to voxel, and a rise of more than maxClimb over
// two voxels counts as a ledge; so slopes steeper than about
// atan(maxClimb / (2 * cellSize)) are cut off too (45 degrees with the
// defaults).

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // metres kept clear of walls and obstacles
    float agentHeight = 2.0f;   // metres of headroom an agent needs
    float maxSlope = 45.0f;     // steepest walkable floor, degrees
    float maxClimb = 0.4f;      // highest step an agent walks up, metres
    float cellSize = 0.2f;      // horizontal voxel size, metres; smaller is finer and slower
    float cellHeight = 0.1f;    // vertical voxel size, metres
    float minRegionArea = 2.0f; // walkable islands smaller than this are dropped, square metres
};

}  // namespace engine
