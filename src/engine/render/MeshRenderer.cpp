/*
 * Ties a mesh and its materials to an object and lists it in the render world while enabled. The
 * mesh field decides the source for both sharedMesh() and worldBounds(): the generated mesh or a
 * primitive shape.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"


namespace engine {

MeshRenderer::~MeshRenderer() {
    if (world_) world_->remove(*this);
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> generated) {
    generated_ = std::move(generated);
    // Without this switch the new mesh would be stored but a primitive still used.
    mesh = MeshShape::Generated;
}

std::shared_ptr<const Mesh> MeshRenderer::sharedMesh() const {
    return mesh == MeshShape::Generated ? generated_ : primitiveMesh(mesh);
}

const std::shared_ptr<const Material>& MeshRenderer::material() const {
    // Static, so the returned reference stays valid when there are no materials.
    static const std::shared_ptr<const Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::setMaterial(std::shared_ptr<const Material> material) {
    if (materials.empty()) materials.push_back(std::move(material));
    else materials.front() = std::move(material);
}

void MeshRenderer::worldBounds(vec3& min, vec3& max) const {
    const Mesh* m = mesh == MeshShape::Generated ? generated_.get() : primitiveMesh(mesh).get();
    const glm::mat4 world = transform()->localToWorld();
    if (!m || m->vertexCount() == 0) {
        // With no vertices the box shrinks to a point at the object's world position, the matrix's
        // last column.
        min = max = vec3(world[3]);
        return;
    }
    // The box's centre and half extents carried through the matrix: the
    // same box as its eight corners give, for a third of the work.
    const vec3 c = (m->boundsMin() + m->boundsMax()) * 0.5f;
    const vec3 e = (m->boundsMax() - m->boundsMin()) * 0.5f;
    const vec3 wc = vec3(world * glm::vec4(c, 1));
    // Absolute values keep a turned or mirrored axis from shrinking the box: half extents (1, 2,
    // 3) turned 90 degrees about Y become (3, 2, 1).
    const vec3 we = glm::abs(vec3(world[0])) * e.x + glm::abs(vec3(world[1])) * e.y + glm::abs(vec3(world[2])) * e.z;
    min = wc - we;
    max = wc + we;
}

void MeshRenderer::onEnable() {
    world_ = RenderWorld::find(*this, typeName(), warned_);
    if (world_) world_->add(*this);
}

void MeshRenderer::onDisable() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

}  // namespace engine
