#pragma once
// MeshRenderer: shows a mesh on its object with a list of materials. The
// mesh is one of the built-in shapes, or one game code generated and handed
// over with setMesh (the watchers' vision cones on the floor). The mesh is
// drawn once per material, in list order; with no material it is drawn in
// a plain light grey.

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/data/Material.h"
#include "engine/render/PrimitiveMesh.h"

#include <memory>
#include <vector>

namespace engine {

class RenderWorld;

class MeshRenderer : public Component {
public:
    MeshShape mesh = MeshShape::Box;                          // the shape; Generated for a mesh from setMesh
    std::vector<std::shared_ptr<const Material>> materials;   // drawn in order, each over the whole mesh
    bool castShadows = true;                                  // darkens what lies behind it from the sun
    bool receiveShadows = true;                               // shows the shadows others cast on it
    // Opacity over the materials' own, 0 to 1: below 1 the mesh is drawn
    // see-through, blended after the opaque ones, and still casts its
    // shadow (the camera fades what hides the kitten this way).
    float fade = 1;

    ~MeshRenderer() override;

    // Shows a generated mesh (mesh becomes Generated); null shows nothing.
    // The renderer keeps the mesh alive and picks up later changes to it.
    void setMesh(std::shared_ptr<const Mesh> generated);
    // What is drawn: the built-in shape, or the generated mesh (may be null).
    std::shared_ptr<const Mesh> sharedMesh() const;

    // The first material, or null.
    const std::shared_ptr<const Material>& material() const;
    // Replaces the first material (adds one to an empty list).
    void setMaterial(std::shared_ptr<const Material> material);

    // World-space bounds of the drawn mesh, for culling and shadow fitting.
    void worldBounds(vec3& min, vec3& max) const;

    void onEnable() override;
    void onDisable() override;

protected:
    virtual const char* typeName() const { return "MeshRenderer"; }

private:
    std::shared_ptr<const Mesh> generated_;
    RenderWorld* world_ = nullptr;  // while enabled
    bool warned_ = false;           // the missing-world warning was given
};

template <>
inline void registerType<MeshRenderer>() {
    reflect<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows)
        .field("fade", &MeshRenderer::fade);
}

}  // namespace engine
