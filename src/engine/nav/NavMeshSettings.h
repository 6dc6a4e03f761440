#pragma once
// NavMeshSettings: how a scene's navigation mesh is baked. Put one on any
// object of the scene; the navigation world reads the first active one
// when the scene loads. Colliders of objects on walkable layers give the
// floors, colliders on obstacle layers solids to walk round (a layer in
// both counts as obstacle). Without one, every collider is walkable and
// the agent size below is used.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflect.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class NavMeshSettings : public Component {
public:
    LayerMask walkableLayers = LayerMask::all();   // layers whose colliders are floors
    LayerMask obstacleLayers = LayerMask::none();  // layers whose colliders are obstacles
    float agentRadius = NavMeshBuildSettings{}.agentRadius;  // metres kept clear of walls
    float agentHeight = NavMeshBuildSettings{}.agentHeight;  // metres of headroom
    float maxSlope = NavMeshBuildSettings{}.maxSlope;        // degrees
    float maxClimb = NavMeshBuildSettings{}.maxClimb;        // step height, metres
    float cellSize = NavMeshBuildSettings{}.cellSize;        // voxel width, metres
    float cellHeight = NavMeshBuildSettings{}.cellHeight;    // voxel height, metres
    float minRegionArea = NavMeshBuildSettings{}.minRegionArea;  // smallest island kept, square metres

    NavMeshBuildSettings buildSettings() const;
};

template <>
inline void registerType<NavMeshSettings>() {
    reflect<NavMeshSettings>("NavMeshSettings")
        .field("walkableLayers", &NavMeshSettings::walkableLayers)
        .field("obstacleLayers", &NavMeshSettings::obstacleLayers)
        .field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("maxSlope", &NavMeshSettings::maxSlope)
        .field("maxClimb", &NavMeshSettings::maxClimb)
        .field("cellSize", &NavMeshSettings::cellSize)
        .field("cellHeight", &NavMeshSettings::cellHeight)
        .field("minRegionArea", &NavMeshSettings::minRegionArea);
}

}  // namespace engine
