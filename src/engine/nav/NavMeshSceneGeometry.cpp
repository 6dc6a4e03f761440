/*
 * Walks the scene's objects, filters them by layer, activity and collider state, and hands the
 * triangles of each collider left to the geometry under a single role.
 */
#include "engine/nav/NavMeshSceneGeometry.h"

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

int NavMeshSceneGeometry::gather(const Scene& scene, LayerMask walkable, LayerMask obstacles,
                                 NavMeshGeometry& geometry) {
    int added = 0;
    std::vector<Collider*> colliders;
    std::vector<vec3> triangles;
    scene.forEachObject([&](GameObject& object) {
        const int layer = object.layer();
        const bool obstacle = obstacles.contains(layer);
        if (!obstacle && !walkable.contains(layer)) return;
        if (!object.activeInHierarchy()) return;
        colliders.clear();
        object.getComponents<Collider>(colliders);
        for (Collider* c : colliders) {
            if (!c->enabled() || c->isTrigger || c->attachedRigidbody()) continue;
            // Without this, triangles left from the previous collider would be added again, turned
            // away from the wrong centre.
            triangles.clear();
            c->appendTriangles(triangles);
            const auto role = obstacle ? NavMeshGeometry::Role::Obstacle : NavMeshGeometry::Role::Walkable;
            // Every collider shape is convex, so facing away from its centre is facing out.
            const vec3 inside = c->worldCenter();
            // Stops before an incomplete triple: of seven corners, i takes 0 and 3 and the seventh
            // is ignored.
            for (size_t i = 0; i + 2 < triangles.size(); i += 3)
                geometry.addSolidTriangle(role, inside, triangles[i], triangles[i + 1], triangles[i + 2]);
            // Counts colliders, not triangles, so one that gave no triangles still counts.
            ++added;
        }
    });
    return added;
}

}  // namespace engine
