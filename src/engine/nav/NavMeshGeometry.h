#pragma once
// NavMeshGeometry: the world-space triangles a navigation mesh is baked
// from. Walkable triangles are floors, ramps and anything else agents may
// stand on where it is flat enough; obstacle triangles are solids agents
// walk round and never on, however flat their tops.
//
// A triangle a, b, c faces along cross(b - a, c - a); only walkable
// triangles facing up, within the slope limit, become floor. The shape
// helpers emit closed solids with outward faces.

#include "engine/core/Math.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace engine {

class NavMeshGeometry {
public:
    enum class Role { Walkable, Obstacle };

    void addTriangle(Role role, vec3 a, vec3 b, vec3 c);
    // A triangle of the surface of a convex solid, turned to face away from
    // a point inside the solid whichever way its corners run; degenerate
    // triangles are dropped.
    void addSolidTriangle(Role role, vec3 inside, vec3 a, vec3 b, vec3 c);
    // Triangles given as indices into vertices, three per triangle; a
    // triangle naming a vertex that does not exist is skipped.
    void addTriangles(Role role, const std::vector<vec3>& vertices, const std::vector<int>& indices);
    // The box from -1 to 1 on each axis, carried into the world by boxToWorld.
    void addBox(Role role, const glm::mat4& boxToWorld);
    void addBox(Role role, vec3 center, vec3 halfExtents, quat rotation = quat(1, 0, 0, 0));
    // A sphere as a closed polyhedron whose corners lie on the sphere.
    void addSphere(Role role, vec3 center, float radius);
    // A capsule (the swept sphere from a to b) as a closed polyhedron.
    void addCapsule(Role role, vec3 a, vec3 b, float radius);
    void clear();

    // Corner positions, x y z after each other.
    const std::vector<float>& vertices() const { return vertices_; }
    int vertexCount() const { return int(vertices_.size() / 3); }
    // Corner indices, three per triangle.
    const std::vector<int>& walkableTriangles() const { return walkable_; }
    const std::vector<int>& obstacleTriangles() const { return obstacles_; }
    int triangleCount() const { return int((walkable_.size() + obstacles_.size()) / 3); }
    bool empty() const { return walkable_.empty(); }
    // Corners of the box holding every triangle (zero when empty).
    vec3 boundsMin() const;
    vec3 boundsMax() const;

private:
    int addVertex(vec3 v);
    std::vector<int>& list(Role role) { return role == Role::Walkable ? walkable_ : obstacles_; }

    std::vector<float> vertices_;  // x, y, z per corner, metres
    std::vector<int> walkable_;    // three corner indices per walkable triangle
    std::vector<int> obstacles_;   // three corner indices per obstacle triangle
};

}  // namespace engine
