#pragma once
// NavMeshBuilder: bakes world-space geometry into a navigation mesh with
// Recast, for the agent size and resolution of the build settings.
//
// Walkable triangles are voxelised first, obstacles after them, so an
// obstacle standing on a floor marks the floor under and beside it as
// blocked even where it is lower than an agent can step. The walkable
// voxels are then shrunk by the agent radius, split into regions and
// traced into convex polygons of up to six corners.

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

#include <memory>
#include <string>

namespace engine {

class NavMeshBuilder {
public:
    // The baked mesh, or null with error saying what is wrong and how to fix it.
    static std::unique_ptr<NavMesh> build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                          std::string& error);
    // The first setting out of range, as an error text; empty when all are usable.
    static std::string checkSettings(const NavMeshBuildSettings& settings);
};

}  // namespace engine
