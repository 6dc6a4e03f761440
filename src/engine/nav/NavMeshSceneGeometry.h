#pragma once
// NavMeshSceneGeometry: collects the navigation geometry of a scene from
// its colliders. Solid, enabled colliders of active objects that no rigid
// body moves count: on an obstacle layer they are obstacles, else on a
// walkable layer they are walkable. Trigger volumes and moving bodies are
// left out, since the mesh is baked once and they block nothing or move.

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

class NavMeshSceneGeometry {
public:
    // Adds the scene's colliders to geometry; returns how many were added.
    static int gather(const Scene& scene, LayerMask walkable, LayerMask obstacles, NavMeshGeometry& geometry);
};

}  // namespace engine
