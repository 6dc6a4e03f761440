#pragma once
// The built-in shapes a MeshRenderer can show without a mesh file, made
// once and shared by every renderer that uses them.
//
// Sizes (object space, before the object's scale):
//   Box       1 x 1 x 1, centred on the origin
//   Sphere    diameter 1, centred
//   Capsule   diameter 1, height 2 along Y, centred
//   Cylinder  diameter 1, height 2 along Y, centred
//   Plane     10 x 10 in X and Z, facing up (+Y), at y = 0
//   Cone      base diameter 1 at y = -0.5, tip at y = 0.5
//   Quad      1 x 1 in X and Y, facing -Z (towards a camera that looks along +Z)

#include "engine/core/Reflect.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// What a MeshRenderer draws: one of the built-in shapes, or a mesh game code
// generated and handed over with MeshRenderer::setMesh.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Cone, Quad, Generated };

template <>
inline void registerType<MeshShape>() {
    reflectEnum<MeshShape>("MeshShape", {{"Box", MeshShape::Box},
                                         {"Sphere", MeshShape::Sphere},
                                         {"Capsule", MeshShape::Capsule},
                                         {"Cylinder", MeshShape::Cylinder},
                                         {"Plane", MeshShape::Plane},
                                         {"Cone", MeshShape::Cone},
                                         {"Quad", MeshShape::Quad},
                                         {"Generated", MeshShape::Generated}});
}

// The shared mesh of a built-in shape; null for Generated.
std::shared_ptr<const Mesh> primitiveMesh(MeshShape shape);

// The same shape with a quarter of the triangles where it is round (the
// flat ones are primitiveMesh's own), for the shadows of small things: a
// shadow map texel is wider than the facets it leaves out.
std::shared_ptr<const Mesh> coarseMesh(MeshShape shape);

}  // namespace engine
